// The texture loaders in a real context: JPEG and BMP files of one picture
// give the same bitmap and texture, the twenty-texture rule of a list, the
// message and shift of a missing file, and image and mask pairs.
#include <GL/gl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/textures.h"
#include "tests/support/host_fixture.h"
#include "tools/assetgen/writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the loaders against a live GL context, with a scratch folder for the picture files and
// helpers that read textures back. Tests tell which file a texture came from by its colour, so
// they can check the order of the slots as well as their number.
class TextureLoaders : public testing_support::GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("vistrel-textures-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Textures need a current context, which starting a lesson provides. A failed ASSERT here
        // keeps the test body from running, while TearDown still runs.
        ASSERT_TRUE(StartLesson("01")) << "a context to make textures in";
        // Drops whatever the start of the lesson recorded, so tests count messages from zero.
        messages.entries.clear();
    }
    void TearDown() override {
        // Deleting textures needs the context, so this comes before the base class is torn down.
        images::DeleteImageTextures();
        std::filesystem::remove_all(dir);
        GlHostTest::TearDown();
    }
    std::string Path(const std::string& name) { return (dir / name).string(); }

    // A 4 x 4 picture of one colour that tells which file it came from.
    std::string SolidFile(int index) {
        // The index is stored as red = index * 9, which fits a byte up to index 28; the tests go
        // up to 24.
        assetgen::Picture p(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                p.SetBytes(x, y, uint8_t(index * 9), 100, uint8_t(255 - index * 9));
        std::string path = Path("solid" + std::to_string(index) + ".bmp");
        EXPECT_TRUE(assetgen::WriteBmp24(path, p));
        return path;
    }
    // Level 0 of a texture as RGB bytes, with its size.
    Bytes TexelsOf(GLuint name, int& width, int& height) {
        // Leaves the texture bound, so a caller that depends on another binding must set it again.
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        Bytes texels(size_t(width) * height * 3);
        // The default alignment of 4 would pad the rows: for 30 pixels GL would write 92 bytes a
        // row instead of 90 and run past the end of texels.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }
    // The file index a solid texture came from (its red over 9).
    int SourceOf(GLuint name) {
        int w = 0, h = 0;
        Bytes t = TexelsOf(name, w, h);
        // A texture without a level 0 image has size 0 and gives -1. Otherwise the red of the
        // first texel is enough, as the whole picture has one colour: 180 / 9 is file 20.
        return t.empty() ? -1 : t[0] / 9;
    }

    std::filesystem::path dir;
};

TEST_F(TextureLoaders, JpegAndBmpOfOnePictureGiveTheSameBitmapAndTexture) {
    // 30 pixels wide, so the rows need padding.
    assetgen::Picture picture(30, 20);
    // Slow gradients survive JPEG compression closely, and the largest values, 40 + 29 * 6 = 214
    // and 60 + 19 * 8 = 212, stay within a byte.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            picture.SetBytes(x, y, uint8_t(40 + x * 6), uint8_t(60 + y * 8), 150);
    ASSERT_TRUE(assetgen::WriteBmp24(Path("pic.bmp"), picture));
    ASSERT_TRUE(assetgen::WriteJpeg(Path("pic.jpg"), picture, 100));

    images::TextureBitmap bmp = images::LoadMyBitmap(Path("pic.bmp"));
    images::TextureBitmap jpg = images::LoadMyBitmap(Path("pic.jpg"));
    ASSERT_TRUE(bmp && jpg);
    images::BitmapInfo a, b;
    ASSERT_TRUE(images::QueryBitmap(bmp.get(), a));
    ASSERT_TRUE(images::QueryBitmap(jpg.get(), b));
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.widthBytes, 92) << "30 x 3 bytes padded to 4";
    EXPECT_EQ(b.widthBytes, a.widthBytes);
    EXPECT_EQ(a.bitsPixel, 24);
    EXPECT_EQ(b.bitsPixel, 24);
    // Bottom-up BGR: the first bytes are the picture's bottom-left pixel.
    const uint8_t* first = static_cast<const uint8_t*>(a.bits);
    // Pixel (0, 19) has red 40, green 212 and blue 150, and is stored blue first.
    EXPECT_EQ((Bytes{first[0], first[1], first[2]}), (Bytes{150, uint8_t(60 + 19 * 8), 40}));

    GLuint fromBmp = images::LoadImageTexture(Path("pic.bmp"));
    GLuint fromJpg = images::LoadImageTexture(Path("pic.jpg"));
    ASSERT_NE(fromBmp, 0u);
    ASSERT_NE(fromJpg, 0u);
    int wa, ha, wb, hb;
    Bytes ta = TexelsOf(fromBmp, wa, ha), tb = TexelsOf(fromJpg, wb, hb);
    EXPECT_EQ(wa, wb);
    EXPECT_EQ(ha, hb);
    ASSERT_EQ(ta.size(), tb.size());
    // Keeps the largest difference of any single byte, so one bad texel cannot hide in an average.
    int worst = 0;
    for (size_t i = 0; i < ta.size(); ++i)
        worst = std::max(worst, std::abs(int(ta[i]) - int(tb[i])));
    EXPECT_LE(worst, 10) << "the JPEG differs only by its compression";
    // Texture row 0 is the picture's bottom row: red at the bottom left.
    EXPECT_NEAR(ta[0], 40, 4);
    EXPECT_NEAR(ta[1], 60 + 19 * 8, 6);
    EXPECT_TRUE(messages.entries.empty());
    // These two textures were returned to the test, which deletes them itself.
    glDeleteTextures(1, &fromBmp);
    glDeleteTextures(1, &fromJpg);
}

TEST_F(TextureLoaders, ImageTextureOfAMissingFileIsZero) {
    // 0 is not a name GL hands out for a texture, so it can stand for failure.
    EXPECT_EQ(images::LoadImageTexture(Path("none.bmp")), 0u);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].caption, "No File:");
}

TEST_F(TextureLoaders, AListMakesAtMostTwentyTextures) {
    std::vector<std::string> paths;
    // Five files more than the limit of twenty.
    for (int i = 0; i < 25; ++i) paths.push_back(SolidFile(i));
    EXPECT_EQ(images::LoadGLTexturesImages(paths), 20);
    EXPECT_EQ(images::imageTextureCount, 20);
    // Slots are filled in the order of the list: slot i must hold the colour of file i.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(SourceOf(images::imageTextures[i]), i) << "texture " << i;
    EXPECT_TRUE(messages.entries.empty());

    images::DeleteImageTextures();
    EXPECT_EQ(images::imageTextureCount, 0);
    // Holds whether the slot was set to 0 or still has the old name, since glIsTexture is false
    // for both.
    EXPECT_FALSE(glIsTexture(images::imageTextures[0]));
}

TEST_F(TextureLoaders, AMissingTwentiethFileLetsTheTwentyFirstIn) {
    std::vector<std::string> paths;
    // Index 19 is the twentieth path, the last one that would fit if all files were there.
    for (int i = 0; i < 25; ++i) paths.push_back(i == 19 ? Path("gone.bmp") : SolidFile(i));
    EXPECT_EQ(images::LoadGLTexturesImages(paths), 20);
    // The limit counts textures made, not paths tried: files 0 to 18 fill the first 19 slots and
    // file 20 takes the last.
    EXPECT_EQ(SourceOf(images::imageTextures[19]), 20);
    ASSERT_EQ(messages.entries.size(), 1u);
    // The number in the message is the position in the list of paths, which differs from the slot
    // number once a file has been skipped.
    EXPECT_EQ(messages.entries[0].text, "No file exists:\n" + Path("gone.bmp") + "\ni = 19\n");
    EXPECT_EQ(messages.entries[0].caption, "LoadGLTexturesImages\n");
}

TEST_F(TextureLoaders, AMissingMiddleFileIsNamedAndTheRestMoveUp) {
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) paths.push_back(i == 3 ? Path("gone.bmp") : SolidFile(i));
    // An empty path ends the list, so the count stays at the five files that loaded before it.
    paths.push_back("");
    paths.push_back(SolidFile(9));  // after the end marker: not loaded
    EXPECT_EQ(images::LoadGLTexturesImages(paths), 5);
    // With file 3 gone, file 4 moves into slot 3 and file 5 into slot 4, leaving no gap.
    const int expected[] = {0, 1, 2, 4, 5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SourceOf(images::imageTextures[i]), expected[i]);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("i = 3\n"), std::string::npos);
    // An end marker in first place gives an empty list, not an error.
    EXPECT_EQ(images::LoadGLTexturesImages({""}), 0);
}

TEST_F(TextureLoaders, AFileThatIsNoPictureIsNamedAndSkippedLikeAMissingOne) {
    ASSERT_TRUE(assetgen::WriteText(Path("notes.bmp"), "not a picture"));
    std::vector<std::string> paths = {SolidFile(0), Path("notes.bmp"), SolidFile(2)};
    EXPECT_EQ(images::LoadGLTexturesImages(paths), 2);
    // File 2 follows file 0 directly, in slot 1.
    EXPECT_EQ(SourceOf(images::imageTextures[1]), 2);
    ASSERT_EQ(messages.entries.size(), 1u) << "one message, from the decoder";
    EXPECT_NE(messages.entries[0].text.find(Path("notes.bmp")), std::string::npos);
    messages.entries.clear();
    EXPECT_EQ(images::LoadImageTexture(Path("notes.bmp")), 0u);
    // The failure value here is -1 and not 0, because the result is an index into imageMaskPairs
    // and 0 is a valid index.
    EXPECT_EQ(images::LoadGLTexturesImageMask(Path("notes.bmp"), true), -1);
    // One message from each of the two calls since the list was cleared.
    EXPECT_EQ(messages.entries.size(), 2u);
}

TEST_F(TextureLoaders, MaskPairsKeyOnTheBackgroundColour) {
    // Magenta background, a green square in the middle.
    assetgen::Picture p(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The square covers columns and rows 2 to 5. It is symmetric from top to bottom, so
            // the tests can use texture rows, which run bottom up, without converting them.
            bool figure = x >= 2 && x < 6 && y >= 2 && y < 6;
            p.SetBytes(x, y, figure ? 0 : 255, figure ? 200 : 0, figure ? 0 : 255);
        }
    ASSERT_TRUE(assetgen::WriteBmp24(Path("sprite.bmp"), p));
    auto texel = [&](GLuint name, int x, int y) {
        int w, h;
        Bytes t = TexelsOf(name, w, h);
        // Three bytes a texel and no padding: (3, 4) in a texture 8 wide starts at (4 * 8 + 3) * 3
        // = 105.
        size_t i = (size_t(y) * w + x) * 3;
        return Bytes{t[i], t[i + 1], t[i + 2]};
    };

    int plain = images::LoadGLTexturesImageMask(Path("sprite.bmp"), false);
    ASSERT_GE(plain, 0);
    // An entry packs two texture names: the image in the low 16 bits and the mask in the high 16,
    // where 0xFFFF means there is none.
    uint32_t entry = images::imageMaskPairs[plain];
    EXPECT_EQ(entry >> 16, 0xFFFFu) << "no mask";
    EXPECT_EQ(texel(entry & 0xFFFF, 0, 0), (Bytes{255, 0, 255})) << "background untouched";

    int masked = images::LoadGLTexturesImageMask(Path("sprite.bmp"), true);
    // Entries are appended, so the second load gets the next index and the first entry stays where
    // it was.
    ASSERT_EQ(masked, plain + 1);
    entry = images::imageMaskPairs[masked];
    GLuint image = entry & 0xFFFF, mask = entry >> 16;
    ASSERT_NE(mask, 0xFFFFu);
    EXPECT_TRUE(glIsTexture(mask));
    // Black on the background and a mask that is white there let the pair be combined: the mask
    // keeps the scene around the figure and blanks it underneath, and the image then adds the
    // figure.
    EXPECT_EQ(texel(image, 0, 0), (Bytes{0, 0, 0})) << "background turned black";
    EXPECT_EQ(texel(image, 3, 3), (Bytes{0, 200, 0})) << "figure kept";
    EXPECT_EQ(texel(mask, 0, 0), (Bytes{255, 255, 255})) << "mask white on the background";
    EXPECT_EQ(texel(mask, 7, 7), (Bytes{255, 255, 255}));
    EXPECT_EQ(texel(mask, 3, 4), (Bytes{0, 0, 0})) << "mask black on the figure";
    EXPECT_TRUE(messages.entries.empty());

    // A missing file gives -1 as well, with a single message although both an image and a mask
    // were asked for.
    EXPECT_EQ(images::LoadGLTexturesImageMask(Path("none.bmp"), true), -1);
    EXPECT_EQ(messages.entries.size(), 1u);
}

TEST_F(TextureLoaders, ThePairTableNeverOverflows) {
    std::string path = SolidFile(1);
    // Starts from whatever count the table has now, so it does not rely on an empty table. The
    // ASSERT leaves the test at the first failed load, which keeps the loop from running on.
    while (images::imageMaskPairCount < images::kMaxImageMaskPairs)
        ASSERT_GE(images::LoadGLTexturesImageMask(path, false), 0);
    // The file is good and loaded before, so the refusal can come just from the full table; it is
    // reported once and the count must not move past the limit.
    EXPECT_EQ(images::LoadGLTexturesImageMask(path, false), -1);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(images::imageMaskPairCount, images::kMaxImageMaskPairs);
}

}  // namespace
