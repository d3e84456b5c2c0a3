// Lesson 37: cel shading. Lighting is off; each vertex normal, turned with
// the model, is dotted with the light direction and the result picks a
// texel of a small grey ramp with nearest filtering, so the shade falls in
// flat bands. The back faces drawn again as wide black lines give the
// cartoon outline.
#include "lessons/lesson37.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"

namespace lesson37 {

// Draws a triangle model in two passes over one depth buffer: ShadedPass fills the faces with ramp
// bands, then OutlinePass adds lines that rely on the depths just written. Init must read the ramp
// before building its texture, then loads the triangles into state.model, which both passes walk
// vertex by vertex. Keys and Tick change settings and the angle in state, and the next Draw picks
// them up. Kill releases the texture and the triangles but leaves the settings.
State state;

namespace {

constexpr const char* kModelFile = "Data/model.txt";
constexpr const char* kRampFile = "Data/shader.txt";
constexpr size_t kLongestRampLine = 254;
// The lesson's model is under half a megabyte; refuse anything far larger
// unread (about 116,000 triangles, each drawn twice a frame).
constexpr long kMaxModelFileBytes = long(8) << 20;

// The rotation part of a column-order model-view matrix applied to n.
void TransformNormal(const GLfloat m[16], const float n[3], float out[3]) {
    // The translation, m[12] to m[14], is left out: a normal turns with the model but must not
    // shift with it.
    out[0] = m[0] * n[0] + m[4] * n[1] + m[8] * n[2];
    out[1] = m[1] * n[0] + m[5] * n[1] + m[9] * n[2];
    out[2] = m[2] * n[0] + m[6] * n[1] + m[10] * n[2];
}

void NormalizeOrKeep(float v[3]) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
}

// shadeRamp must be filled first. Nearest filtering both ways keeps the bands hard, and the
// minifying filter has to be set in any case because GL's default needs mipmaps, which are not
// supplied.
void MakeRampTexture() {
    if (state.rampTexture) glDeleteTextures(1, &state.rampTexture);
    glGenTextures(1, &state.rampTexture);
    glBindTexture(GL_TEXTURE_1D, state.rampTexture);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB, kRampSize, 0, GL_RGB, GL_FLOAT, state.shadeRamp);
}

void ShadedPass(const GLfloat m[16]) {
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, state.rampTexture);
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    for (const CelTriangle& triangle : state.model) {
        for (const CelVertex& v : triangle.vertices) {
            float n[3];
            TransformNormal(m, v.normal, n);
            // The file's normals need not have length 1, and the dot product below is a cosine
            // only for unit vectors. lightDirection is not turned by m, so the light stays put
            // relative to the viewer.
            NormalizeOrKeep(n);
            const float* l = state.lightDirection;
            // A vertex turned away from the light takes the darkest band.
            const float shade = std::max(0.0f, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
            // GL interpolates the coordinate across the face, so a band edge can cut through a
            // triangle. A shade of 0.7 gives 0.7 * 32 = 22.4, texel 22 of the ramp.
            glTexCoord1f(shade);
            glVertex3fv(v.position);
        }
    }
    glEnd();
    glDisable(GL_TEXTURE_1D);
}

void OutlinePass() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_BACK, GL_LINE);
    // A width below one is refused by GL and would keep the previous one.
    glLineWidth(std::max(1.0f, state.outlineWidth));
    // Only back faces are left, drawn as lines. Where they share a silhouette edge with a filled
    // face the depths can be equal, which GL_LEQUAL lets through; lines behind nearer faces stay
    // hidden.
    glCullFace(GL_FRONT);
    glDepthFunc(GL_LEQUAL);
    glColor3fv(state.outlineColour);
    glBegin(GL_TRIANGLES);
    for (const CelTriangle& triangle : state.model)
        for (const CelVertex& v : triangle.vertices) glVertex3fv(v.position);
    glEnd();
    // Draw does not set these states again, so they are put back here; with front faces still
    // culled, the next ShadedPass would lose the visible side.
    glDepthFunc(GL_LESS);
    glCullFace(GL_BACK);
    glPolygonMode(GL_BACK, GL_FILL);
    glDisable(GL_BLEND);
}

constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Space, [] { state.rotating = !state.rotating; }},
    {platform::vk::Up, [] { state.outlineWidth += 1.0f; }},
    {platform::vk::Down, [] { state.outlineWidth -= 1.0f; }},
    {'1', [] { state.drawOutline = !state.drawOutline; }},
    {'2', [] { state.smoothOutline = !state.smoothOutline; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

ModelRead ReadCelModel(const std::string& path, std::vector<CelTriangle>& model,
                       std::string* reason) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return ModelRead::Missing;
    // Cleared only once the file is open: for Missing, the caller's model and reason stay
    // untouched.
    model.clear();
    const long size = platform::FileSize(file);
    unsigned char head[4];
    ModelRead result = ModelRead::Malformed;
    std::string why;
    if (size > kMaxModelFileBytes) {
        why = "it is larger than the " + std::to_string(kMaxModelFileBytes >> 20) +
              " MB a model may take";
    } else if (size < 4 || std::fread(head, 1, 4, file) != 4) {
        why = "it is too short to hold a polygon count";
    } else {
        // The count is stored lowest byte first and put together by shifts, so the host's byte
        // order does not matter: 02 01 00 00 gives 258.
        const int32_t count = int32_t(uint32_t(head[0]) | uint32_t(head[1]) << 8 |
                                      uint32_t(head[2]) << 16 | uint32_t(head[3]) << 24);
        // The sum is 64-bit, since 72 times a large count overflows 32 bits. Two polygons need 4 +
        // 144 = 148 bytes. Bytes past the last record are accepted, and a count of 0 loads an
        // empty model.
        const long long needed = 4 + 72LL * count;
        if (count < 0 || needed > size) {
            why = "it declares " + std::to_string(count) + " polygons but holds " +
                  std::to_string((size - 4) / 72);
        } else {
            model.resize(size_t(count));
            if (std::fread(model.data(), sizeof(CelTriangle), model.size(), file) != model.size()) {
                model.clear();
                why = "it could not be read";
            } else {
                result = ModelRead::Loaded;
            }
        }
    }
    std::fclose(file);
    if (reason) *reason = why;
    return result;
}

bool ReadShadeRamp(const std::string& path, float ramp[kRampSize][3]) {
    std::FILE* file = platform::OpenFile(path, "r");
    if (!file) return false;
    // Zeroed only after the open succeeds, so a failed open leaves the old ramp. A line that holds
    // no number becomes 0 through strtod.
    std::memset(ramp, 0, sizeof(float) * kRampSize * 3);
    std::string line;
    for (int i = 0; i < kRampSize && platform::ReadTextLine(file, line, kLongestRampLine); ++i) {
        const float v = float(std::strtod(line.c_str(), nullptr));
        ramp[i][0] = ramp[i][1] = ramp[i][2] = v;
    }
    std::fclose(file);
    return true;
}

int Init() {
    lessons::ClaimLessonId("37");
    lessons::FindDataDirectory();
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glClearColor(0.7f, 0.7f, 0.7f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glEnable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // A ramp that cannot be opened ends Init with 0, while a missing or malformed model still
    // gives 1 and leaves Draw to run with the triangles it has, perhaps none.
    if (!ReadShadeRamp(kRampFile, state.shadeRamp)) {
        platform::ShowMessage(std::string("Cannot open the shade ramp ") + kRampFile, "Error",
                              platform::MessageIcon::Warning);
        return 0;
    }
    MakeRampTexture();
    state.lightDirection[0] = 0;
    state.lightDirection[1] = 0;
    state.lightDirection[2] = 1;
    NormalizeOrKeep(state.lightDirection);
    std::vector<CelTriangle> model;
    std::string reason;
    switch (ReadCelModel(kModelFile, model, &reason)) {
        case ModelRead::Loaded:
            state.model = std::move(model);
            break;
        case ModelRead::Missing:  // the model stays as it was
            break;
        case ModelRead::Malformed:
            state.model.clear();
            platform::ShowMessage(std::string(kModelFile) + " is not a model file: " + reason,
                                  "Error", platform::MessageIcon::Warning);
            break;
    }
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (state.smoothOutline) {
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glEnable(GL_LINE_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
    }
    glTranslatef(0, 0, -2);
    glRotatef(state.modelAngle, 0, 1, 0);
    GLfloat m[16];
    // Read after the translation and rotation, so that ShadedPass turns the normals by the same
    // angle as GL turns the vertices.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    ShadedPass(m);
    if (state.drawOutline) OutlinePass();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int milliseconds) {
    // Ten milliseconds a degree, so a full turn takes 3600 ms.
    if (state.rotating) state.modelAngle += float(milliseconds) / 10.0f;
}

void Kill() {
    if (state.rampTexture) glDeleteTextures(1, &state.rampTexture);
    state.rampTexture = 0;
    // The triangles go; nothing keeps pointing at them.
    std::vector<CelTriangle>().swap(state.model);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"rotating", &state.rotating, Flag, 0, 1, "the model turns (Space)"},
    {"drawOutline", &state.drawOutline, Flag, 0, 1, "the black outline (1)"},
    {"smoothOutline", &state.smoothOutline, Flag, 0, 1, "the outline smoothed (2)"},
    {"outlineWidth", &state.outlineWidth, Number, 1, 20, "the outline's width, pixels (Up, Down)"},
    {"modelAngle", &state.modelAngle, Number, 0, 360, "the model's turn, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson37
