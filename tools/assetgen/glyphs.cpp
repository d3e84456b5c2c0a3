/*
 * Looks up an installed font file through fontconfig and rasterises its characters with FreeType
 * into a Picture. The path from the lookup goes to either drawing function, which opens it for
 * that one call and returns false if no face loads. Characters are then rendered one at a time
 * into the face's single glyph slot, so each bitmap must be used before the next is rendered. A
 * character that fails to render is skipped without failing the call.
 */
#include "tools/assetgen/glyphs.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "tools/assetgen/procedural.h"

namespace assetgen {

std::string FontFile(const char* pattern) {
    std::string path;
    if (FcInit() != FcTrue) return path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return path;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcChar8* file = nullptr;
    // The string belongs to match, so it is copied into path before the pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return path;
}

namespace {

// One face at one pixel height for the length of a call.
class Face {
  public:
    Face(const std::string& file, int pixelHeight) {
        if (file.empty() || FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
            // Keeps the destructor from releasing a face that never opened; the library is still
            // released there.
            face_ = nullptr;
            return;
        }
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelHeight));
    }
    ~Face() {
        // The face goes first, because closing the library also destroys the faces it still owns.
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    FT_Face get() const { return face_; }
    bool Render(char ch) const {
        return FT_Load_Char(face_, static_cast<FT_ULong>(static_cast<unsigned char>(ch)),
                            FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0;
    }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace

bool DrawGlyphSet(Picture& sheet, const std::string& file, int firstCell, int pixelHeight) {
    Face face(file, pixelHeight);
    if (!face.get()) return false;
    for (int ch = 32; ch < 128; ++ch) {
        // With firstCell 128, 'A' (65) gets cell 161: column 1, row 10, so its corner is (16,
        // 160).
        int cell = firstCell + ch - 32;
        int cellX = (cell % 16) * 16, cellY = (cell / 16) * 16;
        if (!face.Render(static_cast<char>(ch))) continue;
        const FT_Bitmap& bm = face.get()->glyph->bitmap;
        int width = static_cast<int>(bm.width), rows = static_cast<int>(bm.rows);
        int left = cellX + (16 - width) / 2;
        int baseline = cellY + 12;
        int top = baseline - face.get()->glyph->bitmap_top;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < width; ++c) {
                int x = left + c, y = top + r;
                // A glyph larger than its cell is clipped here, so it cannot spill into a
                // neighbour.
                if (x < cellX || x >= cellX + 16 || y < cellY || y >= cellY + 16) continue;
                float v = bm.buffer[r * bm.pitch + c] / 255.0f;
                Colour old = sheet.Get(x, y);
                float m = std::max(old.r, v);
                sheet.Set(x, y, {m, m, m});
            }
    }
    return true;
}

bool DrawLabel(Picture& picture, const std::string& file, const std::string& text, int pixelHeight,
               float centreX, int baseline, const Colour& colour) {
    Face face(file, pixelHeight);
    if (!face.get()) return false;
    // Advances are in 1/64 pixel: two of 640 give a width of 20, so the pen starts 10 left of
    // centreX.
    float width = 0;
    for (char ch : text)
        if (face.Render(ch)) width += face.get()->glyph->advance.x / 64.0f;
    float pen = centreX - width / 2;
    for (char ch : text) {
        if (!face.Render(ch)) continue;
        const FT_GlyphSlot glyph = face.get()->glyph;
        const FT_Bitmap& bm = glyph->bitmap;
        for (int r = 0; r < static_cast<int>(bm.rows); ++r)
            for (int c = 0; c < static_cast<int>(bm.width); ++c)
                Blend(picture, static_cast<int>(pen) + glyph->bitmap_left + c,
                      baseline - glyph->bitmap_top + r, colour,
                      bm.buffer[r * bm.pitch + c] / 255.0f);
        pen += glyph->advance.x / 64.0f;
    }
    return true;
}

}  // namespace assetgen
