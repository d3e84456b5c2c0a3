// Lesson 28: a Bezier patch. Sixteen control points shape a curved surface;
// it is evaluated row by row into textured triangle strips, compiled into a
// display list that is rebuilt whenever the number of subdivisions changes.
// The red net shows the control points.
#include "lessons/lesson28.h"

#include <GL/gl.h>

#include <vector>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson28 {

State state;

Point operator+(const Point& a, const Point& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point operator*(const Point& p, double factor) {
    return {p.x * factor, p.y * factor, p.z * factor};
}

Point CurvePoint(const Point (&p)[4], float u) {
    const float v = 1.0f - u;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * v) + p[2] * (3 * u * v * v) +
           p[3] * (v * v * v);
}

namespace {

constexpr Point kControlPoints[4][4] = {
    {{-0.75, -0.75, -0.5}, {-0.25, -0.75, 0}, {0.25, -0.75, 0}, {0.75, -0.75, -0.5}},
    {{-0.75, -0.25, -0.75}, {-0.25, -0.25, 0.5}, {0.25, -0.25, 0.5}, {0.75, -0.25, -0.75}},
    {{-0.75, 0.25, 0}, {-0.25, 0.25, -0.5}, {0.25, 0.25, -0.5}, {0.75, 0.25, 0}},
    {{-0.75, 0.75, -0.5}, {-0.25, 0.75, -1}, {0.25, 0.75, -1}, {0.75, 0.75, -0.5}},
};

void Vertex(const Point& p) {
    glVertex3d(p.x, p.y, p.z);
}

// Compiles the surface at n subdivisions into a new list and drops the old one.
void BuildPatchList(Patch& patch, int n) {
    const GLuint list = glGenLists(1);
    if (patch.list) glDeleteLists(patch.list, 1);
    Point column3[4];
    for (int i = 0; i < 4; ++i) column3[i] = patch.control[i][3];
    std::vector<Point> last(size_t(n) + 1);
    for (int v = 0; v <= n; ++v) last[size_t(v)] = CurvePoint(column3, float(v) / float(n));

    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, patch.texture);
    for (int u = 1; u <= n; ++u) {
        const float py = float(u) / float(n), pyOld = float(u - 1) / float(n);
        Point temp[4];
        for (int i = 0; i < 4; ++i) temp[i] = CurvePoint(patch.control[i], py);
        glBegin(GL_TRIANGLE_STRIP);
        for (int v = 0; v <= n; ++v) {
            const float px = float(v) / float(n);
            glTexCoord2f(pyOld, px);
            Vertex(last[size_t(v)]);
            last[size_t(v)] = CurvePoint(temp, px);
            glTexCoord2f(py, px);
            Vertex(last[size_t(v)]);
        }
        glEnd();
    }
    glEndList();
    patch.list = list;
}

void DrawControlNet(const Patch& patch) {
    glDisable(GL_TEXTURE_2D);
    glColor3f(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) {
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < 4; ++j) Vertex(patch.control[i][j]);
        glEnd();
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < 4; ++j) Vertex(patch.control[j][i]);
        glEnd();
    }
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
}

namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {vk::Up,
     [] {
         state.subdivisions += 1;
         BuildPatchList(state.patch, state.subdivisions);
     }},
    {vk::Down,
     [] {
         if (state.subdivisions < 2) return;
         state.subdivisions -= 1;
         BuildPatchList(state.patch, state.subdivisions);
     }},
    {vk::Right, [] { state.turn += 0.8f; }},
    {vk::Left, [] { state.turn -= 0.8f; }},
    {vk::Space, [] { state.showNet = !state.showNet; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

int Init() {
    lessons::ClaimLessonId("28");
    lessons::FindDataDirectory();
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    glClearColor(0.05f, 0.05f, 0.05f, 0.5f);
    Patch& patch = state.patch;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) patch.control[i][j] = kControlPoints[i][j];
    // The old context took its list and texture with it.
    patch.list = patch.texture = 0;
    const lessons::TextureFilter linear[] = {lessons::kLinearFilter};
    // Without its picture the patch is drawn white.
    lessons::LoadLessonTextures("./data/Tavo.bmp", linear, &patch.texture);
    BuildPatchList(patch, state.subdivisions);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -4.0f);
    glRotatef(-75.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(state.turn, 0.0f, 0.0f, 1.0f);
    glCallList(state.patch.list);
    if (state.showNet) DrawControlNet(state.patch);
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Kill() {
    lessons::DeleteLessonTextures(&state.patch.texture, 1);
    // The list goes too, so nothing of the lesson outlives it.
    if (state.patch.list) glDeleteLists(state.patch.list, 1);
    state.patch.list = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"subdivisions",
     &state.subdivisions,
     Integer,
     1,
     30,
     "steps across the patch (Up, Down)",
     {},
     [] { BuildPatchList(state.patch, state.subdivisions); }},
    {"showNet", &state.showNet, Flag, 0, 1, "the control net drawn over the patch (Space)"},
    {"turn", &state.turn, Number, -360, 360, "the patch's turn, degrees (Left, Right)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson28
