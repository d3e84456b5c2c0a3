// The CPU parts of the small lessons: the Bezier curve of the patch, the
// raw picture reader and blit of the blit lesson, and the driver lesson's
// extension list and TGA font reader against good and malformed files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lessons/lesson24.h"
#include "lessons/lesson28.h"
#include "lessons/lesson29.h"
#include "platform/ui/message_box.h"
#include "tools/assetgen/writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file of the test's own, removed with it.
class ScratchFile {
  public:
    // The name joins the process id and a running counter, so test processes side by side, and two
    // files alive in one test, do not overwrite each other. The path is built before the body
    // writes the bytes, so the file is complete once the constructor returns.
    explicit ScratchFile(const Bytes& bytes)
        : path_((std::filesystem::temp_directory_path() /
                 ("vistrel-small-" + std::to_string(getpid()) + "-" + std::to_string(next_++)))
                    .string()) {
        assetgen::WriteRaw(path_, bytes);
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }

  private:
    // Shared by all instances and raised by one per file, which is what keeps names apart within a
    // process.
    static inline int next_ = 0;
    std::string path_;
};

// Catches message boxes in a list so that a test can check them. GoogleTest builds a new fixture
// for each test, so the list starts empty.
class WithMessages : public ::testing::Test {
  protected:
    void SetUp() override { platform::SetMessagePresenter(&messages); }
    // The presenter holds a pointer to a member of this fixture, so it must be unset before the
    // fixture is destroyed.
    void TearDown() override { platform::SetMessagePresenter(nullptr); }
    platform::MessageRecorder messages;
};

// --- Bezier curve ---------------------------------------------------------

TEST(BezierCurve, EndsAtItsOuterPointsAndMeetsKnownPointsBetween) {
    using lesson28::Point;
    // The parameter runs backwards: u = 1 gives p[0] and u = 0 gives p[3]. At u = 0.5 the weights
    // are 1, 3, 3, 1 over 8, so x is 16 / 8 = 2. That point is symmetric and would hide a reversed
    // order of weights; u = 0.25 is not, and gives x = 3.09375, y = 1.125, z = -0.421875.
    const Point p[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, -2}};
    struct Case {
        float u;
        Point expected;
    };
    // P0 u^3 + 3 P1 u^2 (1-u) + 3 P2 u (1-u)^2 + P3 (1-u)^3.
    const Case cases[] = {
        {1.0f, {0, 0, 0}},
        {0.0f, {4, 0, -2}},
        {0.5f, {(0 + 3 * 1 + 3 * 3 + 4) / 8.0, (0 + 6 + 6 + 0) / 8.0, (0 + 0 + 3 - 2) / 8.0}},
        {0.25f,
         {3 * 1 * 0.0625 * 0.75 + 3 * 3 * 0.25 * 0.5625 + 4 * 0.421875,
          3 * 2 * 0.0625 * 0.75 + 3 * 2 * 0.25 * 0.5625, 3 * 1 * 0.25 * 0.5625 - 2 * 0.421875}},
    };
    for (const Case& c : cases) {
        const Point q = lesson28::CurvePoint(p, c.u);
        EXPECT_NEAR(q.x, c.expected.x, 1e-6) << "u = " << c.u;
        EXPECT_NEAR(q.y, c.expected.y, 1e-6) << "u = " << c.u;
        EXPECT_NEAR(q.z, c.expected.z, 1e-6) << "u = " << c.u;
    }
}

// --- raw reader -----------------------------------------------------------

Bytes RawPicture(int width, int height) {
    // Three bytes per pixel, first row first. For pictures up to 4 x 4 the values are all
    // different, and the largest is 3 * 40 + 3 * 10 + 2 = 152, so 255 in an image cannot have come
    // from the file.
    Bytes bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) bytes.push_back(uint8_t(y * 40 + x * 10 + c));
    return bytes;
}

using RawReader = WithMessages;

TEST_F(RawReader, PutsTheTopRowLastAndAddsOpaqueAlpha) {
    ScratchFile file(RawPicture(3, 2));
    auto image = lesson29::MakeImage(3, 2, 4);
    ASSERT_TRUE(image);
    // The count is of bytes taken from the file, 3 * 2 * 3 = 18, not of the 24 bytes the
    // four-channel image holds.
    EXPECT_EQ(lesson29::ReadRaw(file.Path(), *image), 18u);
    // The file's first row (y 0) is the picture's top: the image's row 1.
    const uint8_t* top = image->At(2, 1);
    EXPECT_EQ((Bytes{top[0], top[1], top[2], top[3]}), (Bytes{20, 21, 22, 255}));
    const uint8_t* bottom = image->At(0, 0);
    EXPECT_EQ((Bytes{bottom[0], bottom[1], bottom[2], bottom[3]}), (Bytes{40, 41, 42, 255}));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(RawReader, CountsWhatAShortOrLongFileGaveAndNamesAMissingOne) {
    struct Case {
        size_t fileBytes;
        size_t taken;
    };
    const Bytes whole = RawPicture(4, 4);  // 48 bytes
    for (Case c : {Case{0, 0}, Case{7, 7}, Case{47, 47}, Case{48, 48}, Case{60, 48}}) {
        Bytes bytes = whole;
        // Cuts the picture short or pads it with nines. The 60-byte file has 12 bytes too many,
        // and these must not be counted.
        bytes.resize(c.fileBytes, 9);
        ScratchFile file(bytes);
        auto image = lesson29::MakeImage(4, 4, 4);
        bool opened = false;
        EXPECT_EQ(lesson29::ReadRaw(file.Path(), *image, &opened), c.taken) << c.fileBytes;
        EXPECT_TRUE(opened);
        // What the file lacks reads as 255.
        if (c.taken < 48) {
            // Image row 0 is the file's last row, so this is byte 47, the very last one. It is
            // missing from each of the short files, even the one that lacks a single byte.
            EXPECT_EQ(image->At(3, 0)[2], 255) << c.fileBytes;
        }
    }
    EXPECT_TRUE(messages.entries.empty()) << "the reader only counts; its caller judges";

    auto image = lesson29::MakeImage(4, 4, 4);
    // Starts as true so that the check below proves the reader cleared it.
    bool opened = true;
    EXPECT_EQ(lesson29::ReadRaw("/nonexistent/Monitor.raw", *image, &opened), 0u);
    EXPECT_FALSE(opened);
    // An assertion that stops the test here, since the next lines index the first entry.
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Unable To Open Image File");
    EXPECT_EQ(messages.entries[0].caption, "IMAGE ERROR");
}

// --- blit -----------------------------------------------------------------

std::unique_ptr<lesson29::Image> Filled(int width, int height, uint8_t value) {
    auto image = lesson29::MakeImage(width, height, 4);
    // Fills all four channels, alpha included.
    std::fill(image->data.get(), image->data.get() + image->Size(), value);
    return image;
}

TEST(RawBlit, BlendsOrCopiesTheRectangleOnly) {
    auto source = Filled(8, 8, 200);
    // One odd pixel at the rectangle's source corner shows that the offsets are honoured: it must
    // land at (5, 5).
    source->At(2, 3)[0] = 100;
    auto destination = Filled(8, 8, 40);
    lesson29::Blit(*source, *destination, 2, 3, 2, 2, 5, 5, 1, 127);
    // (128 * 40 + 127 * 100) / 256 = 69 in whole numbers; the neighbour below, from a source of
    // 200, becomes 119.
    EXPECT_EQ(destination->At(5, 5)[0], ((255 - 127) * 40 + 127 * 100) / 256);
    EXPECT_EQ(destination->At(6, 6)[1], ((255 - 127) * 40 + 127 * 200) / 256);
    EXPECT_EQ(destination->At(4, 5)[0], 40) << "left of the rectangle";
    EXPECT_EQ(destination->At(7, 7)[0], 40) << "beyond the rectangle";

    // Flag 5 acts as 1 and alpha 999 as 255. Since the division is by 256, even full alpha gives
    // 199 rather than 200.
    lesson29::Blit(*source, *destination, 0, 0, 1, 1, 0, 0, 5, 999);  // flag and alpha clamped
    EXPECT_EQ(destination->At(0, 0)[0], (0 * 40 + 255 * 200) / 256);
    // With flag 0 the alpha of 127 has no effect: the pixel becomes exactly 100.
    lesson29::Blit(*source, *destination, 2, 3, 1, 1, 1, 1, 0, 127);  // plain copy
    EXPECT_EQ(destination->At(1, 1)[0], 100);
}

TEST(RawBlit, LeavesOutWhatFallsOutsideEitherPicture) {
    struct Case {
        int sx, sy, w, h, dx, dy;
        int changed;  // destination pixels written
    };
    // The expected count is the part of the rectangle inside both pictures. A 4 x 4 block sent to
    // (6, 6) of an 8 x 8 picture keeps columns and rows 6 and 7, so 4 pixels.
    const Case cases[] = {
        {0, 0, 4, 4, 6, 6, 4},       // runs off the destination's corner
        {6, 6, 4, 4, 0, 0, 4},       // runs off the source's corner
        {-2, 0, 4, 1, 0, 0, 2},      // starts left of the source
        {0, 0, 3, 3, -1, -1, 4},     // starts left of and below the destination
        {0, 0, 100, 100, 0, 0, 64},  // larger than both
        {9, 9, 2, 2, 0, 0, 0},       // entirely outside
        {0, 0, -3, 2, 0, 0, 0},      // negative size
    };
    for (const Case& c : cases) {
        auto source = Filled(8, 8, 200);
        auto destination = Filled(8, 8, 40);
        // Flag 0 copies plainly, so a written pixel is exactly 200 and can be told from the
        // untouched 40.
        lesson29::Blit(*source, *destination, c.sx, c.sy, c.w, c.h, c.dx, c.dy, 0, 0);
        int changed = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) changed += destination->At(x, y)[0] == 200;
        EXPECT_EQ(changed, c.changed)
            << c.sx << "," << c.sy << " " << c.w << "x" << c.h << " to " << c.dx << "," << c.dy;
    }
    auto three = lesson29::MakeImage(8, 8, 3);
    auto destination = Filled(8, 8, 40);
    lesson29::Blit(*three, *destination, 0, 0, 8, 8, 0, 0, 0, 0);
    EXPECT_EQ(destination->At(0, 0)[0], 40) << "pixel sizes differ: nothing is copied";
}

// --- driver lesson --------------------------------------------------------

TEST(ExtensionList, SplitsAtBlanksAndSkipsEmptyNames) {
    using Names = std::vector<std::string_view>;
    EXPECT_EQ(lesson24::ExtensionNames("GL_A GL_B GL_C "), (Names{"GL_A", "GL_B", "GL_C"}));
    EXPECT_EQ(lesson24::ExtensionNames("  GL_A   GL_B"), (Names{"GL_A", "GL_B"}));
    // No names means an empty list, not a list holding one empty name.
    EXPECT_EQ(lesson24::ExtensionNames(""), Names{});
    EXPECT_EQ(lesson24::ExtensionNames("   "), Names{});
    EXPECT_EQ(lesson24::ExtensionNames("%s%n%x"), (Names{"%s%n%x"})) << "names are data";
}

TEST(ExtensionList, RowsMoveUpWithTheScroll) {
    EXPECT_EQ(lesson24::ExtensionRowY(1, 0), 161);
    EXPECT_EQ(lesson24::ExtensionRowY(2, 0), 193);
    // Rows count from 1, are 32 apart and lose the scroll: 129 + 10 * 32 - 32 = 417, where row 9
    // stands unscrolled.
    EXPECT_EQ(lesson24::ExtensionRowY(10, 32), 129 + 9 * 32);
}

// Builds an 18-byte TGA header, sizes stored low byte first, and then counting pixel bytes. The
// pixel byte count is separate from the declared size, so a test can make the two disagree.
Bytes FontFile(uint8_t type, int width, int height, int bits, size_t pixelBytes) {
    Bytes b = {0,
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
               0};
    for (size_t i = 0; i < pixelBytes; ++i) b.push_back(uint8_t(i));
    return b;
}

TEST(DriverFontReader, ReadsUncompressedPicturesAsRgb) {
    ScratchFile file24(FontFile(2, 2, 1, 24, 6));
    lesson24::FontImage image;
    ASSERT_TRUE(lesson24::ReadFontImage(file24.Path(), image));
    EXPECT_EQ(image.bpp, 24u);
    // TGA stores blue, green, red, so the bytes 0, 1, 2 come out as 2, 1, 0.
    EXPECT_EQ(image.pixels, (Bytes{2, 1, 0, 5, 4, 3}));

    assetgen::Picture picture(3, 2, 4);
    picture.SetBytes(0, 0, 10, 20, 30, 40);
    ScratchFile file32(assetgen::EncodeTga(picture, assetgen::TgaKind::Uncompressed, 32));
    // The same image object is used again: 3 * 2 * 4 = 24 bytes shows that the earlier 6 were
    // replaced, not added to.
    ASSERT_TRUE(lesson24::ReadFontImage(file32.Path(), image));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.pixels.size(), 24u);
}

TEST(DriverFontReader, RefusesEveryOtherKindAndEveryShortFile) {
    assetgen::Picture picture(4, 4);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes withId = FontFile(2, 2, 2, 24, 12);
    // Byte 0 is the length of the ID field, and byte 1, set below, is the colour map flag. The
    // rest of both files is well formed, so the refusal rests on that one byte.
    withId[0] = 4;
    Bytes colourMap = FontFile(2, 2, 2, 24, 12);
    colourMap[1] = 1;
    Bytes cutHeader = FontFile(2, 2, 2, 24, 0);
    // Ends the file inside the height field.
    cutHeader.resize(15);
    // A 2 x 2 picture at 24 bits needs 12 bytes, hence 11 is one short. The last entry declares
    // about 17 billion bytes, more than 32 bits can count, with 64 present.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", cutHeader},
        {"run-length encoded", assetgen::EncodeTga(picture, assetgen::TgaKind::RunLength, 24)},
        {"colour-mapped type", FontFile(1, 2, 2, 24, 12)},
        {"image ID field", withId},
        {"colour map", colourMap},
        {"16 bits per pixel", FontFile(2, 2, 2, 16, 8)},
        {"zero width", FontFile(2, 0, 2, 24, 12)},
        {"zero height", FontFile(2, 2, 0, 24, 12)},
        {"one byte short", FontFile(2, 2, 2, 24, 11)},
        {"no pixels", FontFile(2, 2, 2, 24, 0)},
        {"declares 65535 x 65535 x 4", FontFile(2, 65535, 65535, 32, 64)},
    };
    platform::MessageRecorder messages;
    platform::SetMessagePresenter(&messages);
    for (const Case& c : cases) {
        ScratchFile file(c.bytes);
        // A new image per case, so that the check for empty pixels cannot be upset by an earlier
        // one.
        lesson24::FontImage image;
        EXPECT_FALSE(lesson24::ReadFontImage(file.Path(), image)) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
    lesson24::FontImage image;
    EXPECT_FALSE(lesson24::ReadFontImage("/nonexistent/Font.TGA", image));
    // On Linux a directory can be opened for reading though reads from it fail, so a successful
    // open is not enough.
    EXPECT_FALSE(lesson24::ReadFontImage("/tmp", image)) << "a directory";
    EXPECT_TRUE(messages.entries.empty()) << "the reader shows no messages";
    // The recorder is a local variable, so the presenter must let go of it before the test
    // returns.
    platform::SetMessagePresenter(nullptr);
}

}  // namespace
