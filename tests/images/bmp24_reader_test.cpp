// The plain 24-bit BMP reader: RGB bytes from the generator's own files, the
// header checks and its messages, and files that lie about their size.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "images/textures.h"
#include "tools/assetgen/writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads bytes as the named file would be read; returns the result and what was printed.
int Read(const Bytes& bytes, images::Bmp24Image& image, std::string& printed) {
    // fmemopen takes a non-const pointer, hence the cast; mode "rb" opens the buffer for reading,
    // so the const vector is not written through it.
    std::FILE* file = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!file) file = std::tmpfile();  // fmemopen refuses an empty buffer
    ::testing::internal::CaptureStdout();
    // This overload works on an open file and uses the name just for its messages. The file must
    // still be open afterwards, because Read closes it itself.
    int result = images::LoadBmp24(file, "pic.bmp", image);
    printed = ::testing::internal::GetCapturedStdout();
    std::fclose(file);
    return result;
}

// Red follows the column, green the row and blue both, so a swapped axis or channel shows up.
// Sides up to 64 keep the products within a byte: 63 * 4 = 252.
assetgen::Picture Pattern(int w, int h) {
    assetgen::Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.SetBytes(x, y, uint8_t(x * 4), uint8_t(y * 4), uint8_t(x ^ y));
    return p;
}

TEST(LoadBmp24, SixtyFourSquareGivesRgbBytesBottomRowFirst) {
    assetgen::Picture picture = Pattern(64, 64);
    images::Bmp24Image image;
    std::string printed;
    ASSERT_EQ(Read(assetgen::EncodeBmp24(picture), image, printed), 1) << printed;
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 64u);
    // 64 * 64 * 3 = 12288. A row of 192 bytes is already a multiple of 4, so no padding is
    // involved at this size.
    ASSERT_EQ(image.data.size(), 12288u);
    for (int y : {0, 17, 63})
        for (int x : {0, 5, 63}) {
            const uint8_t* p = picture.At(x, 63 - y);  // file row y is picture row 63 - y
            // For x 5 and row 17 this is (17 * 64 + 5) * 3 = 3279, to be compared with picture row
            // 46.
            const uint8_t* q = &image.data[(size_t(y) * 64 + x) * 3];
            EXPECT_EQ(Bytes(q, q + 3), Bytes(p, p + 3)) << "x " << x << ", row " << y;
        }
    EXPECT_EQ(printed, "Width of pic.bmp: 64\nHeight of pic.bmp: 64\n");
}

TEST(LoadBmp24, RefusesOtherPlanesAndDepths) {
    const Bytes good = assetgen::EncodeBmp24(Pattern(4, 2));
    struct Case {
        size_t offset;
        uint8_t value;
        const char* printedEnd;
    } cases[] = {
        {26, 2, "Planes from pic.bmp is not 1: 2\n"},
        {28, 32, "Bpp from pic.bmp is not 24: 32\n"},
        {28, 8, "Bpp from pic.bmp is not 24: 8\n"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so exactly one header byte differs from the good file.
        Bytes file = good;
        file[c.offset] = c.value;
        images::Bmp24Image image;
        std::string printed;
        EXPECT_EQ(Read(file, image, printed), 0);
        // Checking the end of the output leaves room for lines printed before the refusal.
        EXPECT_TRUE(printed.ends_with(c.printedEnd)) << printed;
        EXPECT_TRUE(image.data.empty());
    }
}

// A file shorter than its header says, at any length, is a read error and
// nothing is handed on.
TEST(LoadBmp24, TruncatedFilesAreReadErrors) {
    const Bytes good = assetgen::EncodeBmp24(Pattern(8, 4));
    // Starting at 0 and stopping one byte short of the whole file puts cuts inside the header as
    // well as inside the pixel rows.
    for (size_t length = 0; length < good.size(); ++length) {
        images::Bmp24Image image;
        std::string printed;
        EXPECT_EQ(Read(Bytes(good.begin(), good.begin() + length), image, printed), 0) << length;
        EXPECT_TRUE(printed.ends_with("Error reading image data from pic.bmp.\n"))
            << length << ": " << printed;
        EXPECT_TRUE(image.data.empty());
    }
}

TEST(LoadBmp24, AbsurdSizesAreRefusedBeforeAllocating) {
    const Bytes good = assetgen::EncodeBmp24(Pattern(4, 4));
    auto withSize = [&](uint32_t w, uint32_t h) {
        Bytes file = good;
        for (int i = 0; i < 4; ++i) {
            // Width sits at offset 18 and height at 22, both little-endian: 65536 becomes the
            // bytes 0, 0, 1, 0.
            file[18 + i] = uint8_t(w >> (8 * i));
            file[22 + i] = uint8_t(h >> (8 * i));
        }
        return file;
    };
    // The products are chosen to go wrong in 32 bits: 65536 * 65536 wraps to 0, and 0x7FFFFFFF * 3
    // no longer fits. 0xFFFFFFFC is -4 when read as a signed height.
    const std::pair<uint32_t, uint32_t> sizes[] = {
        {0, 4},          {4, 0},         {0xFFFFFFFFu, 0xFFFFFFFFu},
        {0x7FFFFFFF, 1}, {65536, 65536}, {4, 0xFFFFFFFCu} /* a top-down height */};
    for (auto [w, h] : sizes) {
        images::Bmp24Image image;
        std::string printed;
        EXPECT_EQ(Read(withSize(w, h), image, printed), 0) << w << " x " << h;
        EXPECT_TRUE(printed.ends_with("Error reading image data from pic.bmp.\n")) << printed;
    }
}

TEST(LoadBmp24, MissingFileIsReported) {
    images::Bmp24Image image;
    ::testing::internal::CaptureStdout();
    // The overload that takes a path opens the file itself, so a failed open is reported here
    // rather than as a read error.
    EXPECT_EQ(images::LoadBmp24("/nonexistent/none.bmp", image), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "File Not Found : /nonexistent/none.bmp\n");
}

}  // namespace
