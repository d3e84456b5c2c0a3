// Text as display lists, standing in for the system's font calls: a face
// chosen by name, height and weight, turned into one list per character that
// draws a bitmap at the raster position, or a solid extruded outline, and
// then advances. Faces come from the installed fonts; a face that is not
// installed falls back to a default one.
#pragma once
#include <string>

namespace platform {

constexpr int kFontWeightNormal = 400;
constexpr int kFontWeightBold = 700;

struct FontRequest {
    std::string face;  // "Courier New", "Comic Sans MS", "Wingdings" ...
    int height = 12;   // negative: character (em) height in pixels; positive: cell height
    int weight = kFontWeightNormal;
    bool symbolCharset = false;  // codes name the symbols of a symbol font
};

// The font file the request is drawn from; empty when there is no font at all.
std::string ResolveFontFile(const FontRequest& request);

// Lists listBase .. listBase + count - 1 for the codes first .. first + count - 1:
// each draws its glyph's bitmap at the current raster position and moves the
// raster position on by the glyph's advance. Returns false (lists left empty)
// when no face can be loaded.
bool BuildBitmapFontLists(const FontRequest& request, int first, int count, unsigned listBase);

// Per-glyph measures of an outline list, in em units (the em square is 1).
struct OutlineGlyphMetrics {
    float blackBoxX = 0, blackBoxY = 0;  // size of the inked box
    float originX = 0, originY = 0;      // its upper-left corner relative to the pen
    float cellIncX = 0, cellIncY = 0;    // how far the list moves the pen
};

// Lists for the codes first .. first + count - 1, each one a solid glyph:
// the front face in z = 0 facing +z, the back face in z = -extrusion, and
// the side walls between them, with normals; curves flattened to within
// deviation (0 takes a fine default); the list then translates by the
// glyph's advance. metrics (count entries) may be null.
bool BuildOutlineFontLists(const FontRequest& request, int first, int count, unsigned listBase,
                           float deviation, float extrusion, OutlineGlyphMetrics* metrics);

// The metrics alone, without a GL context.
bool MeasureOutlineGlyphs(const FontRequest& request, int first, int count,
                          OutlineGlyphMetrics* metrics);

}  // namespace platform
