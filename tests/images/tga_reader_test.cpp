// The TGA reader against files made here: the kinds it accepts, the ones it
// refuses, run-length edge cases, and files cut short at every boundary.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "images/tga.h"
#include "platform/ui/message_box.h"
#include "tools/assetgen/writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the 18 bytes that begin each test file. Width and height go in low byte first, so 300
// becomes 44, 1, and the tests patch single bytes by index afterwards: 0 for the ID length, 1 for
// the colour map, 8 for the x origin.
Bytes Header(uint8_t type, int width, int height, int bits, uint8_t descriptor = 0) {
    return {0,
            0,
            type,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            uint8_t(width),
            uint8_t(width >> 8),
            uint8_t(height),
            uint8_t(height >> 8),
            uint8_t(bits),
            descriptor};
}

// Takes the first part by value and appends to that copy, so a header can be joined to several
// bodies and stay as it was.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each Load goes through the same file, recorder and image. Checks therefore concern the latest
// load, while the image still holds what an earlier load left, which lets a test see whether a
// failure drops old pixels.
class TgaReader : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("vistrel-tga-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the bytes to a file and reads it back.
    bool Load(const Bytes& bytes) {
        std::string path = (dir / "t.tga").string();
        EXPECT_TRUE(assetgen::WriteRaw(path, bytes));
        // Cleared before the load, so OnlyMessage and the entry counts speak of this load alone.
        messages.entries.clear();
        return images::LoadTga(image, path);
    }
    // With no message or several, the count comes back as text. The comparison then fails
    // readably, and entry 0 is not touched when there is none.
    std::string OnlyMessage() const {
        if (messages.entries.size() != 1)
            return "(" + std::to_string(messages.entries.size()) + " messages)";
        return messages.entries[0].text;
    }
    Bytes Data() const {
        // Widening the width first makes the whole product a size_t. The depth is in bits: 2 x 2
        // at 24 gives 96 / 8 = 12 bytes.
        size_t n = size_t(image.width) * image.height * image.bpp / 8;
        return image.imageData ? Bytes(image.imageData.get(), image.imageData.get() + n) : Bytes{};
    }

    std::filesystem::path dir;
    platform::MessageRecorder messages;
    // Holds the address of messages, so it is declared after it: members are destroyed in reverse
    // order.
    platform::ScopedMessagePresenter presenter{&messages};
    images::TgaImage image;
};

TEST_F(TgaReader, RunPacketFillsTwoByTwoInRgbOrder) {
    // In a packet byte the top bit marks a run and the low seven bits hold the count less one:
    // 0x83 is a run of 3 + 1 = 4 pixels, the whole image. The file stores blue first, so 10, 20,
    // 30 comes back as 30, 20, 10.
    ASSERT_TRUE(Load(Join(Header(10, 2, 2, 24), {0x83, 10, 20, 30})));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Data(), (Bytes{30, 20, 10, 30, 20, 10, 30, 20, 10, 30, 20, 10}));
    EXPECT_EQ(image.format, unsigned(GL_RGB)) << "the run-length reader sets the format too";
    EXPECT_EQ(image.bpp, 24u);
}

TEST_F(TgaReader, ThirtyTwoBitPixelsKeepTheirAlpha) {
    ASSERT_TRUE(Load(Join(Header(2, 2, 1, 32), {1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_EQ(Data(), (Bytes{3, 2, 1, 4, 7, 6, 5, 8}));
    EXPECT_EQ(image.format, unsigned(GL_RGBA));
    // 0x01 is a raw packet of two pixels and 0x80 a run of one, which together make the width of
    // 3. Blue and red change places in both kinds of packet; the fourth byte stays.
    ASSERT_TRUE(
        Load(Join(Header(10, 3, 1, 32), {0x01, 1, 2, 3, 4, 5, 6, 7, 8, 0x80, 9, 10, 11, 12})));
    EXPECT_EQ(Data(), (Bytes{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12}));
    EXPECT_EQ(image.format, unsigned(GL_RGBA));
}

// Files from the generator's writer come back pixel for pixel, bottom row first
// as stored, whatever the descriptor's row-order bit says.
TEST_F(TgaReader, WriterFilesRoundTripInFileRowOrder) {
    assetgen::Picture picture(5, 3, 4);
    // The first value changes with the column and the second with the row, so a swapped row or
    // column shows. The largest, 4 * 40 = 160 and 2 * 90 = 180, fit in a byte.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetBytes(x, y, uint8_t(x * 40), uint8_t(y * 90), x == 2 ? 200 : 9,
                             uint8_t(x + y));
    for (auto kind : {assetgen::TgaKind::Uncompressed, assetgen::TgaKind::RunLength})
        for (int bits : {24, 32}) {
            Bytes file = assetgen::EncodeTga(picture, kind, bits);
            file[17] |= 0x20;  // top-to-bottom flag: ignored
            ASSERT_TRUE(Load(file)) << OnlyMessage();
            Bytes expected;
            for (int y = 2; y >= 0; --y)
                for (int x = 0; x < 5; ++x) {
                    const uint8_t* p = picture.At(x, y);
                    // Takes 3 or 4 bytes of the stored pixel, so at 24 bits the fourth is left out
                    // of the expected data.
                    expected.insert(expected.end(), p, p + bits / 8);
                }
            EXPECT_EQ(Data(), expected) << "type " << int(kind) << ", " << bits << " bits";
        }
}

struct Refusal {
    const char* what;
    Bytes file;
    const char* text;
    const char* caption;
};

TEST_F(TgaReader, RefusesWhatItCannotReadWithOneMessage) {
    Bytes withId = Header(2, 1, 1, 24);
    withId[0] = 4;
    Bytes colourMapped = Header(1, 1, 1, 24);
    colourMapped[1] = 1;
    Bytes mappedType2 = Header(2, 1, 1, 24);
    mappedType2[1] = 1;
    Bytes origin = Header(2, 1, 1, 24);
    origin[8] = 1;
    // The header cases carry enough pixel data for a 1 x 1 image where one is declared, so a
    // refusal does not come from a short file. The packet cases overrun by count: 0x87 is 8 pixels
    // into 4, 0x02 is 3 into 2, and 0x82 then 0x81 is 3 + 2 = 5 into 4. Texts are compared whole,
    // trailing space included.
    const Refusal cases[] = {
        {"ID length not 0", Join(withId, {0, 0, 0, 0, 1, 2, 3}), "TGA file be type 2 or type 10 ",
         "Invalid Image"},
        {"colour-mapped image", Join(colourMapped, {1, 2, 3}), "TGA file be type 2 or type 10 ",
         "Invalid Image"},
        {"colour map on a true-colour image", Join(mappedType2, {1, 2, 3}),
         "TGA file be type 2 or type 10 ", "Invalid Image"},
        {"x origin not 0", Join(origin, {1, 2, 3}), "TGA file be type 2 or type 10 ",
         "Invalid Image"},
        {"zero width", Join(Header(2, 0, 1, 24), {1, 2, 3}), "Invalid texture information",
         "ERROR"},
        {"zero height", Join(Header(10, 1, 0, 24), {0x80, 1, 2, 3}), "Invalid texture information",
         "ERROR"},
        {"16 bits", Join(Header(2, 1, 1, 16), {1, 2}), "Invalid texture information", "ERROR"},
        {"huge dimensions", Join(Header(2, 65535, 65535, 32), {1, 2, 3, 4}),
         "Invalid texture information", "ERROR"},
        {"huge run-length dimensions", Join(Header(10, 65535, 65535, 24), {0xFF, 1, 2, 3}),
         "Invalid texture information", "ERROR"},
        {"run packet past the end", Join(Header(10, 2, 2, 24), {0x87, 10, 20, 30}),
         "Too many pixels read", "ERROR"},
        {"raw packet past the end", Join(Header(10, 2, 1, 24), {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         "Too many pixels read", "ERROR"},
        {"second packet past the end", Join(Header(10, 2, 2, 24), {0x82, 1, 2, 3, 0x81, 4, 5, 6}),
         "Too many pixels read", "ERROR"},
    };
    for (const Refusal& c : cases) {
        EXPECT_FALSE(Load(c.file)) << c.what;
        // Must stop the test when it fails, since the next lines read entry 0.
        ASSERT_EQ(messages.entries.size(), 1u) << c.what;
        EXPECT_EQ(messages.entries[0].text, c.text) << c.what;
        EXPECT_EQ(messages.entries[0].caption, c.caption) << c.what;
        EXPECT_EQ(messages.entries[0].buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(image.imageData, nullptr) << c.what;
    }
}

TEST_F(TgaReader, MissingFileCannotBeOpened) {
    // Calls the reader directly, because Load would first create the file.
    EXPECT_FALSE(images::LoadTga(image, (dir / "none.tga").string()));
    EXPECT_EQ(OnlyMessage(), "Could not open texture file");
    EXPECT_EQ(messages.entries[0].caption, "ERROR");
}

// Every prefix of a good file fails with the message of the part it ends in.
TEST_F(TgaReader, FilesCutAtEveryByteFailCleanly) {
    const Bytes uncompressed = Join(Header(2, 2, 2, 24), Bytes(12, 7));
    // A raw packet of two pixels, then a run of two.
    const Bytes compressed = Join(Header(10, 2, 2, 24), {0x01, 1, 2, 3, 4, 5, 6, 0x81, 7, 8, 9});
    // The header is read as 12 bytes and then 6. In the type 10 file the first packet byte is at
    // offset 18, its six colour bytes at 19 to 24, the second packet byte at 25 and the run's
    // colour at 26 to 28. A cut at 18 or 25 thus lacks a packet byte, and one from 26 to 28 lacks
    // part of the run's colour.
    auto expectedFor = [](bool rle, size_t length) -> std::string {
        if (length < 12) return "Could not read file header";
        if (length < 18) return "Could not read info header";
        if (!rle) return "Could not read image data";
        if (length == 18 || length == 25) return "Could not read RLE header";
        if (length < 25) return "Could not read image data";
        return "Could not read from file";
    };
    for (bool rle : {false, true}) {
        const Bytes& full = rle ? compressed : uncompressed;
        // Shows that the whole file is good, and leaves pixels in the image that the first failed
        // load must drop.
        ASSERT_TRUE(Load(full));
        // Starts with an empty file and stops one byte short of the full one.
        for (size_t length = 0; length < full.size(); ++length) {
            EXPECT_FALSE(Load(Bytes(full.begin(), full.begin() + length)));
            EXPECT_EQ(OnlyMessage(), expectedFor(rle, length))
                << (rle ? "type 10" : "type 2") << " cut at " << length;
            EXPECT_EQ(image.imageData, nullptr);
        }
    }
}

}  // namespace
