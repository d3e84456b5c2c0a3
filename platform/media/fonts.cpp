// Font display lists on FreeType and fontconfig, with the GLU tessellator
// filling the outlines.
#include "platform/media/fonts.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"

namespace platform {

namespace {

// Faces the lessons name, and the installed faces that stand in for them, best first.
struct FaceAlias {
    const char* asked;
    const char* standIns[3];
};
constexpr FaceAlias kFaceAliases[] = {
    {"Courier New", {"Liberation Mono", "DejaVu Sans Mono", nullptr}},
    {"Comic Sans MS", {"Comic Neue", "DejaVu Sans", nullptr}},
    {"Wingdings", {"FreeSerif", "DejaVu Sans", nullptr}},
    {"Arial", {"Liberation Sans", "DejaVu Sans", nullptr}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif", nullptr}},
};

// Symbol-font codes and the Unicode characters that show the same pictures,
// for faces that have no symbol character map of their own.
struct SymbolCode {
    // GlyphFor scans the table from the top, so the order of the codes is free, but if a code were
    // listed twice only its first entry would count.
    unsigned char code;
    char32_t unicode;
};
constexpr SymbolCode kWingdingsToUnicode[] = {
    {0x22, 0x2702},  {0x23, 0x2701},  {0x28, 0x260E},  {0x29, 0x2706},  {0x2A, 0x2709},
    {0x36, 0x231B},  {0x37, 0x2328},  {0x3E, 0x2707},  {0x3F, 0x270D},  {0x41, 0x270C},
    {0x42, 0x1F44C}, {0x43, 0x1F44D}, {0x44, 0x1F44E}, {0x45, 0x261C},  {0x46, 0x261E},
    {0x47, 0x261D},  {0x48, 0x261F},  {0x4A, 0x263A},  {0x4B, 0x1F610}, {0x4C, 0x2639},
    {0x4D, 0x1F4A3}, {0x4E, 0x2620},  {0x4F, 0x2690},  {0x51, 0x2708},  {0x52, 0x263C},
    {0x53, 0x1F4A7}, {0x54, 0x2744},  {0x56, 0x271E},  {0x58, 0x2720},  {0x59, 0x2721},
    {0x5A, 0x262A},  {0x5B, 0x262F},  {0x5C, 0x0950},  {0x5D, 0x2638},  {0x5E, 0x2648},
    {0x5F, 0x2649},  {0x60, 0x264A},  {0x61, 0x264B},  {0x62, 0x264C},  {0x63, 0x264D},
    {0x64, 0x264E},  {0x65, 0x264F},  {0x66, 0x2650},  {0x67, 0x2651},  {0x68, 0x2652},
    {0x69, 0x2653},  {0x6C, 0x25CF},  {0x6D, 0x274D},  {0x6E, 0x25A0},  {0x6F, 0x25A1},
    {0x71, 0x2751},  {0x72, 0x2752},  {0x73, 0x2B27},  {0x74, 0x29EB},  {0x75, 0x25C6},
    {0x76, 0x2756},  {0x77, 0x2B25},  {0x78, 0x2327},  {0x7B, 0x2740},  {0x7C, 0x273F},
    {0x7D, 0x275D},  {0x7E, 0x275E},  {0x80, 0x24EA},  {0x81, 0x2460},  {0x82, 0x2461},
    {0x83, 0x2462},  {0x84, 0x2463},  {0x85, 0x2464},  {0x86, 0x2465},  {0x87, 0x2466},
    {0x88, 0x2467},  {0x89, 0x2468},  {0x8A, 0x2469},  {0x8B, 0x24FF},  {0x8C, 0x2776},
    {0x8D, 0x2777},  {0x8E, 0x2778},  {0x8F, 0x2779},  {0x90, 0x277A},  {0x91, 0x277B},
    {0x92, 0x277C},  {0x93, 0x277D},  {0x94, 0x277E},  {0x95, 0x277F},  {0x9E, 0x00B7},
    {0x9F, 0x2022},  {0xA0, 0x25AA},  {0xA1, 0x25CB},  {0xA4, 0x25C9},  {0xA5, 0x25CE},
    {0xA7, 0x25AA},  {0xA8, 0x25FB},  {0xAA, 0x2726},  {0xAB, 0x2605},  {0xAC, 0x2736},
    {0xAD, 0x2734},  {0xAE, 0x2739},  {0xAF, 0x2735},  {0xB1, 0x2316},  {0xB2, 0x27E1},
    {0xB3, 0x2311},  {0xB5, 0x272A},  {0xB6, 0x2730},  {0xD5, 0x232B},  {0xD6, 0x2326},
    {0xD8, 0x27A2},  {0xDF, 0x2190},  {0xE0, 0x2192},  {0xE1, 0x2191},  {0xE2, 0x2193},
    {0xE8, 0x2794},  {0xEF, 0x21E6},  {0xF0, 0x21E8},  {0xF1, 0x21E7},  {0xF2, 0x21E9},
    {0xFB, 0x2718},  {0xFC, 0x2714},  {0xFD, 0x2612},  {0xFE, 0x2611},
};

// Opened faces stay in the map and are not closed here, so the FT_Face pointers LoadFaces hands
// out stay usable and callers must not free them. The sharing has a price: a pixel size or
// character map set on a face stays set for its next user.
struct FontSystem {
    FT_Library library = nullptr;
    bool fontconfigReady = false;
    std::map<std::pair<std::string, int>, FT_Face> faces;  // file and face index
};

FontSystem& Fonts() {
    static FontSystem system;
    return system;
}

// Each library that failed to start is tried again on the next call. Only FreeType decides the
// result; without fontconfig MatchFamily returns empty paths, so Resolve finds no files.
bool StartFonts() {
    FontSystem& f = Fonts();
    if (!f.fontconfigReady) f.fontconfigReady = FcInit() == FcTrue;
    if (!f.library && FT_Init_FreeType(&f.library) != 0) f.library = nullptr;
    return f.library != nullptr;
}

struct FontFile {
    std::string path;
    // Which face to take from a file that holds several, such as a font collection.
    int index = 0;
};

// fontconfig's best match for one family, and whether it really is that family.
FontFile MatchFamily(const std::string& family, int weight, bool& exact) {
    FontFile result;
    // Set on each path, because callers reuse one variable for many lookups and must not see the
    // answer of the one before.
    exact = false;
    if (!Fonts().fontconfigReady) return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // fontconfig has its own weight scale, so the request's 400 becomes 80 and 700 becomes 200;
    // the clamp keeps the input within the range the conversion takes.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to be done before FcFontMatch: they apply the user's configuration
    // and fill in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome;
    // A match is the nearest installed font, not a font of that name: asking for a missing family
    // still yields some file. That is why the family names are compared below.
    FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
    FcPatternDestroy(pattern);
    if (!match) return result;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the match pattern, so it is copied before the pattern is
        // destroyed.
        result.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
        // A font may carry several family names, for instance one per language; any of them
        // counts, whatever its case.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch;
             ++i)
            if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0)
                exact = true;
    }
    FcPatternDestroy(match);
    return result;
}

// The faces to draw a request from, best first: the named family or its
// stand-ins, at the asked weight and then at normal weight (a bold face may
// lack symbols its regular face has). Never empty while any font exists.
std::vector<FontFile> Resolve(const FontRequest& request) {
    // For "Arial" at weight 700 the list becomes Arial, Liberation Sans, DejaVu Sans and the
    // general DejaVu Sans, and each is looked up at 700 and then at 400.
    std::vector<std::string> families{request.face};
    for (const FaceAlias& alias : kFaceAliases)
        if (strcasecmp(alias.asked, request.face.c_str()) == 0)
            for (const char* standIn : alias.standIns)
                if (standIn) families.push_back(standIn);
    families.push_back("DejaVu Sans");
    std::vector<FontFile> files;
    // The same file turns up repeatedly, when a family is listed twice or when the asked weight is
    // already normal; keeping the first occurrence preserves the ranking.
    auto add = [&files](const FontFile& file) {
        if (file.path.empty()) return;
        for (const FontFile& f : files)
            if (f.path == file.path && f.index == file.index) return;
        files.push_back(file);
    };
    bool exact = false;
    for (const std::string& family : families)
        for (int weight : {request.weight, kFontWeightNormal}) {
            FontFile file = MatchFamily(family, weight, exact);
            // Exact speaks of the family alone. The weight may still be only the closest one that
            // family has.
            if (exact) add(file);
        }
    // Nothing by name: whatever default face fontconfig offers.
    if (files.empty()) add(MatchFamily(request.face, request.weight, exact));
    return files;
}

// Opens the resolved files in their order of preference, taking those already in the cache from
// there. A file FreeType cannot open is left out and not remembered, so a later request tries it
// again. The result can be empty, which callers must check before calling PickGlyph.
std::vector<FT_Face> LoadFaces(const FontRequest& request) {
    std::vector<FT_Face> faces;
    if (!StartFonts()) return faces;
    for (const FontFile& file : Resolve(request)) {
        auto key = std::make_pair(file.path, file.index);
        auto found = Fonts().faces.find(key);
        if (found != Fonts().faces.end()) {
            faces.push_back(found->second);
            continue;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(Fonts().library, file.path.c_str(), file.index, &face) != 0) continue;
        Fonts().faces[key] = face;
        faces.push_back(face);
    }
    // Text would silently be missing: say it once per run.
    static bool told = false;
    if (faces.empty() && !told) {
        told = true;
        ShowMessage("No font was found for \"" + request.face +
                        "\" or any other face: the lesson's text cannot be drawn.",
                    "Error", MessageIcon::Warning);
    }
    return faces;
}

// The face's glyph for a character code of the request's character set.
FT_UInt GlyphFor(FT_Face face, const FontRequest& request, int code) {
    // Codes are single bytes. Anything else gives glyph 0, the sign for "not here" that makes
    // PickGlyph go on to the next face.
    if (code < 0 || code > 255) return 0;
    if (request.symbolCharset) {
        // Symbol fonts keep their characters at 0xF000 plus the code, so 0x4A is looked up as
        // 0xF04A first and as plain 0x4A if that is absent.
        if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) {
            FT_UInt g = FT_Get_Char_Index(face, 0xF000u + static_cast<unsigned>(code));
            if (!g) g = FT_Get_Char_Index(face, static_cast<unsigned>(code));
            // The selected map is a state of the shared face, so the Unicode map is put back
            // before returning.
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
            return g;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        // The face has no symbol map: code 0x4A is translated to U+263A and looked up as Unicode.
        // The table serves any symbol request, whatever face was named; a code it lacks is tried
        // unchanged below.
        for (const SymbolCode& s : kWingdingsToUnicode)
            if (s.code == code) return FT_Get_Char_Index(face, s.unicode);
        return FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // The ANSI code page: its upper half is Latin-1 but for the few
    // characters between 0x80 and 0x9F.
    static constexpr char32_t kAnsiHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    char32_t unicode = static_cast<char32_t>(code);
    // Code 0x80 becomes 0x20AC, while 0xE9 lies outside this range and stays as it is. A zero
    // entry marks a code without a character, such as 0x81, and ends as glyph 0.
    if (code >= 0x80 && code < 0xA0) unicode = kAnsiHigh[code - 0x80];
    return unicode ? FT_Get_Char_Index(face, unicode) : 0;
}

// The first face that has the character; glyph 0 when none has it.
struct GlyphSource {
    FT_Face face;
    FT_UInt glyph;
};
// Chooses per character, so one run of lists may mix glyphs of several faces. The faces must not
// be empty, because the fallback takes the first of them.
GlyphSource PickGlyph(const std::vector<FT_Face>& faces, const FontRequest& request, int code) {
    for (FT_Face face : faces)
        if (FT_UInt glyph = GlyphFor(face, request, code)) return {face, glyph};
    return {faces.front(), 0};
}

// Pixel size of the em square for a request's height (a negative height is
// the em itself, a positive one the whole cell from ascender to descender).
FT_UInt EmPixels(FT_Face face, int height) {
    if (height < 0) return static_cast<FT_UInt>(-height);
    if (height == 0) return 12;
    // FreeType's descender is negative below the baseline, so the difference is the full cell.
    // With ascender 1900, descender -500 and 2048 units per em, a height of 24 gives 24 * 2048 /
    // 2400 = 20.48, rounded to 20 pixels.
    int cell = face->ascender - face->descender;
    if (cell <= 0) return static_cast<FT_UInt>(height);
    return std::max<FT_UInt>(
        1, static_cast<FT_UInt>(std::lround(double(height) * face->units_per_EM / cell)));
}

// Outline walk: contours as closed point loops in em units.
struct Point {
    double x, y;
};
using Contour = std::vector<Point>;

// Receives the callbacks of FT_Outline_Decompose. MoveTo must come first in a contour, since Add
// writes to the last contour and the curves start from the last point added. Close has to run once
// the walk is over, before the contours are filled or walled.
struct Flattener {
    std::vector<Contour> contours;
    double scale = 1.0;        // font units to em
    double tolerance = 0.001;  // em
    Point last{0, 0};

    Point P(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
    void Add(Point p) {
        Contour& c = contours.back();
        // A point on top of the previous one would make an edge without length. Leaving last alone
        // is harmless, as it already lies within 1e-9 of p.
        if (!c.empty() && std::fabs(c.back().x - p.x) < 1e-9 && std::fabs(c.back().y - p.y) < 1e-9)
            return;
        c.push_back(p);
        last = p;
    }
    int Segments(double deviation) const {
        if (deviation <= tolerance) return 1;
        // Cutting a curve into n equal steps divides its distance from the chords by about n
        // squared. With deviation 0.02 and tolerance 0.001 the ratio is 20, its root 4.47, so 5
        // segments; 64 is the limit however fine the tolerance.
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))), 1, 64);
    }

    // The callbacks are static because FreeType takes plain C function pointers; the Flattener
    // travels in user. Returning 0 lets the walk go on, any other value would stop it.
    static int MoveTo(const FT_Vector* to, void* user) {
        auto* f = static_cast<Flattener*>(user);
        f->contours.emplace_back();
        f->Add(f->P(to));
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        auto* f = static_cast<Flattener*>(user);
        f->Add(f->P(to));
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        auto* f = static_cast<Flattener*>(user);
        // The start point is copied before the loop, because Add moves last along with each new
        // point.
        Point a = f->last, b = f->P(control), c = f->P(to);
        // Greatest distance of a quadratic from its chord: |a - 2b + c| / 4.
        double dev = std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y) / 4;
        int n = f->Segments(dev);
        // Starts at 1, since the curve's start is already in the contour; the step i = n has t = 1
        // and lands on the end point.
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, u = 1 - t;
            f->Add({u * u * a.x + 2 * u * t * b.x + t * t * c.x,
                    u * u * a.y + 2 * u * t * b.y + t * t * c.y});
        }
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        auto* f = static_cast<Flattener*>(user);
        Point a = f->last, b = f->P(c1), c = f->P(c2), d = f->P(to);
        // A bound for the cubic's distance from its chord: the second derivative is at most 6
        // times the larger of these second differences, and the distance at most an eighth of
        // that, hence 6 / 8 = 0.75.
        double dev = 0.75 * std::max(std::hypot(a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y),
                                     std::hypot(b.x - 2 * c.x + d.x, b.y - 2 * c.y + d.y));
        int n = f->Segments(dev);
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, u = 1 - t;
            double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
            f->Add({w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x,
                    w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y});
        }
        return 0;
    }

    // FreeType closes a contour by returning to its start, which repeats the first point at the
    // end. SideWalls joins last to first by itself, so the repeat is dropped. Loops left with
    // fewer than 3 points enclose no area and go too, so contours may end up empty.
    void Close() {
        for (Contour& c : contours)
            while (c.size() > 1 && std::fabs(c.front().x - c.back().x) < 1e-9 &&
                   std::fabs(c.front().y - c.back().y) < 1e-9)
                c.pop_back();
        std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
    }
};

#ifndef CALLBACK
#define CALLBACK
#endif
using TessCallback = void(CALLBACK*)();

// Holds the vertices TessCombine creates. The tessellator keeps their addresses until the polygon
// ends, and a deque does not move its elements when more are pushed, as a vector would.
struct TessScratch {
    std::deque<std::array<double, 3>> combined;
};

// The tessellator picks the primitive: triangles, strips or fans. These callbacks issue plain GL
// calls, which land in the display list being compiled at the time.
void CALLBACK TessBegin(GLenum type) {
    glBegin(type);
}
void CALLBACK TessEnd() {
    glEnd();
}
void CALLBACK TessVertex(void* data) {
    glVertex3dv(static_cast<const double*>(data));
}
// Called where contours cross or points merge and a vertex is needed that the outline lacks. The
// user pointer is the scratch given to gluTessBeginPolygon, which only the _DATA form of the
// callback receives.
void CALLBACK TessCombine(double coords[3], void* [4], float[4], void** out, void* user) {
    auto* scratch = static_cast<TessScratch*>(user);
    scratch->combined.push_back({coords[0], coords[1], coords[2]});
    *out = scratch->combined.back().data();
}
void CALLBACK TessError(GLenum) {}

// One face of the glyph at depth z, filled by the tessellator, facing along normalZ.
void FillFace(GLUtesselator* tess, const std::vector<Contour>& contours, double z, double normalZ,
              TessScratch& scratch) {
    // Must outlive gluTessEndPolygon, which is when the stored pointers may still be read; a deque
    // for the same stable addresses as in TessScratch.
    std::deque<std::array<double, 3>> vertices;
    glNormal3d(0, 0, normalZ);
    // Giving the normal spares the tessellator from working out the plane, and makes the triangles
    // of the back face wind the opposite way to those of the front.
    gluTessNormal(tess, 0, 0, normalZ);
    gluTessBeginPolygon(tess, &scratch);
    for (const Contour& contour : contours) {
        gluTessBeginContour(tess);
        for (const Point& p : contour) {
            vertices.push_back({p.x, p.y, z});
            gluTessVertex(tess, vertices.back().data(), vertices.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

// The walls between front and back; outward normals from the outline's orientation.
void SideWalls(const std::vector<Contour>& contours, double depth, bool clockwiseFilled) {
    // The vector (-dy, dx) points to the left of the edge a to b. Clockwise outlines have their
    // ink on the right, so left is outward: a top edge running along +x gets the normal (0, 1).
    // For the other orientation the sign turns it round. Holes run against the outer contour, so
    // the same rule points their normals into the hole.
    double sign = clockwiseFilled ? 1.0 : -1.0;
    glBegin(GL_QUADS);
    for (const Contour& contour : contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const Point& a = contour[i];
            // The modulo joins the last point back to the first, closing the wall.
            const Point& b = contour[(i + 1) % contour.size()];
            double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
            // Guards the division by length below.
            if (length < 1e-12) continue;
            glNormal3d(sign * -dy / length, sign * dx / length, 0);
            if (clockwiseFilled) {
                glVertex3d(a.x, a.y, 0);
                glVertex3d(a.x, a.y, -depth);
                glVertex3d(b.x, b.y, -depth);
                glVertex3d(b.x, b.y, 0);
            } else {
                glVertex3d(a.x, a.y, 0);
                glVertex3d(b.x, b.y, 0);
                glVertex3d(b.x, b.y, -depth);
                glVertex3d(a.x, a.y, -depth);
            }
        }
    }
    glEnd();
}

// Loads a glyph's outline in font units and measures it in em units; null
// when the glyph has no outline (the metrics still hold its advance).
FT_Outline* LoadOutline(FT_Face face, FT_UInt glyph, OutlineGlyphMetrics& m) {
    // Cleared first, so a missing glyph reports zeros rather than what the caller's entry held
    // before.
    m = {};
    // Unscaled loading makes the result independent of any pixel size BuildBitmapFontLists left on
    // the shared face.
    if (!glyph ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
            0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return nullptr;
    double scale = 1.0 / face->units_per_EM;
    FT_Outline& outline = face->glyph->outline;
    // Set before the test for points, so a space still gets its advance: 1024 units in a face of
    // 2048 per em give 0.5.
    m.cellIncX = static_cast<float>(face->glyph->metrics.horiAdvance * scale);
    if (outline.n_points <= 0) return nullptr;
    FT_BBox box;
    // The control box encloses the curves' control points as well, so it can reach past the curve
    // itself.
    FT_Outline_Get_CBox(&outline, &box);
    m.blackBoxX = static_cast<float>((box.xMax - box.xMin) * scale);
    m.blackBoxY = static_cast<float>((box.yMax - box.yMin) * scale);
    m.originX = static_cast<float>(box.xMin * scale);
    m.originY = static_cast<float>(box.yMax * scale);
    // The outline lives in the face's glyph slot and is overwritten by the next glyph loaded from
    // that face, so it has to be used before then.
    return &outline;
}

std::vector<FT_Face> ScalableFaces(const FontRequest& request) {
    std::vector<FT_Face> faces = LoadFaces(request);
    // Bitmap-only faces have no outlines, and a zero em size would be divided by later. Only this
    // copy of the list is filtered, not the cache.
    std::erase_if(faces, [](FT_Face f) { return !FT_IS_SCALABLE(f) || f->units_per_EM == 0; });
    return faces;
}

}  // namespace

bool MeasureOutlineGlyphs(const FontRequest& request, int first, int count,
                          OutlineGlyphMetrics* metrics) {
    std::vector<FT_Face> faces = ScalableFaces(request);
    if (faces.empty() || count <= 0 || !metrics) return false;
    for (int i = 0; i < count; ++i) {
        auto [face, glyph] = PickGlyph(faces, request, first + i);
        LoadOutline(face, glyph, metrics[i]);
    }
    return true;
}

std::string ResolveFontFile(const FontRequest& request) {
    if (!StartFonts()) return {};
    std::vector<FontFile> files = Resolve(request);
    // The best candidate by name and weight; it is not opened here, so this does not tell whether
    // FreeType can load it.
    return files.empty() ? std::string() : files.front().path;
}

bool BuildBitmapFontLists(const FontRequest& request, int first, int count, unsigned listBase) {
    std::vector<FT_Face> faces = LoadFaces(request);
    if (faces.empty() || count <= 0) return false;
    // Every face at the em size of the first, so that stand-in glyphs match it.
    FT_UInt em = EmPixels(faces.front(), request.height);
    for (FT_Face face : faces) FT_Set_Pixel_Sizes(face, 0, em);

    // The unpack settings belong to the caller's GL state; they are saved here and restored after
    // the loop. Alignment 1 matches the tightly packed rows in bits.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    std::vector<GLubyte> bits;
    for (int i = 0; i < count; ++i) {
        auto [face, glyph] = PickGlyph(faces, request, first + i);
        int width = 0, rows = 0, left = 0, top = 0;
        float advance = 0;
        bits.clear();
        // Monochrome rendering gives one bit per pixel with the leftmost pixel in the highest bit,
        // the order glBitmap reads when GL_UNPACK_LSB_FIRST is false.
        if (glyph && FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            // The advance is in 64ths of a pixel: 640 means 10 pixels.
            advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            // A space has an empty bitmap; its sizes stay 0 but the advance is kept, and glBitmap
            // then only moves the raster position.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO && bitmap.width > 0 && bitmap.rows > 0) {
                width = static_cast<int>(bitmap.width);
                rows = static_cast<int>(bitmap.rows);
                left = face->glyph->bitmap_left;
                top = face->glyph->bitmap_top;
                // Rows are rounded up to whole bytes, so a width of 10 takes 2. FreeType's pitch
                // may be larger, hence the copy row by row.
                size_t rowBytes = static_cast<size_t>((width + 7) / 8);
                bits.resize(rowBytes * static_cast<size_t>(rows));
                // The raster draws the bottom row first.
                for (int r = 0; r < rows; ++r) {
                    const unsigned char* source =
                        bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
                    // With a negative pitch the buffer begins with the bottom row, so row r from
                    // the top lies rows - 1 - r steps in.
                    if (bitmap.pitch < 0)
                        source =
                            bitmap.buffer + static_cast<ptrdiff_t>(rows - 1 - r) * -bitmap.pitch;
                    std::memcpy(&bits[rowBytes * static_cast<size_t>(rows - 1 - r)], source,
                                rowBytes);
                }
            }
        }
        glNewList(listBase + static_cast<unsigned>(i), GL_COMPILE);
        // glBitmap subtracts the origin from the raster position, so -left shifts the glyph right
        // by left pixels, and rows - top is the part below the baseline: 12 rows with top 9 leave
        // 3 under it. GL copies the bits while compiling, so the buffer can be reused for the next
        // glyph.
        glBitmap(width, rows, static_cast<float>(-left), static_cast<float>(rows - top), advance, 0,
                 bits.empty() ? nullptr : bits.data());
        glEndList();
    }
    glPopClientAttrib();
    return true;
}

bool BuildOutlineFontLists(const FontRequest& request, int first, int count, unsigned listBase,
                           float deviation, float extrusion, OutlineGlyphMetrics* metrics) {
    std::vector<FT_Face> faces = ScalableFaces(request);
    if (faces.empty() || count <= 0) return false;
    GLUtesselator* tess = gluNewTess();
    if (!tess) return false;
    TessScratch scratch;
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessCallback>(TessBegin));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessCallback>(TessEnd));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessCallback>(TessVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<TessCallback>(TessError));
    // With the nonzero rule overlapping contours of one direction stay filled, while a contour
    // running the other way cuts a hole.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);

    // Zeroed so that its shift and delta leave the points in font units; Flattener::P does the
    // scaling.
    FT_Outline_Funcs walk{};
    walk.move_to = Flattener::MoveTo;
    walk.line_to = Flattener::LineTo;
    walk.conic_to = Flattener::ConicTo;
    walk.cubic_to = Flattener::CubicTo;

    for (int i = 0; i < count; ++i) {
        auto [face, glyph] = PickGlyph(faces, request, first + i);
        double scale = 1.0 / face->units_per_EM;
        OutlineGlyphMetrics m;
        Flattener flat;
        flat.scale = scale;
        // No chord deviation asked for: one design unit of the font.
        flat.tolerance = deviation > 0 ? deviation : scale;
        bool clockwiseFilled = true;
        if (FT_Outline* outline = LoadOutline(face, glyph, m)) {
            // PostScript outlines fill counterclockwise contours, TrueType ones clockwise. An
            // outline of unknown orientation is treated as clockwise.
            clockwiseFilled = FT_Outline_Get_Orientation(outline) != FT_ORIENTATION_POSTSCRIPT;
            FT_Outline_Decompose(outline, &walk, &flat);
            flat.Close();
        }
        // Compiled even when the glyph is missing or blank, so each code in the range has a list
        // to call.
        glNewList(listBase + static_cast<unsigned>(i), GL_COMPILE);
        if (!flat.contours.empty()) {
            FillFace(tess, flat.contours, 0.0, 1.0, scratch);
            // Without depth the front face alone is drawn; a back face in the same plane would
            // coincide with it.
            if (extrusion != 0.0f) {
                FillFace(tess, flat.contours, -extrusion, -1.0, scratch);
                SideWalls(flat.contours, extrusion, clockwiseFilled);
            }
        }
        // Changes the current matrix and does not restore it, so that the next list called starts
        // where this glyph ends; a caller who needs the old position saves the matrix.
        glTranslatef(m.cellIncX, m.cellIncY, 0.0f);
        glEndList();
        // Both faces are finished and the list holds its own copies of the coordinates, so no one
        // points into the scratch any more.
        scratch.combined.clear();
        if (metrics) metrics[i] = m;
    }
    gluDeleteTess(tess);
    return true;
}

}  // namespace platform
