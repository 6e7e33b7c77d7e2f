/*
 * Builds a complete BMP file in memory and hands the bytes to an atomic file writer. The two small
 * helpers append header fields to the growing string, so the order of the calls is the file
 * layout. All argument checks and the encoding finish before the writer is called.
 */
#include "plot/BmpFile.h"

#include <limits>
#include <stdexcept>

#include "fileio/SafeFile.h"

namespace vantrel::plot {

namespace {

// Shifting and masking put the low byte first whatever the host's own byte order: 0x1234 is
// appended as 34 12.
void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

std::string EncodeBmp32(int width, int height, std::span<const std::uint8_t> bgraTopDown) {
    if (width < 0 || height < 0) throw std::invalid_argument("BMP size must not be negative");
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * 4u;
    const std::uint64_t pixelBytes = rowBytes * static_cast<std::uint64_t>(height);
    const std::uint64_t offset = kBmpFileHeaderSize + kBmpInfoHeaderSize;
    // The 64-bit product cannot overflow for two non-negative ints, so this comparison is
    // reliable. Once it passes, the narrowing casts to 32 bits below lose nothing.
    if (offset + pixelBytes > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("Picture too large for a BMP file");
    // A width or height of 0 needs an empty span and gives a file of headers alone, 54 bytes. A 2
    // × 3 picture needs 24 bytes and gives 78.
    if (bgraTopDown.size() != pixelBytes) throw std::invalid_argument("BMP pixel data does not match its size");

    std::string out;
    out.reserve(static_cast<std::size_t>(offset + pixelBytes));
    // File header.
    out += "BM";
    Put32(out, static_cast<std::uint32_t>(offset + pixelBytes));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, static_cast<std::uint32_t>(offset));
    // BITMAPINFOHEADER.
    Put32(out, kBmpInfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));  // positive: rows bottom-up
    Put16(out, 1);                                   // planes
    Put16(out, 32);                                  // bits per pixel
    Put32(out, 0);                                   // BI_RGB
    Put32(out, static_cast<std::uint32_t>(pixelBytes));
    Put32(out, 0);  // pixels per metre, x: not given
    Put32(out, 0);  // pixels per metre, y
    Put32(out, 0);  // colours used
    Put32(out, 0);  // important colours
    // Rows of 32-bit pixels need no padding; the bottom row comes first.
    const std::size_t row = static_cast<std::size_t>(rowBytes);
    // The index is signed so that the loop can end below 0; with height 0 it is never entered.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* src = bgraTopDown.data() + static_cast<std::size_t>(y) * row;
        out.append(reinterpret_cast<const char*>(src), row);
    }
    return out;
}

void WriteBmp32(const std::string& path, int width, int height, std::span<const std::uint8_t> bgraTopDown) {
    WriteFileAtomically(path, EncodeBmp32(width, height, bgraTopDown));
}

}  // namespace vantrel::plot
