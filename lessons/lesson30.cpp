// Lesson 30: bouncing balls with exact collision times. Ten balls fall into
// a room with three marble pillars and bounce off the floor, the walls, the
// pillars and each other; every collision flashes a spark and can play a
// sound. Each tick's time is used up event by event: all balls move to the
// earliest hit, it is resolved, and the rest of the interval goes on.
#include "lessons/lesson30.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "images/textures.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"

namespace lesson30 {

// The lesson's functions share this one object: Init fills it, StepCollisionScene advances it,
// Draw reads it and Kill gives back its GL objects. It must keep static storage, because the
// constexpr kValues table at the end holds addresses inside it.
State state;

namespace {

using lessons::CollisionVector;
using V = CollisionVector;

struct BallStart {
    V position;
    float r, g, b;
};
// Row i is both the start and the colour of ball i, as Draw looks colours up by the same index as
// positions. The last seven stand in a line, each (75, 0, 50) from the next: about 90 between
// centres, well over the 40 at which two drawn spheres touch.
const BallStart kBalls[kBallCount] = {
    {{199, 180, 10}, 1, 0, 0},
    {{0, 150, 100}, 1, 1, 1},
    {{-100, 180, -100}, 1, 1, 0},
    {{-275, 300, -350}, 0, 1, 1},
    {{-200, 300, -300}, 0, 1, 0},
    {{-125, 300, -250}, 0, 0, 1},
    {{-50, 300, -200}, 0.65f, 0.2f, 0.3f},
    {{25, 300, -150}, 1, 0, 1},
    {{100, 300, -100}, 0, 0.7f, 0.4f},
    {{175, 300, -50}, 1, 0, 0},
};

void PlayCollisionSound() {
    if (!state.soundOn) return;
    lessons::FindDataDirectory();
    platform::PlaySound("Data/Explode.wav", platform::SoundMode::Async);
}

// Built anew for each step. StepCollisionScene copies nothing back afterwards, so the balls'
// movement reaches Draw through the arrays in state that these fields refer to.
lessons::BallScene Scene() {
    lessons::BallScene scene;
    scene.planes = state.planes;
    scene.cylinders = state.cylinders;
    scene.positions = state.ballPositions;
    scene.oldPositions = state.ballOldPositions;
    scene.velocities = state.ballVelocities;
    scene.count = state.ballCount;
    scene.explosions = state.explosions;
    // Passed as a callback, so soundOn is tested at the moment of a contact and not when the scene
    // is put together.
    scene.pairContactFound = PlayCollisionSound;
    return scene;
}

// The four pictures, as plain RGB rows. A missing or unreadable file fails init.
bool LoadTextures() {
    // The order fixes the indices used when drawing: 0 for the pillars, 1 for the sparks, 2 for
    // the floor and 3 for the walls.
    static const char* const kFiles[4] = {"data/marble.bmp", "data/spark.bmp", "data/boden.bmp",
                                          "data/wand.bmp"};
    images::Bmp24Image pictures[4];
    // All four are read before any texture name is generated, so a failure returns with no new GL
    // objects left behind.
    for (int i = 0; i < 4; ++i)
        if (!images::LoadBmp24(kFiles[i], pictures[i])) return false;
    glGenTextures(2, &state.textures[0]);
    glGenTextures(2, &state.textures[2]);
    // Rows are unpadded: read them byte-aligned whatever the width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 4; ++i) {
        glBindTexture(GL_TEXTURE_2D, state.textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Needed even for plain filtering: GL's default minifying filter expects mipmaps, and with
        // only level 0 uploaded the texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, GLsizei(pictures[i].width), GLsizei(pictures[i].height),
                     0, GL_RGB, GL_UNSIGNED_BYTE, pictures[i].data.data());
    }
    // 4 is GL's default; putting it back keeps later uploads elsewhere from inheriting the byte
    // alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

struct Corner {
    float s, t, x, y, z;
};
// Four side walls, four corners each, with no ceiling. They stand at 320 while the collision
// planes stand at 300: a ball's centre stops 20 short, which is the drawn radius, so its surface
// meets the wall. The floor is offset likewise.
constexpr Corner kWalls[] = {
    {1, 0, 320, 320, 320},   {1, 1, 320, -320, 320},  {0, 1, -320, -320, 320},
    {0, 0, -320, 320, 320},  {1, 0, -320, 320, -320}, {1, 1, -320, -320, -320},
    {0, 1, 320, -320, -320}, {0, 0, 320, 320, -320},  {1, 0, 320, 320, -320},
    {1, 1, 320, -320, -320}, {0, 1, 320, -320, 320},  {0, 0, 320, 320, 320},
    {1, 0, -320, 320, 320},  {1, 1, -320, -320, 320}, {0, 1, -320, -320, -320},
    {0, 0, -320, 320, -320},
};
constexpr Corner kFloor[] = {{1, 0, -320, -320, 320},
                             {1, 1, 320, -320, 320},
                             {0, 1, 320, -320, -320},
                             {0, 0, -320, -320, -320}};

// count is in corners, not quads, and should be a multiple of four, since GL_QUADS drops an
// incomplete last group.
void Quads(const Corner* corners, int count) {
    glBegin(GL_QUADS);
    for (int i = 0; i < count; ++i) {
        glTexCoord2f(corners[i].s, corners[i].t);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
}

void DrawRoom() {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, state.textures[3]);
    // Texture colours are multiplied by the current colour under GL's default mode, so without
    // white the walls would take the tint of the last ball drawn.
    glColor3f(1, 1, 1);
    Quads(kWalls, 16);
    glBindTexture(GL_TEXTURE_2D, state.textures[2]);
    Quads(kFloor, 4);
}

// Relies on DrawRoom having enabled texturing. The radii are 20 less than those of the collision
// cylinders, 60 against 80 and 30 against 50, again the ball's radius.
void DrawPillars() {
    glBindTexture(GL_TEXTURE_2D, state.textures[0]);
    glColor3f(0.5f, 0.5f, 0.5f);
    glPushMatrix();
    // gluCylinder grows along +z from the origin. The quarter turn stands it upright, and the
    // shift of -500 centres its 1000 length on the room's middle.
    glRotatef(90, 1, 0, 0);
    glTranslatef(0, 0, -500);
    gluCylinder(state.quadric, 60, 60, 1000, 20, 2);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(200, -300, -500);
    gluCylinder(state.quadric, 60, 60, 1000, 20, 2);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(-200, 0, 0);
    // Turning +z by 135 degrees about x gives (0, -0.707, -0.707), the same line as the slanted
    // axis in ResetCollisionScene. Change the two together.
    glRotatef(135, 1, 0, 0);
    glTranslatef(0, 0, -500);
    gluCylinder(state.quadric, 30, 30, 1000, 20, 2);
    glPopMatrix();
}

void Faster() {
    state.stepTime += 0.1;
}
void Slower() {
    state.stepTime -= 0.1;
}
// Moves along z only, 10 a press. The following view takes its eye from ball 0, so there the
// change shows only once following is off.
void Closer() {
    state.cameraPosition = lessons::add(state.cameraPosition, V(0, 0, -10));
}
void Farther() {
    state.cameraPosition = lessons::subtract(state.cameraPosition, V(0, 0, -10));
}
void TurnRight() {
    state.cameraAngle -= 10.0f;
}
void TurnLeft() {
    state.cameraAngle += 10.0f;
}
void ToggleSound() {
    state.soundOn = !state.soundOn;
}
void ToggleFollow() {
    state.followBall = !state.followBall;
}

constexpr int kF2 = 113, kF3 = 114;
constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Add, Faster},
    {platform::vk::Subtract, Slower},
    {platform::vk::Up, Closer},
    {platform::vk::Down, Farther},
    {platform::vk::Right, TurnRight},
    {platform::vk::Left, TurnLeft},
    {kF3, ToggleSound},
    {kF2, ToggleFollow},
};
// Derived from kKeys, so a key added to that table is also reported by HandledKeys.
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

// Restores the room, balls and sparks but leaves step time, gravity, camera and sound setting
// alone, so those survive another Init.
void ResetCollisionScene() {
    // Each plane is a point and a unit normal facing into the room; the top stays open.
    state.planes[0] = {V(0, -300, 0), V(0, 1, 0)};
    state.planes[1] = {V(300, 0, 0), V(-1, 0, 0)};
    state.planes[2] = {V(-300, 0, 0), V(1, 0, 0)};
    state.planes[3] = {V(0, 0, 300), V(0, 0, -1)};
    state.planes[4] = {V(0, 0, -300), V(0, 0, 1)};
    V slanted(0, 1, 1);
    // (0, 1, 1) has length 1.414; scaled to unit length it matches the other two axes.
    lessons::normalize(slanted);
    state.cylinders[0] = {V(0, 0, 0), V(0, 1, 0), 80};
    state.cylinders[1] = {V(200, -300, 0), V(0, 0, 1), 80};
    state.cylinders[2] = {V(-200, 0, 0), slanted, 50};
    state.ballCount = kBallCount;
    for (int i = 0; i < kBallCount; ++i) {
        state.ballPositions[i] = kBalls[i].position;
        state.ballOldPositions[i] = kBalls[i].position;
        state.ballVelocities[i] = V(0.5, -0.1, 0.5);
    }
    for (lessons::Explosion& e : state.explosions) {
        e.alpha = 0.0f;
        e.scale = 1.0f;
    }
    // A full-screen toggle runs init again without kill: never keep two quadrics.
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = gluNewQuadric();
    // Without this the quadric emits no texture coordinates and the marble would not spread over
    // the pillars.
    gluQuadricTexture(state.quadric, GL_TRUE);
}

lessons::StepReport StepCollisionScene() {
    if (!state.followBall) {
        state.cameraAngle += 0.1f;
        // Wraps only upwards, and only while not following: 370 after a key press becomes 0 at the
        // next step, whereas negative angles climb back by 0.1 a step.
        if (state.cameraAngle > 360.0f) state.cameraAngle = 0.0f;
    }
    lessons::BallScene scene = Scene();
    return lessons::StepBallScene(scene, state.stepTime, state.gravityStep);
}

int Init() {
    lessons::ClaimLessonId("30");
    lessons::FindDataDirectory();
    ResetCollisionScene();
    lessons::SetPerspective(50.0f, 10.0f, 1700.0f);

    lessons::SetUpBallSceneState();
    glEnable(GL_TEXTURE_2D);

    // A missing picture fails init like any other lesson; the host goes on.
    if (!LoadTextures()) return 0;
    state.explosionList = lessons::BuildExplosionList();
    return 1;
}

int Draw() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (state.followBall) {
        const V& p = state.ballPositions[0];
        const V& v = state.ballVelocities[0];
        // The eye keeps a fixed offset from the first ball and looks one velocity vector ahead of
        // it.
        gluLookAt(p.x + 250, p.y + 250, p.z, p.x + v.x, p.y + v.y, p.z + v.z, 0, 1, 0);
    } else {
        const V& e = state.cameraPosition;
        const V& d = state.cameraDirection;
        gluLookAt(e.x, e.y, e.z, e.x + d.x, e.y + d.y, e.z + d.z, 0, 1, 0);
    }
    // Applied after the view, so it turns the whole scene about the vertical axis through the
    // origin.
    glRotatef(state.cameraAngle, 0, 1, 0);

    for (int i = 0; i < state.ballCount; ++i) {
        glColor3f(kBalls[i].r, kBalls[i].g, kBalls[i].b);
        const V& p = state.ballPositions[i];
        glPushMatrix();
        glTranslated(p.x, p.y, p.z);
        gluSphere(state.quadric, 20, 20, 20);
        glPopMatrix();
    }
    DrawRoom();
    DrawPillars();
    lessons::DrawExplosions(state.explosions, state.textures[1], state.explosionList);
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

// The argument is ignored: a tick advances the simulation by stepTime, however much real time has
// passed.
void Tick(int) {
    StepCollisionScene();
}

void Kill() {
    // GL skips names that are 0, so this also works when Init stopped before making its textures.
    // Clearing the names below lets Kill run twice without deleting anything again.
    glDeleteTextures(4, state.textures);
    glDeleteLists(state.explosionList, 1);
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = nullptr;
    state.explosionList = 0;
    for (GLuint& t : state.textures) t = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// These entries need no callback, unlike a value that feeds a compiled list, because the next step
// or Draw reads state afresh.
constexpr lessons::LessonValue kValues[] = {
    {"stepTime", &state.stepTime, Number, 0.1, 3, "simulated time a tick, the balls' speed (+, -)"},
    {"soundOn", &state.soundOn, Flag, 0, 1, "a sound at each explosion (F3)"},
    {"followBall", &state.followBall, Flag, 0, 1, "the camera rides with the first ball (F2)"},
    {"cameraAngle", &state.cameraAngle, Number, -360, 360,
     "the camera's turn, degrees (Left, Right)"},
    {"cameraPosition.z", &state.cameraPosition.z, Number, 300, 1500,
     "the camera's distance (Up, Down)"},
    {"gravityStep.y", &state.gravityStep.y, Number, -0.5, 0.5, "gravity added to each ball a step"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson30
