// 32-bit BMP pictures: header fields, bottom-up rows, atomic writing and the
// error of a file that cannot be created.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "common/Errors.h"
#include "plot/BmpFile.h"
#include "tests/core/TestSupport.h"

namespace vantrel::plot {
namespace {

using vantrel::test::ReadFile;
using vantrel::test::TempDir;
using vantrel::test::WriteFile;

// Encodes small pictures with EncodeBmp32 and compares the bytes with the BMP layout, then writes
// pictures with WriteBmp32 into a temporary folder and looks at what is left there. U32 and U16
// read little-endian fields from the encoded string without a bounds check, so the header test
// asserts the length first. Each byte passes through unsigned char, because a signed char of 0x80
// or more would fill the upper bits with ones. Gradient makes pixels that carry their own
// coordinates, so a swapped row or channel shows.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// Pixel (x, y) of an upright image: blue = x, green = y, red = 200, alpha = 255.
std::vector<std::uint8_t> Gradient(int width, int height) {
    // Coordinates are cut to a byte, so x = 256 is stored as 0; the wide header case checks no
    // pixels. Width and height 0 give an empty vector.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            px.push_back(static_cast<std::uint8_t>(x));
            px.push_back(static_cast<std::uint8_t>(y));
            px.push_back(200);
            px.push_back(255);
        }
    return px;
}

struct SizeCase {
    int width, height;
};

class BmpHeader : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BmpHeader, DescribesAnUncompressed32BitPicture) {
    const auto [width, height] = GetParam();
    const std::string b = EncodeBmp32(width, height, Gradient(width, height));
    // Four-byte pixels need no row padding, so the size is a plain product: 760 × 226 × 4 =
    // 687040, and 687094 with the header. For 0 × 0 the file is the 54 header bytes alone.
    const std::uint32_t pixels = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4u;
    ASSERT_EQ(b.size(), 54u + pixels);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(U32(b, 2), 54u + pixels);  // file size
    EXPECT_EQ(U32(b, 6), 0u);            // reserved
    EXPECT_EQ(U32(b, 10), 54u);          // pixel data offset
    EXPECT_EQ(U32(b, 14), 40u);          // BITMAPINFOHEADER
    EXPECT_EQ(U32(b, 18), static_cast<std::uint32_t>(width));
    EXPECT_EQ(U32(b, 22), static_cast<std::uint32_t>(height));  // positive: bottom-up
    EXPECT_EQ(U16(b, 26), 1u);                                  // planes
    EXPECT_EQ(U16(b, 28), 32u);                                 // bits per pixel
    EXPECT_EQ(U32(b, 30), 0u);                                  // BI_RGB
    EXPECT_EQ(U32(b, 34), pixels);
    EXPECT_EQ(U32(b, 46), 0u);  // colours used
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpHeader,
                         ::testing::Values(SizeCase{760, 226}, SizeCase{1, 1}, SizeCase{3, 2}, SizeCase{0, 0}));

TEST(BmpPixels, BottomRowComesFirstInBlueGreenRedAlphaOrder) {
    const int width = 3, height = 2;
    const std::string b = EncodeBmp32(width, height, Gradient(width, height));
    // File row 0 is the image's bottom row (y = 1), file row 1 its top (y = 0).
    for (int fileRow = 0; fileRow < height; ++fileRow)
        for (int x = 0; x < width; ++x) {
            // For file row 1 and x = 2 the offset is 54 + (1 × 3 + 2) × 4 = 74, and y is 2 - 1 - 1
            // = 0.
            const std::size_t at = 54u + static_cast<std::size_t>((fileRow * width + x) * 4);
            const int y = height - 1 - fileRow;
            EXPECT_EQ(static_cast<unsigned char>(b[at]), x) << "blue";
            EXPECT_EQ(static_cast<unsigned char>(b[at + 1]), y) << "green";
            EXPECT_EQ(static_cast<unsigned char>(b[at + 2]), 200) << "red";
            EXPECT_EQ(static_cast<unsigned char>(b[at + 3]), 255) << "alpha";
        }
}

TEST(BmpPixels, SizeThatDoesNotMatchThePixelsIsRefused) {
    // 3 × 2 needs 24 bytes and the gradient holds 12.
    EXPECT_THROW(EncodeBmp32(3, 2, Gradient(3, 1)), std::invalid_argument);
    EXPECT_THROW(EncodeBmp32(-1, 2, {}), std::invalid_argument);
    // 2^15 × 2^15 × 4 bytes does not fit the format's 32-bit file size.
    EXPECT_THROW(EncodeBmp32(32768, 32768, {}), std::invalid_argument);
}

TEST(BmpFileWrite, WritesTheFileAndReplacesAnOldOne) {
    TempDir dir;
    const std::string file = dir.file("plot.bmp");
    WriteFile(file, "old content");
    WriteBmp32(file, 4, 3, Gradient(4, 3));
    EXPECT_EQ(ReadFile(file), EncodeBmp32(4, 3, Gradient(4, 3)));
    // No temporary file is left beside it.
    int entries = 0;
    // The count must be 1, plot.bmp itself; the loop variable is never read, hence the attribute.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(BmpFileWrite, AFileThatCannotBeCreatedIsAnErrorAndWritesNothing) {
    TempDir dir;
    const std::string file = dir.file("missing-folder/plot.bmp");
    try {
        WriteBmp32(file, 1, 1, Gradient(1, 1));
        // Reached only if nothing was thrown; without it a silent success would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        const std::string text = e.what();
        // rfind with position 0 can match only at the start, so this is a prefix test; the text
        // after the prefix is left open and the whole message is printed on failure.
        EXPECT_EQ(text.rfind("Cannot create file \"" + file + "\". ", 0), 0u) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    // A folder in the picture's place is not replaced.
    std::filesystem::create_directory(dir.file("taken.bmp"));
    EXPECT_THROW(WriteBmp32(dir.file("taken.bmp"), 1, 1, Gradient(1, 1)), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.bmp")));
}

}  // namespace
}  // namespace vantrel::plot
