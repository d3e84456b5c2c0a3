// Lesson 26: a ball over a shiny floor, mirrored in it. The stencil buffer
// marks the floor so the upside-down copy shows only there, a clip plane
// cuts it at the floor, and the floor is blended over it before the real
// ball, textured and sphere-mapped, is drawn above.
#include "lessons/lesson26.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson26 {

State state;

namespace {

constexpr const char* kFiles[3] = {"Data/EnvWall.bmp", "Data/Ball.bmp", "Data/EnvRoll.bmp"};
constexpr GLfloat kLightAmbient[] = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr GLfloat kLightDiffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kLightPosition[] = {4.0f, 4.0f, 6.0f, 1.0f};
// The view looks down on the floor: from just above it the mirror image
// would fall beyond the floor's edge, and the stencil would hide it all.
constexpr float kViewTilt = 45.0f;
// Keeps what lies below y = 0: the mirrored ball, not what pokes up through the floor.
constexpr GLdouble kFloorClip[] = {0.0, -1.0, 0.0, 0.0};

void DrawFloor() {
    glBindTexture(GL_TEXTURE_2D, state.textures[0]);
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-2, 0, 2);
    glTexCoord2f(0, 0);
    glVertex3f(-2, 0, -2);
    glTexCoord2f(1, 0);
    glVertex3f(2, 0, -2);
    glTexCoord2f(1, 1);
    glVertex3f(2, 0, 2);
    glEnd();
}

void DrawBall() {
    glTranslatef(0, state.height, 0);
    glRotatef(state.xAngle, 1, 0, 0);
    glRotatef(state.yAngle, 0, 1, 0);
    glColor3f(1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, state.textures[1]);
    gluSphere(state.quadric, 0.35, 32, 16);
    // The environment added on top, from a sphere map.
    glBindTexture(GL_TEXTURE_2D, state.textures[2]);
    glColor4f(1, 1, 1, 0.4f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    gluSphere(state.quadric, 0.35, 32, 16);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_BLEND);
}

void Advance() {
    state.xAngle += state.xSpeed;
    state.yAngle += state.ySpeed;
}

constexpr lessons::KeyAction kKeys[] = {
    {'A', [] { state.zoom += 0.05f; }},
    {'Z', [] { state.zoom -= 0.05f; }},
    {platform::vk::Prior, [] { state.height -= 0.03f; }},
    {platform::vk::Next, [] { state.height += 0.03f; }},
    {platform::vk::Up, [] { state.xSpeed -= 0.08f; }},
    {platform::vk::Down, [] { state.xSpeed += 0.08f; }},
    {platform::vk::Right, [] { state.ySpeed += 0.08f; }},
    {platform::vk::Left, [] { state.ySpeed -= 0.08f; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

void PlaceScene() {
    glTranslatef(0, -0.6f, state.zoom);
    glRotatef(kViewTilt, 1, 0, 0);
}

int Init() {
    lessons::ClaimLessonId("26");
    lessons::FindDataDirectory();
    // A full-screen toggle runs init again without kill.
    lessons::DeleteLessonTextures(state.textures, 3);
    glGenTextures(3, state.textures);
    for (int i = 0; i < 3; ++i)
        if (!lessons::LoadBitmapTexture(kFiles[i], state.textures[i], GL_LINEAR, GL_LINEAR)) {
            lessons::DeleteLessonTextures(state.textures, 3);
            return 0;
        }
    glShadeModel(GL_SMOOTH);
    glClearColor(0.2f, 0.5f, 1.0f, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = gluNewQuadric();
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    gluQuadricTexture(state.quadric, GL_TRUE);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glLoadIdentity();
    PlaceScene();

    // Mark the floor's pixels in the stencil buffer, drawing nothing.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDisable(GL_DEPTH_TEST);
    DrawFloor();
    glEnable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // The mirror image, only where the floor is and only below its plane.
    glStencilFunc(GL_EQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_CLIP_PLANE0);
    glClipPlane(GL_CLIP_PLANE0, kFloorClip);
    glPushMatrix();
    glScalef(1, -1, 1);
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);  // mirrored with it
    DrawBall();
    glPopMatrix();
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_STENCIL_TEST);

    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
    // The floor, 80 percent opaque, over its reflection.
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 0.8f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawFloor();
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);

    glPushMatrix();
    DrawBall();
    glPopMatrix();
    if (lessons::AnimationPlaying()) Advance();
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int) {
    Advance();
}

void Kill() {
    lessons::DeleteLessonTextures(state.textures, 3);
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = nullptr;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"zoom", &state.zoom, Number, -20, -3, "distance of the scene (A, Z)"},
    {"height", &state.height, Number, 0.5, 5,
     "the ball's height above the floor (Page Up, Page Down)"},
    {"xSpeed", &state.xSpeed, Number, -5, 5, "turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -5, 5, "turn about y, degrees a frame (Left, Right)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson26
