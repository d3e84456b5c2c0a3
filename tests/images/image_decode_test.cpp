// Decoding pictures into the texture layout (24 bits, bottom-up, BGR, rows
// padded to 4 bytes) from BMP files of the common depths, JPEG and PNG, and
// what a file that exists but is not a picture gives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "images/textures.h"
#include "platform/media/image.h"
#include "platform/ui/message_box.h"
#include "tools/assetgen/writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low n bytes of v, lowest byte first, as BMP headers store their numbers: Put(b,
// 0x0102, 2) adds 02, then 01. A negative int passed in wraps to its two's complement form, which
// is how a top-down height gets written.
void Put(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A BMP of 4, 8 or 32 bits per pixel (palettes of grey levels for the
// first two), written here because the generator only writes 24 bits.
Bytes EncodeBmp(int w, int h, int bits, uint8_t (*value)(int x, int y)) {
    const int paletteSize = bits <= 8 ? (1 << bits) : 0;
    // Rounds each row up to whole 32-bit units, as BMP requires. Five pixels of 4 bits are 20
    // bits, so (20 + 31) / 32 = 1 unit, 4 bytes; at 8 bits they take 8 bytes and at 32 bits 20.
    const uint32_t row = ((uint32_t(w) * bits + 31) / 32) * 4;
    // 14 bytes of file header and 40 of info header come first, then 4 bytes per palette entry:
    // 118 for 4 bits, 1078 for 8 and 54 for 32.
    const uint32_t offset = 54 + 4 * paletteSize;
    Bytes b = {'B', 'M'};
    Put(b, offset + row * h, 4);
    Put(b, 0, 4);
    Put(b, offset, 4);
    Put(b, 40, 4);
    Put(b, w, 4);
    // A positive height declares the rows as bottom-up, so it has to agree with the loop below
    // that writes the last row first.
    Put(b, h, 4);
    Put(b, 1, 2);
    Put(b, bits, 2);
    Put(b, 0, 4);
    Put(b, row * h, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, paletteSize, 4);
    Put(b, 0, 4);
    for (int i = 0; i < paletteSize; ++i) {
        // Spreads the palette evenly from black to white. With 16 entries each step is 17, so
        // index 6 is grey 102; with 256 entries the index is its own grey level. The expectations
        // of the depth test rest on this.
        uint8_t g = uint8_t(i * 255 / (paletteSize - 1));
        b.insert(b.end(), {g, g, g, 0});
    }
    for (int y = h - 1; y >= 0; --y) {
        // A fresh zeroed line supplies the padding bytes at the row's end, and lets the 4-bit
        // branch OR its nibbles in without leftovers from the previous row.
        Bytes line(row, 0);
        for (int x = 0; x < w; ++x) {
            uint8_t v = value(x, y);
            // Stored as blue, green, red and a fourth byte. The three colours differ for most v,
            // so a decoder that swaps channels is caught, which the grey palettes cannot do.
            if (bits == 32) {
                line[x * 4] = v;
                line[x * 4 + 1] = uint8_t(255 - v);
                line[x * 4 + 2] = 60;
                line[x * 4 + 3] = 255;
            } else if (bits == 8) {
                line[x] = v;
            } else {  // 4 bits: two pixels a byte, high nibble first
                line[x / 2] |= uint8_t((v & 15) << (x % 2 ? 0 : 4));
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

// A 16- or 32-bit BMP whose channels lie where `masks` (red, green, blue)
// say, after a header of `headerSize` bytes (the masks follow a 40-byte one
// and lie inside a longer one); each channel of pixel (x, y) from the top is
// level(x, y, channel) thirds of its largest value. A negative height for
// rows stored top-down.
Bytes EncodeBitfieldsBmp(int w, int h, int bits, uint32_t headerSize,
                         const std::array<uint32_t, 3>& masks, int (*level)(int, int, int)) {
    const uint32_t row = ((uint32_t(w) * bits + 31) / 32) * 4;
    const int rows = h < 0 ? -h : h;
    // The masks add 12 bytes only after the 40-byte header; a longer header already counts them in
    // its size. The pixel data so starts at 66, 70 or 138 for headers of 40, 56 or 124 bytes.
    const uint32_t offset = 14 + headerSize + (headerSize == 40 ? 12 : 0);
    Bytes b = {'B', 'M'};
    Put(b, offset + row * rows, 4);
    Put(b, 0, 4);
    Put(b, offset, 4);
    Put(b, headerSize, 4);
    Put(b, uint32_t(w), 4);
    // A height of -2 is written as 0xFFFFFFFE, the sign telling the reader that the top row comes
    // first.
    Put(b, uint32_t(h), 4);
    Put(b, 1, 2);
    Put(b, bits, 2);
    Put(b, 3, 4);  // bitfields
    Put(b, row * rows, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, 0, 4);
    Put(b, 0, 4);
    // The masks land at byte 54 for each header size, since the fields before them fill the 14 +
    // 40 bytes either way.
    for (uint32_t m : masks) Put(b, m, 4);
    // Fills the rest of a longer header with zeros up to the pixel data. After a 40-byte header
    // the buffer is already 66 bytes long and this changes nothing.
    b.resize(offset, 0);
    for (int r = 0; r < rows; ++r) {
        // Turns the stored row r into a row counted from the top, so that level() sees the same
        // picture whichever way up the file is.
        const int y = h < 0 ? r : rows - 1 - r;
        Bytes line(row, 0);
        for (int x = 0; x < w; ++x) {
            uint32_t pixel = 0;
            for (int c = 0; c < 3; ++c) {
                const uint32_t mask = masks[c];
                // The count of trailing zeros is undefined for 0, so each mask must have at least
                // one bit set.
                const int shift = __builtin_ctz(mask);
                const uint32_t max = mask >> shift;
                // Level must be 0 to 3, and the channel's largest value a multiple of 3 for the
                // thirds to be exact. That holds for the widths used here: 15, 63, 255 and 1023
                // give thirds of 5, 21, 85 and 341. Level 2 in a 10-bit channel is 682.
                pixel |= (max / 3 * uint32_t(level(x, y, c))) << shift;
            }
            for (int i = 0; i < bits / 8; ++i) line[x * bits / 8 + i] = uint8_t(pixel >> (8 * i));
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

// The picture's colour at (x, y) from the top, from a decoded image.
std::array<int, 3> Rgb(const platform::Image& image, int x, int y) {
    // A packed colour keeps red in its lowest byte, then green, then blue, the reverse of the byte
    // order in the image's memory.
    platform::PackedColour c = image.GetPixel(x, y);
    return {int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255)};
}

// Gives each test its own temporary folder and catches the message boxes the loaders raise, so
// that a test can count them and read their text instead of having them shown.
class ImageDecoding : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in separate processes
        // from sharing, and then deleting, one another's files.
        dir = std::filesystem::temp_directory_path() /
              ("vistrel-decode-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) { return (dir / name).string(); }

    std::filesystem::path dir;
    platform::MessageRecorder messages;
    // Must stay declared after messages, whose address it takes: members are destroyed in reverse
    // order, so the presenter goes while the recorder still exists.
    platform::ScopedMessagePresenter presenter{&messages};
};

TEST_F(ImageDecoding, BmpOfEveryCommonDepthGivesTheSameLayout) {
    // The largest value in the 5 by 3 picture is 4 * 30 + 2 * 5 = 130, so nothing wraps in a byte.
    auto value8 = [](int x, int y) { return uint8_t(x * 30 + y * 5); };
    auto value4 = [](int x, int y) { return uint8_t((x + y) % 16); };
    struct Case {
        int bits;
        uint8_t (*value)(int, int);
        // The colour as red, green, blue that a stored value v must decode to. The lambdas capture
        // nothing, which lets them convert to plain function pointers.
        std::array<int, 3> (*expect)(uint8_t v);
    } cases[] = {
        {4, value4,
         [](uint8_t v) {
             int g = v * 255 / 15;
             return std::array<int, 3>{g, g, g};
         }},
        {8, value8,
         [](uint8_t v) {
             return std::array<int, 3>{v, v, v};
         }},
        {32, value8,
         [](uint8_t v) {
             return std::array<int, 3>{60, 255 - v, v};
         }},
    };
    for (const Case& c : cases) {
        // A width of 5 makes the awkward cases appear: the 4-bit rows end on half a byte, and the
        // 4-bit and 8-bit rows need padding, as do the decoded ones of 15 bytes.
        Bytes file = EncodeBmp(5, 3, c.bits, c.value);
        platform::Image image;
        std::string reason;
        ASSERT_TRUE(platform::DecodeImage(file.data(), file.size(), image, &reason))
            << c.bits << ": " << reason;
        EXPECT_EQ(image.Width(), 5);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(image.Pitch(), 16) << "5 pixels of 3 bytes, padded to 4";
        EXPECT_EQ(image.Bits(), 24);
        EXPECT_EQ(image.SourceBits(), c.bits < 8 ? 8 : c.bits)
            << "as decoded: small depths widen to 8";
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(Rgb(image, x, y), c.expect(c.value(x, y)))
                    << c.bits << " bits at " << x << "," << y;
        // Memory holds the bottom row first, blue first.
        const uint8_t* bottomLeft = image.Pixels();
        // Pixel (0, 2) is the left end of the lowest row, so it must be first in memory. In the
        // 32-bit case v is 10 and the colour {60, 245, 10}, so byte 0 is 10 and byte 2 is 60.
        auto expected = c.expect(c.value(0, 2));
        EXPECT_EQ(bottomLeft[0], expected[2]);
        EXPECT_EQ(bottomLeft[2], expected[0]);
    }
}

// Channels in any order and of any width the masks declare, 16 or 32 bits a
// pixel, rows either way up: each level comes back as that many thirds of 255.
TEST_F(ImageDecoding, BitfieldsBmpReadsEachChannelWhereItsMaskSays) {
    // Stays within 0 to 3 as the encoder needs, and differs between the channels of a pixel, so
    // that a mix-up shows: pixel (2, 1) has levels 0, 1 and 2.
    auto level = [](int x, int y, int c) { return (x + 2 * y + c) % 4; };
    struct Case {
        const char* what;
        int bits, height;
        uint32_t headerSize;
        std::array<uint32_t, 3> masks;
    } cases[] = {
        {"32 bits, green, red, -, blue", 32, 2, 40, {0x0000FF00, 0x000000FF, 0xFF000000}},
        {"32 bits of 10-bit channels, top-down", 32, -2, 124, {0x3FF00000, 0x000FFC00, 0x3FF}},
        {"16 bits, green, blue, red", 16, 2, 40, {0x000F, 0xF000, 0x0F00}},
        {"16 bits of 6, 6, 4 bits", 16, 2, 56, {0xFC00, 0x03F0, 0x000F}},
    };
    for (const Case& c : cases) {
        Bytes file = EncodeBitfieldsBmp(3, c.height, c.bits, c.headerSize, c.masks, level);
        platform::Image image;
        std::string reason;
        ASSERT_TRUE(platform::DecodeImage(file.data(), file.size(), image, &reason))
            << c.what << ": " << reason;
        ASSERT_EQ(image.Width(), 3);
        ASSERT_EQ(image.Height(), 2);
        // A third of 255 is 85. Level 2 must give 170 from any width: 10 of 15, 42 of 63 and 682
        // of 1023 are all two thirds.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(Rgb(image, x, y),
                          (std::array<int, 3>{85 * level(x, y, 0), 85 * level(x, y, 1),
                                              85 * level(x, y, 2)}))
                    << c.what << " at " << x << "," << y;
        // From a file too, which is read whole for this kind.
        ASSERT_TRUE(assetgen::WriteRaw(Path("bf.bmp"), file));
        platform::Image read;
        ASSERT_TRUE(platform::ReadImageFile(Path("bf.bmp"), read, &reason)) << reason;
        // Compares whole buffers, row padding included, so the file route must match the memory
        // route byte for byte.
        EXPECT_EQ(Bytes(read.Pixels(), read.Pixels() + read.SizeBytes()),
                  Bytes(image.Pixels(), image.Pixels() + image.SizeBytes()))
            << c.what;
    }
    // Cut short: refused, not read past its end.
    Bytes cut = EncodeBitfieldsBmp(3, 2, 32, 40, {0xFF0000, 0xFF00, 0xFF}, level);
    // The file is 66 + 2 * 12 = 90 bytes and becomes 85, so the last stored row keeps 7 of its 12
    // bytes while the headers still promise all of it.
    cut.resize(cut.size() - 5);
    platform::Image image;
    std::string reason;
    EXPECT_FALSE(platform::DecodeImage(cut.data(), cut.size(), image, &reason));
    EXPECT_EQ(reason, "the file is damaged: it ends before the picture does");
}

TEST_F(ImageDecoding, ABmpHoldingAJpegOrPngSaysSo) {
    // In a BMP header, compression 4 means an embedded JPEG and 5 an embedded PNG.
    for (uint32_t compression : {4u, 5u}) {
        Bytes file = EncodeBmp(4, 4, 8, [](int, int) { return uint8_t(0); });
        // Byte 28 is the low byte of the bit count and byte 30 that of the compression. Both
        // original values fit in one byte, so patching one byte replaces the whole field. No JPEG
        // or PNG data is put in: the header alone must bring the refusal.
        file[28] = 0;  // no bits a pixel: the embedded picture has them
        file[30] = uint8_t(compression);
        platform::Image image;
        std::string reason;
        EXPECT_FALSE(platform::DecodeImage(file.data(), file.size(), image, &reason));
        EXPECT_EQ(reason, std::string("a BMP holding an embedded ") +
                              (compression == 4 ? "JPEG" : "PNG") + " picture is not supported");
    }
}

TEST_F(ImageDecoding, PngAndTwentyFourBitBmpAgreeExactly) {
    // Seven pixels are 21 bytes, padded to 24, so the comparison covers padding as well.
    assetgen::Picture picture(7, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            picture.SetBytes(x, y, uint8_t(x * 36), uint8_t(y * 80), uint8_t(200 - x * 20));
    ASSERT_TRUE(assetgen::WriteBmp24(Path("p.bmp"), picture));
    ASSERT_TRUE(assetgen::WritePng(Path("p.png"), picture));
    platform::Image bmp, png;
    ASSERT_TRUE(platform::LoadImageFile(Path("p.bmp"), bmp));
    ASSERT_TRUE(platform::LoadImageFile(Path("p.png"), png));
    ASSERT_EQ(bmp.SizeBytes(), png.SizeBytes());
    EXPECT_EQ(Bytes(bmp.Pixels(), bmp.Pixels() + bmp.SizeBytes()),
              Bytes(png.Pixels(), png.Pixels() + png.SizeBytes()));
    // Pins one pixel to known numbers, since two decoders that agree could still both be wrong: 6
    // * 36 = 216, 0 * 80 = 0 and 200 - 6 * 20 = 80.
    EXPECT_EQ(Rgb(bmp, 6, 0), (std::array<int, 3>{216, 0, 80}));
}

TEST_F(ImageDecoding, FileThatIsNoPictureIsNamedAndTreatedAsMissing) {
    ASSERT_TRUE(assetgen::WriteText(Path("fake.bmp"), "this is not a picture at all"));
    Bytes bmp = assetgen::EncodeBmp24(assetgen::Picture(8, 8));
    // Forty bytes end inside the 54 bytes of headers, so the size fields can be read but the
    // headers are incomplete.
    ASSERT_TRUE(assetgen::WriteRaw(Path("short.bmp"), Bytes(bmp.begin(), bmp.begin() + 40)));
    Bytes huge = bmp;
    // The width is stored low byte first from byte 18, so byte 19 counts in units of 256: 0x40 *
    // 256 = 16384.
    huge[19] = 0x40;  // 16384 + 8 pixels wide: refused before decoding
    ASSERT_TRUE(assetgen::WriteRaw(Path("huge.bmp"), huge));
    ASSERT_TRUE(assetgen::WriteRaw(Path("empty.jpg"), {}));
    for (const char* name : {"fake.bmp", "short.bmp", "huge.bmp", "empty.jpg"}) {
        // Emptied for each file, so that the count of one below proves this file gave exactly one
        // message.
        messages.entries.clear();
        EXPECT_EQ(images::LoadMyBitmap(Path(name)), nullptr) << name;
        ASSERT_EQ(messages.entries.size(), 1u) << name;
        EXPECT_NE(messages.entries[0].text.find(Path(name)), std::string::npos)
            << messages.entries[0].text;
        EXPECT_NE(messages.entries[0].text.find("Cannot decode"), std::string::npos);
    }
}

TEST_F(ImageDecoding, AFolderIsNamedAndAFifoCountsAsMissingWithoutBlocking) {
    std::filesystem::create_directories(Path("folder.bmp"));
    // Opening a fifo for reading normally waits until something opens it for writing, and nothing
    // here does. A loader that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(Path("fifo.bmp").c_str(), 0600), 0);
    EXPECT_EQ(images::LoadMyBitmap(Path("folder.bmp")), nullptr);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("folder"), std::string::npos)
        << messages.entries[0].text;
    messages.entries.clear();
    EXPECT_EQ(images::LoadMyBitmap(Path("fifo.bmp")), nullptr);
    ASSERT_EQ(messages.entries.size(), 1u);
    // The fifo gives the same words as a path with nothing there, unlike the folder, whose message
    // has to say what it is.
    EXPECT_NE(messages.entries[0].text.find("No File exist"), std::string::npos)
        << messages.entries[0].text;
}

TEST_F(ImageDecoding, MissingFileGivesTheNoFileMessage) {
    // The path below is relative and the message quotes the current directory, so the test moves
    // to its own folder, where no Data/none.bmp exists.
    std::filesystem::current_path(dir);
    EXPECT_EQ(images::LoadMyBitmap("Data/none.bmp"), nullptr);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text,
              "LoadMyBitmap\nNo File exist:\nData/none.bmp\nin Directory:\n" +
                  std::filesystem::current_path().string());
    EXPECT_EQ(messages.entries[0].caption, "No File:");
    EXPECT_EQ(messages.entries[0].icon, platform::MessageIcon::Information);
}

TEST_F(ImageDecoding, DataPathsResolveWithoutRegardToCase) {
    // The test makes no Data folder itself and relies on the writer to create it.
    ASSERT_TRUE(assetgen::WriteBmp24(Path("Data/Crate.bmp"), assetgen::Picture(4, 4)));
    std::filesystem::current_path(dir);
    // Folder, name and extension all differ in case from what was written, so on a case-sensitive
    // file system an exact lookup would not find the file.
    images::TextureBitmap bitmap = images::LoadMyBitmap("data/crate.BMP");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(messages.entries.empty());
    images::BitmapInfo info;
    ASSERT_TRUE(images::QueryBitmap(bitmap.get(), info));
    EXPECT_EQ(info.width, 4);
    // Four pixels of 3 bytes are 12, already a multiple of 4, so no padding is added.
    EXPECT_EQ(info.widthBytes, 12);
    EXPECT_EQ(info.bitsPixel, 24);
}

// Blocks of six colours, large enough that JPEG's blur leaves their middles alone.
assetgen::Picture ColourBlocks() {
    static constexpr std::array<int, 3> kColours[6] = {
        {230, 30, 20}, {20, 200, 40}, {30, 40, 220}, {0, 0, 0}, {255, 255, 255}, {200, 150, 60}};
    assetgen::Picture picture(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            // Blocks are 16 pixels square, three across and two down. Pixel (40, 20) gives 1 * 3 +
            // 2 = 5, the last colour.
            const auto& c = kColours[(y / 16) * 3 + x / 16];
            picture.SetBytes(x, y, uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
        }
    return picture;
}

TEST_F(ImageDecoding, CmykJpegsOfEveryKindShowTheirRightColours) {
    const assetgen::Picture picture = ColourBlocks();
    for (auto kind : {assetgen::CmykKind::Plain, assetgen::CmykKind::AdobeInverted,
                      assetgen::CmykKind::AdobeYcck}) {
        // Names the kind in any failure below, as the checks are the same for all three.
        SCOPED_TRACE(int(kind));
        const Bytes file = assetgen::EncodeCmykJpeg(picture, kind);
        ASSERT_TRUE(assetgen::WriteRaw(Path("cmyk.jpg"), file));
        platform::Image fromMemory, fromFile;
        std::string reason;
        ASSERT_TRUE(platform::DecodeImage(file.data(), file.size(), fromMemory, &reason)) << reason;
        ASSERT_TRUE(platform::LoadImageFile(Path("cmyk.jpg"), fromFile));
        ASSERT_EQ(fromFile.SizeBytes(), fromMemory.SizeBytes());
        EXPECT_EQ(Bytes(fromFile.Pixels(), fromFile.Pixels() + fromFile.SizeBytes()),
                  Bytes(fromMemory.Pixels(), fromMemory.Pixels() + fromMemory.SizeBytes()));
        for (int block = 0; block < 6; ++block) {
            // Takes the block's centre, 8 pixels from its edges, where the neighbouring colour
            // does not bleed in. Block 4 is sampled at (24, 24), which is white.
            const int x = (block % 3) * 16 + 8, y = (block / 3) * 16 + 8;
            const uint8_t* want = picture.At(x, y);
            const auto got = Rgb(fromMemory, x, y);
            // JPEG is lossy, so each channel may be off by up to 12; inverted or swapped inks
            // would miss by far more on these strong colours.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], want[c], 12) << "block " << block << " channel " << c;
        }
    }
    EXPECT_TRUE(messages.entries.empty());
}

// Where a JPEG's entropy-coded data starts: just past its first scan header.
size_t ScanStart(const Bytes& jpeg) {
    // Begins after the two-byte start-of-image marker and stops while the two length bytes can
    // still be read. It looks for the bytes FF DA without walking the segments, so no earlier
    // segment may contain that pair.
    for (size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            return i + 2 + (size_t(jpeg[i + 2]) << 8 | jpeg[i + 3]);
    // No scan can start at 0, so it serves as "not found"; the caller asserts against it.
    return 0;
}

// A JPEG cut off inside its picture data would decode with a flat grey lower
// part and no word; it is refused as damaged, once, naming the file, also
// when an end-of-image marker follows the cut. One that lacks only that
// final marker holds the whole picture and loads as the complete file does.
TEST_F(ImageDecoding, ACutOffJpegIsRefusedAsDamaged) {
    ASSERT_TRUE(assetgen::WriteJpeg(Path("whole.jpg"), ColourBlocks()));
    std::FILE* f = std::fopen(Path("whole.jpg").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    Bytes whole(1 << 16);
    // Shrinks the buffer to the bytes actually read. The file has to fit in 65536 bytes, or it
    // would be cut short here.
    whole.resize(std::fread(whole.data(), 1, whole.size(), f));
    std::fclose(f);
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(whole.data(), whole.size(), image));
    Bytes trailing = whole;
    trailing.insert(trailing.end(), 100, 0);
    EXPECT_TRUE(platform::DecodeImage(trailing.data(), trailing.size(), image))
        << "bytes after the end are no damage";

    const Bytes cmyk = assetgen::EncodeCmykJpeg(ColourBlocks(), assetgen::CmykKind::AdobeInverted);
    // Both an ordinary JPEG and a CMYK one go through the same cuts, so that neither kind escapes
    // the damage check.
    const Bytes* sources[] = {&whole, &cmyk};
    for (const Bytes* source : sources) {
        const size_t scan = ScanStart(*source);
        ASSERT_GT(scan, 0u);
        // Demands more than 16 bytes of picture data before the end marker, so that a cut half-way
        // through really removes some and leaves some.
        ASSERT_LT(scan + 16, source->size() - 2);
        platform::Image complete;
        ASSERT_TRUE(platform::DecodeImage(source->data(), source->size(), complete));

        // Drops the two bytes of the end-of-image marker and nothing else.
        const Bytes noEnd(source->begin(), source->end() - 2);
        ASSERT_EQ(noEnd[noEnd.size() - 1], source->at(source->size() - 3));
        platform::Image loaded;
        std::string reason;
        ASSERT_TRUE(platform::DecodeImage(noEnd.data(), noEnd.size(), loaded, &reason)) << reason;
        ASSERT_EQ(loaded.SizeBytes(), complete.SizeBytes());
        EXPECT_EQ(Bytes(loaded.Pixels(), loaded.Pixels() + loaded.SizeBytes()),
                  Bytes(complete.Pixels(), complete.Pixels() + complete.SizeBytes()))
            << "only the end marker missing: the same picture";

        // Half-way between the scan's start and the end marker. With a scan at 600 in a file of
        // 1002 bytes, this is 600 + 400 / 2 = 800.
        const size_t middle = scan + (source->size() - 2 - scan) / 2;
        Bytes midScan(source->begin(), source->begin() + long(middle));
        // Ends properly but lacks half its data, so looking for the final marker is not enough to
        // spot the damage.
        Bytes midScanEnded = midScan;
        midScanEnded.insert(midScanEnded.end(), {0xFF, 0xD9});
        // Cut ahead of the picture data, so that the headers themselves are incomplete.
        Bytes inHeaders(source->begin(), source->begin() + long(scan / 2));
        for (const Bytes* cut : {&midScan, &midScanEnded, &inHeaders}) {
            SCOPED_TRACE(cut->size());
            EXPECT_FALSE(platform::DecodeImage(cut->data(), cut->size(), image, &reason));
            EXPECT_NE(reason.find("damaged"), std::string::npos) << reason;
            ASSERT_TRUE(assetgen::WriteRaw(Path("cut.jpg"), *cut));
            // The same path is reused for each cut; clearing the list makes the count below show
            // that each refusal is reported once, not once by the decoder and again by the loader.
            messages.entries.clear();
            EXPECT_EQ(images::LoadMyBitmap(Path("cut.jpg")), nullptr);
            ASSERT_EQ(messages.entries.size(), 1u);
            EXPECT_NE(messages.entries[0].text.find(Path("cut.jpg")), std::string::npos);
            EXPECT_NE(messages.entries[0].text.find("damaged"), std::string::npos)
                << messages.entries[0].text;
        }
    }
}

// A missing file says so, in the box the decoder uses (the texture loaders
// say it their own way before they get here).
TEST_F(ImageDecoding, AMissingFileIsSaidToBeMissing) {
    platform::Image image;
    EXPECT_FALSE(platform::LoadImageFile(Path("none.bmp"), image));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("missing"), std::string::npos)
        << messages.entries[0].text;
    // The reason must be that the file is missing, not that it is something other than a regular
    // file.
    EXPECT_EQ(messages.entries[0].text.find("regular"), std::string::npos);
    std::string reason;
    EXPECT_FALSE(platform::ReadImageFile(Path("none.bmp"), image, &reason));
    // Still the one message from LoadImageFile: ReadImageFile hands its reason back to the caller
    // instead of showing it.
    EXPECT_EQ(messages.entries.size(), 1u) << "the quiet reader shows nothing";
    EXPECT_NE(reason.find("missing"), std::string::npos);
}

TEST(ImagePixels, SetGetAndCopyUseTopDownCoordinatesAndClip) {
    platform::Image a, b;
    ASSERT_TRUE(a.Create(3, 2));
    ASSERT_TRUE(b.Create(2, 2));
    a.SetPixel(0, 0, platform::PackColour(1, 2, 3));
    a.SetPixel(2, 1, platform::PackColour(4, 5, 6));
    a.SetPixel(3, 0, 0xFFFFFF);  // outside: ignored
    // A row of 3 pixels is 9 bytes, padded to 12, so index 12 is the blue byte of pixel (0, 0),
    // set to 3 above.
    EXPECT_EQ(a.Pixels()[a.Pitch() + 0], 3) << "top row is the last row in memory, blue first";
    EXPECT_EQ(a.GetPixel(2, 1), platform::PackColour(4, 5, 6));
    // Asks for 5 by 5 from column 1, but only 2 by 2 pixels are left in the source and fit in the
    // target. Source pixel (2, 1) lands on (1, 1), and (1, 0), never set, arrives as 0.
    platform::CopyPixels(a, 1, 0, b, 0, 0, 5, 5);
    EXPECT_EQ(b.GetPixel(1, 1), platform::PackColour(4, 5, 6));
    EXPECT_EQ(b.GetPixel(0, 0), 0u);
    // A zero width is refused, and the 3 by 2 picture held until then is gone too: after a failed
    // Create the image is empty.
    EXPECT_FALSE(a.Create(0, 5));
    EXPECT_TRUE(a.IsNull());
}

}  // namespace
