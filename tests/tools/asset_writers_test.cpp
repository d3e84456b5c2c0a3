// The generator's writers produce the headers readers rely on: BMP sizes and
// row padding, TGA packets, WAV format fields.
#include <gtest/gtest.h>

#include <vector>

#include "tools/assetgen/writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Feeds tiny inputs to the asset writers and compares the resulting bytes with values worked out
// by hand. The BMP and TGA encoders return their bytes directly, while the WAV writer goes through
// a temporary file that is read back and removed. Le joins header fields from the highest byte
// down, so the checks do not depend on the host's byte order.
uint32_t Le(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

TEST(AssetWriters, BmpRowsArePaddedAndBottomUp) {
    assetgen::Picture p(3, 2);
    p.SetBytes(0, 1, 10, 20, 30);  // bottom-left pixel
    Bytes b = assetgen::EncodeBmp24(p);
    // Three pixels take 9 bytes, padded to 12 per row, after 54 bytes of headers.
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    EXPECT_EQ(Le(b, 2, 4), b.size());
    EXPECT_EQ(Le(b, 10, 4), 54u);
    EXPECT_EQ(Le(b, 18, 4), 3u);
    EXPECT_EQ(Le(b, 22, 4), 2u);
    EXPECT_EQ(Le(b, 28, 2), 24u);
    EXPECT_EQ((Bytes{b[54], b[55], b[56]}), (Bytes{30, 20, 10}))
        << "first stored pixel: bottom-left, BGR";
}

TEST(AssetWriters, TgaPacketsRunAndCopy) {
    const uint8_t pixels[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    // The high bit marks a run and the low seven bits hold the count less one: 0x82 repeats three
    // pixels, 0x01 copies two.
    EXPECT_EQ(assetgen::EncodeTgaPackets(pixels, 5, 3),
              (Bytes{0x82, 1, 1, 1, 0x01, 2, 2, 2, 3, 3, 3}));
    std::vector<uint8_t> longRun(200 * 3, 7);
    Bytes packets = assetgen::EncodeTgaPackets(longRun.data(), 200, 3);
    // 200 splits into 128 (0xFF) and 72 (0xC7).
    EXPECT_EQ(packets, (Bytes{0xFF, 7, 7, 7, 0xC7, 7, 7, 7})) << "runs split at 128 pixels";
}

TEST(AssetWriters, WavHeaderDescribesThePcm) {
    const std::string path = ::testing::TempDir() + "/tone.wav";
    ASSERT_TRUE(assetgen::WriteWav(path, {0, 32767, -32768, 256}, 22050, 2, 8));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Larger than the 48 bytes expected, so surplus output would fail the size check.
    Bytes b(64);
    b.resize(std::fread(b.data(), 1, b.size(), f));
    std::fclose(f);
    std::remove(path.c_str());
    ASSERT_EQ(b.size(), 44u + 4);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 48 - 8.
    EXPECT_EQ(Le(b, 4, 4), 40u);
    EXPECT_EQ(Le(b, 22, 2), 2u) << "channels";
    EXPECT_EQ(Le(b, 24, 4), 22050u);
    EXPECT_EQ(Le(b, 28, 4), 44100u) << "bytes per second";
    EXPECT_EQ(Le(b, 32, 2), 2u) << "block align";
    EXPECT_EQ(Le(b, 34, 2), 8u);
    // The high byte of each sample plus 128: 256 gives 1 + 128 = 129.
    EXPECT_EQ((Bytes(b.begin() + 44, b.end())), (Bytes{128, 255, 0, 129}))
        << "unsigned 8-bit samples";
}

}  // namespace
