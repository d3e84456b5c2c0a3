// The interface's font atlas read back from the cache file is the atlas a
// build makes, to the byte; a damaged, foreign or stale file is ignored and
// replaced, and never read out of bounds.
#include "platform/ui/ui_atlas_cache.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/picture.h"
#include "platform/ui/ui_state.h"
#include "resources/pictures.h"

namespace {

namespace fs = std::filesystem;
namespace cache = platform::ui::atlas_cache;

// Everything a built atlas gives the interface.
struct Snapshot {
    std::vector<unsigned char> rgba;
    std::vector<unsigned char> glyphs;  // every field of every glyph
    std::vector<float> metrics;         // sizes, white pixel, line UVs, advances
    std::vector<int> rects;
    // Equality goes member by member and element by element, floats included, so one differing
    // byte, advance or rectangle makes two snapshots unequal.
    bool operator==(const Snapshot&) const = default;
};

// Gives each test an empty cache folder of its own and two pictures to put into the atlas. Build
// makes or reads back the atlas, File names the cache file that belongs to it, and Inode tells
// whether that file was replaced or left alone.
class AtlasCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / "atlas-cache";
        // A cache file left by an earlier run would be read back by the first Build, which is
        // meant to start with nothing cached.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
        // The picture list is process-wide state that BuildFontAtlas works from, so it must be set
        // before Build, and TearDown empties it again.
        platform::ui::S().pictures = {&resources::kAppIcon, &resources::kBitmap114};
    }
    void TearDown() override { platform::ui::S().pictures.clear(); }

    // A fresh ImGui context's atlas, built the way the interface builds it.
    Snapshot Build() {
        // ImGui makes a new context current only when no other is, so the GetIO below reaches this
        // one because each Build destroys its context before it returns.
        ImGuiContext* context = ImGui::CreateContext();
        platform::ui::BuildFontAtlas();
        ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
        Snapshot s;
        // The pixels belong to the atlas, so they are copied out here, four bytes a pixel, before
        // DestroyContext frees them.
        s.rgba.assign(pixels, pixels + size_t(width) * height * 4);
        const ImFont& font = *atlas.Fonts[0];
        // The glyph array is taken as raw bytes, so packed fields such as the code point are
        // compared without being listed one by one.
        s.glyphs.assign(
            reinterpret_cast<const unsigned char*>(font.Glyphs.Data),
            reinterpret_cast<const unsigned char*>(font.Glyphs.Data + font.Glyphs.Size));
        s.metrics = {font.FontSize,           font.Ascent,           font.Descent,
                     atlas.TexUvScale.x,      atlas.TexUvScale.y,    atlas.TexUvWhitePixel.x,
                     atlas.TexUvWhitePixel.y, font.FallbackAdvanceX, float(font.Used4kPagesMap[0])};
        for (const ImVec4& uv : atlas.TexUvLines)
            s.metrics.insert(s.metrics.end(), {uv.x, uv.y, uv.z, uv.w});
        // The advances go last because their number depends on the font; a table of another length
        // already makes the snapshots unequal.
        s.metrics.insert(s.metrics.end(), font.IndexAdvanceX.begin(), font.IndexAdvanceX.end());
        for (const ImFontAtlasCustomRect& r : atlas.CustomRects)
            s.rects.insert(s.rects.end(), {r.X, r.Y, r.Width, r.Height});
        // Each picture in its rectangle as painting it gives.
        const platform::ui::Atlas& pictures = *platform::ui::S().atlas;
        for (size_t i = 0; i < pictures.pictures.size(); ++i) {
            const platform::Picture& picture = *pictures.pictures[i];
            // The two lists run in parallel: rects[i] is the custom rectangle index of
            // pictures[i].
            const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(pictures.rects[i]);
            std::vector<unsigned char> painted(size_t(picture.size) * picture.size * 4);
            platform::PaintPicture(picture, painted.data(), picture.size * 4);
            // Compared row by row because the strides differ: an atlas row is width pixels long, a
            // painted one picture.size. Row 3 of a 16 pixel picture starts at byte 3 * 16 * 4 =
            // 192 of its own buffer, but (r->Y + 3) * width + r->X pixels into the atlas.
            for (int row = 0; row < picture.size; ++row)
                EXPECT_EQ(0, std::memcmp(pixels + (size_t(r->Y + row) * width + r->X) * 4,
                                         painted.data() + size_t(row) * picture.size * 4,
                                         size_t(picture.size) * 4))
                    << "picture " << i << " row " << row;
        }
        ImGui::DestroyContext(context);
        return s;
    }
    // Takes the picture list from the interface's atlas state, which Build fills in, so call it
    // after a Build.
    std::string File() const { return cache::FileFor(platform::ui::S().atlas->pictures); }
    // Uses lstat, so a link gives its own number and not its target's. A path that can't be
    // examined gives 0.
    static ino_t Inode(const std::string& path) {
        struct stat info {};
        return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    fs::path folder_;
};

TEST_F(AtlasCacheTest, ReadBackAtlasIsTheBuiltOneAndDamagedFilesAreReplaced) {
    const Snapshot built = Build();
    // The first Build found an empty folder, so the file checked next is the one it wrote.
    const std::string file = File();
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    const ino_t written = Inode(file);
    // Read back: the same atlas, and the file is left as it was (no rebuild).
    EXPECT_TRUE(built == Build());
    // An unchanged inode shows that the second build put no new file in this place.
    EXPECT_EQ(written, Inode(file));

    // The intact bytes are kept in memory, since each damaged case below is derived from them or
    // sized by them.
    const std::vector<char> good = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }();
    struct Damage {
        const char* name;
        std::vector<char> bytes;
    };
    std::vector<Damage> damages = {
        {"empty", {}},
        {"truncated", std::vector<char>(good.begin(), good.begin() + long(good.size() / 2))},
        {"one byte", {'V'}},
        {"garbage", std::vector<char>(good.size(), '\x5a')},
    };
    std::vector<char> flipped = good;
    // One bit changes a third of the way in while the length stays right, so a check of the size
    // alone would miss it.
    flipped[flipped.size() / 3] ^= 0x10;
    damages.push_back({"flipped bit", flipped});
    std::vector<char> longer = good;
    // The zeros go in ahead of the last eight bytes, so the file still begins and ends as the good
    // one does but is 16 bytes longer.
    longer.insert(longer.end() - 8, 16, '\0');
    damages.push_back({"extra bytes", longer});
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        // The stream is a temporary, closed at the end of this statement, so the damaged bytes are
        // in the file before Build opens it. Truncating keeps the inode.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(d.bytes.data(), long(d.bytes.size()));
        const ino_t damaged = Inode(file);
        EXPECT_TRUE(built == Build());
        // Rewritten whole, and read back by the next build.
        const ino_t rewritten = Inode(file);
        // Another inode means a new file took over the name; writing into the damaged file would
        // have kept its number.
        EXPECT_NE(damaged, rewritten);
        EXPECT_TRUE(built == Build());
        EXPECT_EQ(rewritten, Inode(file));
    }

    // A link in the file's place is not followed, and replaced by a file.
    const std::string elsewhere = (folder_ / "elsewhere").string();
    std::ofstream(elsewhere) << "not an atlas";
    // create_symlink fails when the name exists, so the good file has to go first.
    fs::remove(file);
    fs::create_symlink(elsewhere, file);
    EXPECT_TRUE(built == Build());
    // symlink_status looks at the entry itself; plain status would follow a surviving link and
    // report its target as a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    std::ifstream other(elsewhere);
    EXPECT_EQ("not an atlas", std::string(std::istreambuf_iterator<char>(other), {}));
}

TEST_F(AtlasCacheTest, FileOfAnotherKeyOrAChangedFontFileIsNotRead) {
    cache::Contents c;
    c.fontFile = (folder_ / "font.ttf").string();
    std::ofstream(c.fontFile) << "outline";
    // Records the font file's size and time in the contents, so the file must already be written.
    // Read later holds the stored stamp against the file on disk.
    ASSERT_TRUE(cache::Stamp(c.fontFile, c.fontFileSize, c.fontFileTime));
    c.width = 4, c.height = 2;
    // One byte for each pixel: 4 * 2 = 8 values.
    c.alpha = {1, 2, 3, 4, 5, 6, 7, 8};
    c.rects = {{2, 1, 0, 1}};
    c.fontSize = 15, c.ascent = 12, c.descent = -3;
    c.glyphs = {{65, 8, 0, 1, 7, 12, 0.25f, 0, 0.5f, 1}};
    c.pictures = {std::vector<uint8_t>(16, 200)};
    // SetUp made just the outer folder, so a successful Write has also created this subfolder.
    const std::string file = (folder_ / "vistrel" / "round-trip.bin").string();
    ASSERT_TRUE(cache::Write(file, "key one", c));

    cache::Contents back;
    ASSERT_TRUE(cache::Read(file, "key one", back));
    EXPECT_EQ(c.alpha, back.alpha);
    EXPECT_EQ(c.fontFile, back.fontFile);
    EXPECT_EQ(c.pictures, back.pictures);
    ASSERT_EQ(1u, back.glyphs.size());
    EXPECT_EQ(0, std::memcmp(&c.glyphs[0], &back.glyphs[0], sizeof(cache::Glyph)));
    ASSERT_EQ(1u, back.rects.size());
    EXPECT_EQ(1, back.rects[0].y);

    EXPECT_FALSE(cache::Read(file, "key two", back));
    EXPECT_FALSE(cache::Read(file, "", back));
    EXPECT_FALSE(cache::Read((folder_ / "missing.bin").string(), "key one", back));
    // The font package updated: its file is another size.
    std::ofstream(c.fontFile, std::ios::app) << " more";
    EXPECT_FALSE(cache::Read(file, "key one", back));
}

TEST_F(AtlasCacheTest, NoCacheWithoutAHomeForIt) {
    // A relative path doesn't count as a cache folder, and with HOME unset as well there is no
    // place left to fall back on.
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    // Copied into a string because the pointer getenv returns may not outlive the unsetenv below.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");
    const std::vector<const platform::Picture*> none;
    EXPECT_EQ("", cache::FileFor(none));
    EXPECT_EQ("", cache::Key(none));
    // The atlas is still built, from the fonts.
    const Snapshot s = Build();
    EXPECT_FALSE(s.rgba.empty());
    // The environment is shared by the whole test process, so HOME is put back. XDG_CACHE_HOME is
    // set afresh by this fixture's next SetUp.
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

}  // namespace
