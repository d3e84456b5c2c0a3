/*
 * Reads the current GL state back through glGet-style queries and turns it into report lines of
 * section, label and text, plus a small picture of the bound 2D texture. ReadState drives it all:
 * it appends the lines in a fixed order and calls Texture and Matrix to add theirs to the same
 * report. Small helpers each query one value and format it, with enum values named from the
 * generated table. A GL context must be current on the calling thread, outside glBegin/glEnd,
 * where these queries are errors. The pixel pack settings changed for the texture read are put
 * back afterwards.
 */
#include "platform/gl_trace/state_report.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "platform/gl_trace/gl_trace_table.h"

namespace gltrace {

// The binary search needs kAllEnums sorted by ascending value. Where several names share a value,
// the first in the table is returned; a value not in the table comes back as hex, so 6699 gives
// 0x1A2B.
std::string EnumValueName(uint32_t value) {
    const EnumName* end = kAllEnums + kAllEnumCount;
    const EnumName* it = std::lower_bound(
        kAllEnums, end, value, [](const EnumName& e, uint32_t v) { return e.value < v; });
    if (it != end && it->value == value) return it->name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", value);
    return buf;
}

namespace {

std::string Numbers(const float* v, int n) {
    std::string out;
    char buf[32];
    for (int i = 0; i < n; ++i) {
        // Comparing with 0 also catches negative zero, which would otherwise print as "-0". Four
        // significant digits are kept: 1.23456 becomes 1.235.
        std::snprintf(buf, sizeof buf, "%.4g", v[i] == 0 ? 0.0 : static_cast<double>(v[i]));
        if (i) out += ", ";
        out += buf;
    }
    return out;
}

std::string IntValue(GLenum pname) {
    GLint v = 0;
    glGetIntegerv(pname, &v);
    return std::to_string(v);
}
std::string EnumValue(GLenum pname) {
    GLint v = 0;
    glGetIntegerv(pname, &v);
    return EnumValueName(static_cast<uint32_t>(v));
}
std::string FloatValues(GLenum pname, int n) {
    // GL writes as many floats as pname has, whatever n says, so the array has room for a full
    // matrix. n only picks how many are printed and must not exceed 16.
    float v[16] = {};
    glGetFloatv(pname, v);
    return Numbers(v, n);
}
std::string OnOff(GLboolean b) {
    return b ? "on" : "off";
}

void Matrix(StateReport& r, const char* section, GLenum pname) {
    float m[16];
    glGetFloatv(pname, m);
    for (int row = 0; row < 4; ++row) {
        // GL stores matrices column by column, so a row takes every fourth element. Row 1 is m[0],
        // m[4], m[8], m[12], which puts a translation's x last in that row.
        const float v[4] = {m[row], m[4 + row], m[8 + row], m[12 + row]};
        r.lines.push_back({section, "row " + std::to_string(row + 1), Numbers(v, 4)});
    }
}

// The order here is the order of the "Enabled" lines. Each entry must be valid for glIsEnabled.
constexpr GLenum kCapabilities[] = {
    GL_DEPTH_TEST,   GL_LIGHTING,       GL_TEXTURE_2D,    GL_TEXTURE_1D,   GL_BLEND,
    GL_ALPHA_TEST,   GL_STENCIL_TEST,   GL_CULL_FACE,     GL_FOG,          GL_COLOR_MATERIAL,
    GL_NORMALIZE,    GL_TEXTURE_GEN_S,  GL_TEXTURE_GEN_T, GL_SCISSOR_TEST, GL_LINE_SMOOTH,
    GL_POINT_SMOOTH, GL_POLYGON_SMOOTH, GL_CLIP_PLANE0,   GL_LIGHT0,       GL_LIGHT1,
    GL_LIGHT2,       GL_LIGHT3,         GL_LIGHT4,        GL_LIGHT5,       GL_LIGHT6,
    GL_LIGHT7,
};

void Texture(StateReport& r) {
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    r.lines.push_back({"Texture", "bound 2D", std::to_string(name)});
    // Texture 0 means no named texture is bound, so neither details nor a thumbnail are added.
    if (!name) return;
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    r.lines.push_back({"Texture", "size", std::to_string(w) + " x " + std::to_string(h)});
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
    r.lines.push_back({"Texture", "min filter", EnumValueName(static_cast<uint32_t>(v))});
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &v);
    r.lines.push_back({"Texture", "mag filter", EnumValueName(static_cast<uint32_t>(v))});
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &v);
    // The S name is kept as text because the next query overwrites v.
    std::string wrap = EnumValueName(static_cast<uint32_t>(v));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &v);
    r.lines.push_back(
        {"Texture", "wrap S, T", wrap + ", " + EnumValueName(static_cast<uint32_t>(v))});
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
    r.lines.push_back({"Texture", "env mode", EnumValueName(static_cast<uint32_t>(v))});
    // Without a level 0 image the size is 0 and there is nothing to read. The upper bound, 4096 x
    // 4096 texels, keeps the copy within 64 MiB; the product is taken in 64 bits so it can't
    // overflow int.
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > 4096 * 4096) return;
    std::vector<uint8_t> whole(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The buffer holds exactly w * h * 4 bytes, so GL must pack rows tightly from its start. A row
    // length or skip left set by the lesson could make glGetTexImage write past the end. RGBA rows
    // are multiples of 4 bytes, so alignment 4 adds no padding.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
    glPopClientAttrib();
    const int size = StateReport::kThumbnailSize;
    // The longer side is capped at the thumbnail size and the shorter one scaled to keep the
    // proportions; smaller textures are not enlarged. The max keeps a very thin texture from
    // rounding down to zero pixels.
    const int tw = w >= h ? std::min(w, size) : std::max(1, std::min(h, size) * w / h);
    const int th = h >= w ? std::min(h, size) : std::max(1, std::min(w, size) * h / w);
    r.thumbnailWidth = tw;
    r.thumbnailHeight = th;
    r.thumbnail.resize(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
    // Texture rows run bottom-up; the picture's top-down.
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            // Nearest sampling with integer division: x stays below tw, so sx stays below w.
            const size_t sx =
                static_cast<size_t>(x) * static_cast<size_t>(w) / static_cast<size_t>(tw);
            // With h = 8 and th = 4, picture row 0 reads texture row 6 and picture row 3 reads
            // texture row 0.
            const size_t sy =
                static_cast<size_t>(th - 1 - y) * static_cast<size_t>(h) / static_cast<size_t>(th);
            const uint8_t* from = &whole[(sy * static_cast<size_t>(w) + sx) * 4];
            std::copy(from, from + 4,
                      &r.thumbnail[(static_cast<size_t>(y) * static_cast<size_t>(tw) +
                                    static_cast<size_t>(x)) *
                                   4]);
        }
}

}  // namespace

StateReport ReadState() {
    StateReport r;
    r.lines.push_back({"Current", "colour", FloatValues(GL_CURRENT_COLOR, 4)});
    r.lines.push_back({"Current", "normal", FloatValues(GL_CURRENT_NORMAL, 3)});
    r.lines.push_back({"Current", "texcoord", FloatValues(GL_CURRENT_TEXTURE_COORDS, 4)});
    Texture(r);
    // Each matrix is queried by its own name, so the current matrix mode need not change.
    Matrix(r, "Modelview", GL_MODELVIEW_MATRIX);
    Matrix(r, "Projection", GL_PROJECTION_MATRIX);
    Matrix(r, "Texture matrix", GL_TEXTURE_MATRIX);
    r.lines.push_back({"Matrix mode", "mode", EnumValue(GL_MATRIX_MODE)});
    for (GLenum cap : kCapabilities)
        r.lines.push_back({"Enabled", EnumValueName(cap), OnOff(glIsEnabled(cap))});
    r.lines.push_back(
        {"Blend", "function", EnumValue(GL_BLEND_SRC) + ", " + EnumValue(GL_BLEND_DST)});
    r.lines.push_back({"Depth", "function", EnumValue(GL_DEPTH_FUNC)});
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    r.lines.push_back({"Depth", "write", OnOff(mask)});
    r.lines.push_back({"Alpha", "function",
                       EnumValue(GL_ALPHA_TEST_FUNC) + ", " + FloatValues(GL_ALPHA_TEST_REF, 1)});
    r.lines.push_back({"Stencil", "function",
                       EnumValue(GL_STENCIL_FUNC) + ", ref " + IntValue(GL_STENCIL_REF) +
                           ", mask " + IntValue(GL_STENCIL_VALUE_MASK)});
    r.lines.push_back({"Stencil", "fail, zfail, zpass",
                       EnumValue(GL_STENCIL_FAIL) + ", " + EnumValue(GL_STENCIL_PASS_DEPTH_FAIL) +
                           ", " + EnumValue(GL_STENCIL_PASS_DEPTH_PASS)});
    r.lines.push_back({"Faces", "shade, cull, front",
                       EnumValue(GL_SHADE_MODEL) + ", " + EnumValue(GL_CULL_FACE_MODE) + ", " +
                           EnumValue(GL_FRONT_FACE)});
    r.lines.push_back({"Lights", "model ambient", FloatValues(GL_LIGHT_MODEL_AMBIENT, 4)});
    for (int i = 0; i < 8; ++i) {
        // GL defines GL_LIGHTi as GL_LIGHT0 + i. A light is listed when its own switch is on, even
        // if GL_LIGHTING is off.
        const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
        if (!glIsEnabled(light)) continue;
        const std::string n = "light " + std::to_string(i) + " ";
        float v[4];
        // GL returns the position in eye coordinates, already transformed by the modelview matrix
        // in force when it was set, so it can differ from what the lesson passed.
        glGetLightfv(light, GL_POSITION, v);
        r.lines.push_back({"Lights", n + "position", Numbers(v, 4)});
        glGetLightfv(light, GL_AMBIENT, v);
        r.lines.push_back({"Lights", n + "ambient", Numbers(v, 4)});
        glGetLightfv(light, GL_DIFFUSE, v);
        r.lines.push_back({"Lights", n + "diffuse", Numbers(v, 4)});
        glGetLightfv(light, GL_SPECULAR, v);
        r.lines.push_back({"Lights", n + "specular", Numbers(v, 4)});
    }
    r.lines.push_back({"Fog", "mode", EnumValue(GL_FOG_MODE)});
    r.lines.push_back({"Fog", "density, start, end",
                       FloatValues(GL_FOG_DENSITY, 1) + ", " + FloatValues(GL_FOG_START, 1) + ", " +
                           FloatValues(GL_FOG_END, 1)});
    r.lines.push_back({"Fog", "colour", FloatValues(GL_FOG_COLOR, 4)});
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    r.lines.push_back({"View", "viewport",
                       std::to_string(box[0]) + ", " + std::to_string(box[1]) + ", " +
                           std::to_string(box[2]) + " x " + std::to_string(box[3])});
    glGetIntegerv(GL_SCISSOR_BOX, box);
    r.lines.push_back({"View", "scissor",
                       std::to_string(box[0]) + ", " + std::to_string(box[1]) + ", " +
                           std::to_string(box[2]) + " x " + std::to_string(box[3])});
    return r;
}

}  // namespace gltrace
