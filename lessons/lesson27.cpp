// Lesson 27: shadow volumes. A small object read from a text file casts a
// real-time shadow on the walls of a room and on a ball. The edges between
// triangles that face the light and triangles that do not are stretched away
// from the light; the front and back faces of that volume are counted in the
// stencil buffer, and the screen is darkened where the count is not zero.
#include "lessons/lesson27.h"

#include <string>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"

namespace lesson27 {

// Keeps one shadow-casting object, a light, a ball and a quadric in a shared state that the keys
// and the value table change directly. Init loads the object and prepares its edge and plane data
// once. In each frame Draw renders ball, room and object first, because their depths decide where
// the shadow volume is counted. It also carries the light into the object's space, where
// CastShadow finds the silhouette, fills the stencil buffer and darkens the marked pixels. The
// light's marker comes last, so the shadow does not dim it.
State state;

namespace {

namespace vk = platform::vk;

constexpr const char* kObjectFile = "Data/Object2.txt";
// A valid object file is a few kilobytes; refuse anything far larger unread.
constexpr size_t kMaxObjectFileBytes = size_t(1) << 20;
// A multiplier on the offset from the light, not a fixed length. With the light at x = 3 and an
// edge point at x = 1, the far point lies at 1 + (1 - 3) * 100 = -199.
constexpr float kExtrude = 100.0f;

const GLfloat kLightAmbient[] = {0.2f, 0.2f, 0.2f, 1.0f};
const GLfloat kLightDiffuse[] = {0.6f, 0.6f, 0.6f, 1.0f};
const GLfloat kLightSpecular[] = {-0.2f, -0.2f, -0.2f, 1.0f};
const GLfloat kMaterialAmbient[] = {0.4f, 0.4f, 0.4f, 1.0f};
const GLfloat kMaterialDiffuse[] = {0.2f, 0.6f, 0.9f, 1.0f};
const GLfloat kMaterialSpecular[] = {0.0f, 0.0f, 0.0f, 1.0f};
const GLfloat kMaterialShininess[] = {0.0f};

// Shows a message and returns false when the file cannot be read or parsed, which makes Init fail.
// The derived data is computed only from an object that parsed.
bool ReadObject() {
    std::string text;
    switch (platform::ReadWholeFile(kObjectFile, kMaxObjectFileBytes, text)) {
        case platform::ReadResult::Ok:
            break;
        case platform::ReadResult::Missing:
            platform::ShowMessage(std::string("No File exist:\n") + kObjectFile +
                                      "\nin Directory:\n" +
                                      platform::TruncateUtf8(platform::CurrentDirectory(), 260),
                                  "No File:", platform::MessageIcon::Information);
            return false;
        // Any result other than Ok or Missing ends here, so text is parsed only after a complete
        // read.
        default:
            platform::ShowMessage(std::string("Cannot read the shadow object:\n") + kObjectFile,
                                  "Error", platform::MessageIcon::Error);
            return false;
    }
    std::string reason;
    if (!lessons::ParseShadowObject(text, state.object, &reason)) {
        platform::ShowMessage(
            std::string("The shadow object ") + kObjectFile + " is refused:\n" + reason, "Error",
            platform::MessageIcon::Error);
        return false;
    }
    // Edge neighbours and planes stay valid while the object turns, because the light is moved
    // into the object's space instead. That is why one pass per load is enough.
    lessons::SetConnectivity(state.object);
    lessons::CalculatePlanes(state.object);
    return true;
}

struct Corner {
    float x, y, z;
};
struct Face {
    Corner normal;
    Corner v[4];
};
// The normals point into the room, and the corners run counter-clockwise as seen from inside. Both
// must stay so: back-face culling is on, and a wall wound the other way would vanish.
constexpr Face kRoom[] = {
    {{0, 1, 0}, {{-10, -10, -20}, {-10, -10, 20}, {10, -10, 20}, {10, -10, -20}}},
    {{0, -1, 0}, {{-10, 10, 20}, {-10, 10, -20}, {10, 10, -20}, {10, 10, 20}}},
    {{0, 0, 1}, {{-10, 10, -20}, {-10, -10, -20}, {10, -10, -20}, {10, 10, -20}}},
    {{0, 0, -1}, {{10, 10, 20}, {10, -10, 20}, {-10, -10, 20}, {-10, 10, 20}}},
    {{1, 0, 0}, {{-10, 10, 20}, {-10, -10, 20}, {-10, -10, -20}, {-10, 10, -20}}},
    {{-1, 0, 0}, {{10, 10, -20}, {10, -10, -20}, {10, -10, 20}, {10, 10, 20}}},
};

void DrawRoom() {
    glBegin(GL_QUADS);
    for (const Face& f : kRoom) {
        glNormal3f(f.normal.x, f.normal.y, f.normal.z);
        for (const Corner& c : f.v) glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
}

void DrawObject() {
    const lessons::ShadowObject& o = state.object;
    glBegin(GL_TRIANGLES);
    for (unsigned i = 0; i < o.planeCount; ++i) {
        const lessons::ShadowTriangle& t = o.triangles[i];
        for (int k = 0; k < 3; ++k) {
            glNormal3f(t.normals[k].x, t.normals[k].y, t.normals[k].z);
            // The stored index is used as it stands, so it has to count from 0 within the points
            // array.
            const lessons::ShadowPoint& p = o.points[t.p[k]];
            glVertex3f(p.x, p.y, p.z);
        }
    }
    glEnd();
}

// Turns each silhouette edge into a quad reaching away from the light w. MarkLitTriangles must
// have run with the same w first, since the silhouette depends on which triangles are lit. The
// order of s and t sets the quad's winding, and with it whether the quad counts as a front or a
// back face.
void DrawSilhouetteVolume(const float w[4]) {
    lessons::ForEachSilhouetteEdge(
        state.object, [w](const lessons::ShadowPoint& s, const lessons::ShadowPoint& t) {
            glBegin(GL_TRIANGLE_STRIP);
            glVertex3f(s.x, s.y, s.z);
            glVertex3f(s.x + (s.x - w[0]) * kExtrude, s.y + (s.y - w[1]) * kExtrude,
                       s.z + (s.z - w[2]) * kExtrude);
            glVertex3f(t.x, t.y, t.z);
            glVertex3f(t.x + (t.x - w[0]) * kExtrude, t.y + (t.y - w[1]) * kExtrude,
                       t.z + (t.z - w[2]) * kExtrude);
            glEnd();
        });
}

// Darkens every pixel whose stencil count is not zero. The quad is drawn in
// clip space over the whole view, so no near plane can clip it.
void DarkenShadowedPixels() {
    // Blending black at 0.4 leaves 60 percent of the colour: a channel at 0.5 drops to 0.3.
    glColor4f(0.0f, 0.0f, 0.0f, 0.4f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glStencilFunc(GL_NOTEQUAL, 0, 0xFFFFFFFFu);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Otherwise scene surfaces nearer than the quad's depth would reject it and stay bright.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(-1, 1, 0);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(1, -1, 0);
    glEnd();
    // Both stacks have to end as they began: Draw goes on to place the light's marker with the
    // object's modelview.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Expects the light in the object's space, the object's modelview loaded, and the scene already in
// the depth buffer.
void CastShadow(const float w[4]) {
    lessons::MarkLitTriangles(state.object, w);
    glDisable(GL_LIGHTING);
    // The volume is tested against the scene's depths but must not write its own, or its faces
    // would hide one another and spoil the count.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFFu);

    // Front faces of the volume count up, back faces count down.
    glFrontFace(GL_CCW);
    // Only fragments that pass the depth test count. A surface inside the volume lies behind its
    // front face but before its back face, so it ends at 1 and is darkened; a surface beyond both
    // gets 1 - 1 = 0 and stays bright.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    DrawSilhouetteVolume(w);
    // Culling still drops back faces, so reversing the winding rule lets the other side through.
    // This pass must come second: GL_DECR stops at 0, and counting down first would lose those
    // steps and leave a false shadow.
    glFrontFace(GL_CW);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    DrawSilhouetteVolume(w);

    // The darkening quad is wound counter-clockwise, so it would be culled if the reversed rule
    // were still in force.
    glFrontFace(GL_CCW);
    // Colour writes have to return before the darkening, which would otherwise leave no trace.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    DarkenShadowedPixels();

    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    glDisable(GL_STENCIL_TEST);
    glShadeModel(GL_SMOOTH);
}

// M v with M the current modelview matrix (column-major).
void TransformByModelview(const float v[4], float out[4]) {
    // Reads back whatever modelview is loaded at the moment of the call. The output must be a
    // different array from the input, because each row reads all of v again. The last column holds
    // the translation, so v[3] = 1 applies it and 0 would leave it out.
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 4; ++i)
        out[i] = m[i] * v[0] + m[4 + i] * v[1] + m[8 + i] * v[2] + m[12 + i] * v[3];
}

void Advance() {
    state.xAngle += state.xSpeed;
    state.yAngle += state.ySpeed;
}

// The first sixteen keys: only the first one held acts.
struct Nudge {
    int key;
    // Gives the address of the field to change, so one loop can serve keys that act on different
    // fields.
    float* (*value)();
    float delta;
};
// The order is the priority: with Left and L both held, the spin speed changes and the light stays
// put.
constexpr Nudge kExclusiveKeys[] = {
    {vk::Left, [] { return &state.ySpeed; }, -0.1f},
    {vk::Right, [] { return &state.ySpeed; }, 0.1f},
    {vk::Up, [] { return &state.xSpeed; }, -0.1f},
    {vk::Down, [] { return &state.xSpeed; }, 0.1f},
    {'L', [] { return &state.lightPosition[0]; }, 0.05f},
    {'J', [] { return &state.lightPosition[0]; }, -0.05f},
    {'I', [] { return &state.lightPosition[1]; }, 0.05f},
    {'K', [] { return &state.lightPosition[1]; }, -0.05f},
    {'O', [] { return &state.lightPosition[2]; }, 0.05f},
    {'U', [] { return &state.lightPosition[2]; }, -0.05f},
    {vk::Numpad0 + 6, [] { return &state.objectPosition[0]; }, 0.05f},
    {vk::Numpad0 + 4, [] { return &state.objectPosition[0]; }, -0.05f},
    {vk::Numpad0 + 8, [] { return &state.objectPosition[1]; }, 0.05f},
    {vk::Numpad0 + 5, [] { return &state.objectPosition[1]; }, -0.05f},
    {vk::Numpad0 + 9, [] { return &state.objectPosition[2]; }, 0.05f},
    {vk::Numpad0 + 7, [] { return &state.objectPosition[2]; }, -0.05f},
};
// The ball's keys: each acts whenever it is held.
constexpr Nudge kBallKeys[] = {
    {'D', [] { return &state.ballPosition[0]; }, 0.05f},
    {'A', [] { return &state.ballPosition[0]; }, -0.05f},
    {'W', [] { return &state.ballPosition[1]; }, 0.05f},
    {'S', [] { return &state.ballPosition[1]; }, -0.05f},
    {'E', [] { return &state.ballPosition[2]; }, 0.05f},
    {'Q', [] { return &state.ballPosition[2]; }, -0.05f},
};
constexpr auto kHandledKeys =
    lessons::JoinKeyCodes(lessons::KeyCodes(kExclusiveKeys), lessons::KeyCodes(kBallKeys));

}  // namespace

// Undoes the object's placement for the light: w = R * light + R * (-position), with R the inverse
// rotation. With both angles 0, a light at (0, 5, -4) and an object at (2, -2, -5) give (-2, 7,
// 1). The caller's modelview is restored on return.
void LightInObjectSpace(float w[4]) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Draw shifts both light and object by the same -20, which cancels out, so it is left out
    // here.
    glLoadIdentity();
    // The inverse of Draw's x-then-y rotation, with signs and order reversed; a change to either
    // must be matched in the other.
    glRotatef(-state.yAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(-state.xAngle, 1.0f, 0.0f, 0.0f);
    TransformByModelview(state.lightPosition, w);
    glTranslatef(-state.objectPosition[0], -state.objectPosition[1], -state.objectPosition[2]);
    const float origin[4] = {0, 0, 0, 1};
    float o[4];
    // Sending the origin through the matrix yields the rotated negative object position, the
    // second half of the sum.
    TransformByModelview(origin, o);
    w[0] += o[0];
    w[1] += o[1];
    w[2] += o[2];
    glPopMatrix();
}

int Init() {
    lessons::ClaimLessonId("27");
    lessons::FindDataDirectory();
    lessons::SetPerspective(45.0f, 0.1f, 100.0f);
    // Returns before a quadric is made, so a failed Init has not prepared anything for Draw.
    if (!ReadObject()) return 0;

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    // Shadow counting starts from 0, the value that means not in shadow.
    glClearStencil(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    glLightfv(GL_LIGHT1, GL_POSITION, state.lightPosition);
    glLightfv(GL_LIGHT1, GL_AMBIENT, kLightAmbient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, kLightDiffuse);
    glLightfv(GL_LIGHT1, GL_SPECULAR, kLightSpecular);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);

    glMaterialfv(GL_FRONT, GL_AMBIENT, kMaterialAmbient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, kMaterialDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, kMaterialSpecular);
    glMaterialfv(GL_FRONT, GL_SHININESS, kMaterialShininess);

    glCullFace(GL_BACK);
    // CastShadow relies on culling to tell the front faces of the volume from the back faces.
    glEnable(GL_CULL_FACE);
    glClearColor(0.1f, 1.0f, 0.5f, 1.0f);

    // A full-screen toggle runs init again without kill: keep one quadric.
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = gluNewQuadric();
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    gluQuadricTexture(state.quadric, GL_FALSE);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -20.0f);
    // OpenGL transforms the position by the modelview in force at this call, so it belongs after
    // the scene's shift and before the ball's own.
    glLightfv(GL_LIGHT1, GL_POSITION, state.lightPosition);
    glTranslatef(state.ballPosition[0], state.ballPosition[1], state.ballPosition[2]);
    gluSphere(state.quadric, 1.5, 32, 16);

    float w[4];
    LightInObjectSpace(w);

    glColor4f(0.7f, 0.4f, 0.0f, 1.0f);
    // Drops the ball's offset, so that room and object are placed from the scene's origin.
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -20.0f);
    DrawRoom();
    glTranslatef(state.objectPosition[0], state.objectPosition[1], state.objectPosition[2]);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    DrawObject();
    // Needs the object's matrix still loaded, and comes after the ball, room and object so that
    // each can receive the shadow.
    CastShadow(w);

    // The light's marker, unlit and not hiding anything behind it.
    glColor4f(0.7f, 0.4f, 0.0f, 1.0f);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    // The object's matrix is still in force, so the light's position in object space lands back at
    // its place in the room.
    glTranslatef(w[0], w[1], w[2]);
    gluSphere(state.quadric, 0.2, 16, 8);
    glEnable(GL_LIGHTING);
    // glClear obeys the depth mask; left off, the next frame would begin with this frame's depths.
    glDepthMask(GL_TRUE);

    if (lessons::AnimationPlaying()) Advance();
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

// Keys act on every call while held, so nothing is cleared.
int Keys() {
    // Becomes true once a key has acted; the result is then 1, otherwise 0.
    bool any = false;
    for (const Nudge& n : kExclusiveKeys) {
        if (!lessons::KeyIsDown(n.key)) continue;
        *n.value() += n.delta;
        any = true;
        // Ends only the exclusive group; the ball's keys below are still tried, and several of
        // them can act in one call.
        break;
    }
    for (const Nudge& n : kBallKeys) {
        if (!lessons::KeyIsDown(n.key)) continue;
        *n.value() += n.delta;
        any = true;
    }
    return any ? 1 : 0;
}

// Turns the object one step even when animation is not playing, unlike the step at the end of
// Draw.
void Tick(int) {
    Advance();
}

void Kill() {
    if (state.quadric) gluDeleteQuadric(state.quadric);
    // A null pointer tells a later Init or Kill that there is no quadric left to delete.
    state.quadric = nullptr;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// Rows point straight at fields that are read again in each frame, so no apply function is needed.
// The ball has no rows here.
constexpr lessons::LessonValue kValues[] = {
    {"xSpeed", &state.xSpeed, Number, -5, 5,
     "the object's turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -5, 5,
     "the object's turn about y, degrees a frame (Left, Right)"},
    {"lightPosition[0]", &state.lightPosition[0], Number, -10, 10, "the light, across (J, L)"},
    {"lightPosition[1]", &state.lightPosition[1], Number, -10, 10, "the light, up (I, K)"},
    {"lightPosition[2]", &state.lightPosition[2], Number, -10, 10, "the light, near (U, O)"},
    {"objectPosition[0]", &state.objectPosition[0], Number, -6, 6,
     "the object, across (Numpad 4, 6)"},
    {"objectPosition[1]", &state.objectPosition[1], Number, -6, 6, "the object, up (Numpad 5, 8)"},
    {"objectPosition[2]", &state.objectPosition[2], Number, -12, 0,
     "the object, near (Numpad 7, 9)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson27
