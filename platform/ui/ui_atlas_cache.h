// The interface's font atlas comes out the same at every start of the same
// build on the same fonts, and making it (fontconfig's lookup, rasterising
// the glyphs, painting the pictures) is most of what a start costs beyond
// its window. What a build made is kept in a file of the user's cache folder
// ($XDG_CACHE_HOME/vistrel, else ~/.cache/vistrel) and read back while its
// key matches: the program's build, fontconfig's configuration and caches,
// the font file and the pictures. A file that is missing, damaged or made
// for another key is ignored, and rewritten after the next build.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ImFontAtlas;

namespace platform {
struct Picture;
}

namespace platform::ui::atlas_cache {

struct Glyph {
    uint32_t codepoint = 0;
    float advanceX = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct Rect {
    uint16_t width = 0, height = 0, x = 0, y = 0;
};

// One atlas build: the font file chosen ("" for ImGui's own font), the alpha
// texture, every packed rectangle, the font's metrics and glyphs, and each
// picture's painted pixels (RGBA, size x size), in the order of the key's.
struct Contents {
    std::string fontFile;
    int64_t fontFileSize = 0, fontFileTime = 0;  // the file as it was (bytes, ns)
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    std::vector<Rect> rects;
    float fontSize = 0, ascent = 0, descent = 0;
    std::vector<Glyph> glyphs;
    std::vector<std::vector<uint8_t>> pictures;
};

// The key of a build with these pictures; empty when no cache can serve
// (no cache folder, or a program without a build identity).
std::string Key(std::span<const Picture* const> pictures);
// The file of this key's pictures ("" without a cache folder).
std::string FileFor(std::span<const Picture* const> pictures);
// Reads the file into `out`: false when it is missing, damaged, of another
// key, or its font file changed since.
bool Read(const std::string& file, const std::string& key, Contents& out);
// Writes the file whole or not at all (a new file renamed over the old).
bool Write(const std::string& file, const std::string& key, const Contents& contents);
// The size and modification time of a file; false when it cannot be read.
bool Stamp(const std::string& path, int64_t& size, int64_t& timeNs);

// What ImFontAtlas::Build made, read out (glyphs of the first font), and a
// build that puts it back instead of rasterising: false when the atlas was
// not set up the same way (other rectangles or no font), and nothing changed.
void Capture(const ImFontAtlas& atlas, Contents& out);
bool Restore(ImFontAtlas& atlas, const Contents& contents);

}  // namespace platform::ui::atlas_cache
