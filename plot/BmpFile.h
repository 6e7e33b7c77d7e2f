#pragma once
// 32-bit BMP pictures of the plot: a 14-byte file header, a 40-byte
// BITMAPINFOHEADER (32 bits per pixel, uncompressed) and the pixel rows
// bottom-up, as Windows bitmaps with a positive height are stored.

#include <cstdint>
#include <span>
#include <string>

namespace vantrel::plot {

inline constexpr std::uint32_t kBmpFileHeaderSize = 14;
inline constexpr std::uint32_t kBmpInfoHeaderSize = 40;

// The file's bytes for an image of `width` × `height` pixels given upright
// (first row at the top), 4 bytes per pixel in blue, green, red, alpha order.
// Throws std::invalid_argument when the size is negative, does not match the
// pixel bytes, or is too large for the format's 32-bit sizes.
std::string EncodeBmp32(int width, int height, std::span<const std::uint8_t> bgraTopDown);

// Writes the picture to `path` through a temporary file in the same folder,
// renamed over it when complete.  Throws FileError ("Cannot create file
// \"path\". reason") when it cannot be written, and std::invalid_argument
// like EncodeBmp32; nothing is written then.
void WriteBmp32(const std::string& path, int width, int height, std::span<const std::uint8_t> bgraTopDown);

}  // namespace vantrel::plot
