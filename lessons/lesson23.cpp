// Lesson 23: sphere mapping. OpenGL makes texture coordinates from each
// vertex's normal as a mirrored ball would reflect them, so a photograph of
// the surroundings seems mirrored in the cube, cylinder, sphere or cone that
// turns in front of the same scene.
#include "lessons/lesson23.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/spinning_crate.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson23 {

// Draws a spinning shape and a textured backdrop from one shared state object, which the key
// handlers, the value table and the drawing code all use directly. Init has to succeed before
// Draw, since it fills both texture sets, creates the quadric and picks the sphere-map mode. Draw
// renders the shape with generated or ordinary texture coordinates, then the backdrop with its own
// coordinates, and finally steps the angles if animation is on. Kill releases the textures and the
// quadric.
State state;

namespace {

void Advance() {
    lessons::AdvanceSpin(state);
}

// The flag alone changes nothing on screen: this passes it to OpenGL, so it has to run after each
// change, as Init, the L key and the table's lighting row do.
void ApplyLighting() {
    lessons::SetCapability(GL_LIGHTING, state.lighting);
}

// Draws at the current matrix with the bound texture. The cylinder and cone cases shift the matrix
// and do not restore it, so the caller has to push and pop around the call.
void DrawShape() {
    GLUquadric* q = state.quadric;
    switch (state.shape) {
        case 0: {
            using lessons::CubeSide;
            constexpr CubeSide kAll[] = {CubeSide::Front,  CubeSide::Back,  CubeSide::Top,
                                         CubeSide::Bottom, CubeSide::Right, CubeSide::Left};
            lessons::DrawTexturedCubeSides(kAll, 0.5f);
            break;
        }
        case 1:
            // gluCylinder builds from z = 0 up to z = 3; moving back by half the length makes it
            // span -1.5 to 1.5 and turn about its middle.
            glTranslatef(0.0f, 0.0f, -1.5f);
            gluCylinder(q, 1.0, 1.0, 3.0, 32, 32);
            break;
        case 2:
            gluSphere(q, 1.3, 32, 32);
            break;
        // Shape 3, and any value without a case of its own, becomes a cone: a cylinder whose far
        // radius is 0.
        default:
            glTranslatef(0.0f, 0.0f, -1.5f);
            gluCylinder(q, 1.0, 0.0, 3.0, 32, 32);
            break;
    }
}

void Background() {
    glPushMatrix();
    // Adds to the shift by state.z that Draw has already made. The corners at z = 10 end up 14
    // units behind the shape's centre, so at the starting z of -10 the picture is 24 units from
    // the eye and moves along with the shape.
    glTranslatef(0.0f, 0.0f, -24.0f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(0, 0);
    glVertex3f(-13.3f, -10.0f, 10.0f);
    glTexCoord2f(1, 0);
    glVertex3f(13.3f, -10.0f, 10.0f);
    glTexCoord2f(1, 1);
    glVertex3f(13.3f, 10.0f, 10.0f);
    glTexCoord2f(0, 1);
    glVertex3f(-13.3f, 10.0f, 10.0f);
    glEnd();
    glPopMatrix();
}

using platform::vk::Key;
namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {Key('E'), [] { state.environment = !state.environment; }},
    {Key('L'),
     [] {
         state.lighting = !state.lighting;
         ApplyLighting();
     }},
    {Key('X'), [] { state.xSpeed = state.ySpeed = 0; }},
};
// After the movement keys of the spinning shape.
constexpr lessons::KeyAction kLastKeys[] = {
    {Key('F'), [] { state.filter = (state.filter + 1) % 3; }},
    {vk::Space, [] { state.shape = (state.shape + 1) % 4; }},
};
// Built from the same tables that Keys walks, so a key added to a table is reported here too.
constexpr auto kHandledKeys = lessons::JoinKeyCodes(
    lessons::KeyCodes(kKeys), lessons::kSpinKeyCodes, lessons::KeyCodes(kLastKeys));

}  // namespace

int Init() {
    lessons::ClaimLessonId("23");
    lessons::FindDataDirectory();
    // Each filter index gets a pair, so F always shows the scene textured.
    const lessons::TextureFilter filters[] = {lessons::kLinearFilter, lessons::kNearestFilter,
                                              lessons::kMipmapFilter};
    if (lessons::LoadLessonTextures("Data/BG.bmp", filters, state.backgrounds) !=
        lessons::TextureLoad::Loaded)
        return 0;
    if (lessons::LoadLessonTextures("Data/Reflect.bmp", filters, state.reflections) !=
        lessons::TextureLoad::Loaded) {
        // The backgrounds have already loaded, so they are released before Init reports failure
        // with 0.
        lessons::DeleteLessonTextures(state.backgrounds, 3);
        return 0;
    }
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    lessons::SetUpCubeLight();
    ApplyLighting();
    // A full-screen toggle runs init again without kill: keep the one quadric.
    if (!state.quadric) state.quadric = gluNewQuadric();
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    // These coordinates place the picture on the quadric when environment mapping is switched off.
    gluQuadricTexture(state.quadric, GL_TRUE);
    // Only chooses how coordinates would be generated; Draw switches generation on and off in each
    // frame.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, state.z);
    if (state.environment) {
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    }
    // Keeps the index inside the three-entry texture arrays, whatever was stored in it: 4 becomes
    // 1.
    state.filter %= 3;
    glBindTexture(GL_TEXTURE_2D, state.reflections[state.filter]);
    // Keeps the rotation, and any shift made by DrawShape, from reaching the backdrop.
    glPushMatrix();
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    DrawShape();
    glPopMatrix();
    // Must be off before the backdrop, or its picture would be placed by its normal instead of its
    // own coordinates. Disabling is harmless when environment was false.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glBindTexture(GL_TEXTURE_2D, state.backgrounds[state.filter]);
    Background();
    if (lessons::AnimationPlaying()) Advance();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

// The || stops at the first group that reports a handled key, so later groups are not tried in
// that call.
int Keys() {
    // E and L, then the shape's movement keys, then F and Space.
    return lessons::HandleKeys(kKeys) || lessons::HandleSpinKeys(state) ||
           lessons::HandleKeys(kLastKeys);
}

// Steps the spin without asking whether animation is playing, and ignores its argument.
void Tick(int) {
    Advance();
}

void Kill() {
    lessons::DeleteLessonTextures(state.backgrounds, 3);
    lessons::DeleteLessonTextures(state.reflections, 3);
    if (state.quadric) gluDeleteQuadric(state.quadric);
    // Init creates a quadric only when this is null, so it must be cleared once the old one is
    // deleted.
    state.quadric = nullptr;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// Indexed by state.shape, so the order must follow the cases in DrawShape.
constexpr const char* kShapeNames[] = {"cube", "cylinder", "sphere", "cone"};
constexpr const char* kFilterNames[] = {"linear", "nearest", "mipmapped"};
// Only lighting needs an apply function, because its value is also held by OpenGL; the other
// fields are read afresh while drawing or stepping.
constexpr lessons::LessonValue kValues[] = {
    {"environment", &state.environment, Flag, 0, 1, "sphere-mapped reflection on the shape (E)"},
    {"lighting", &state.lighting, Flag, 0, 1, "the light on or off (L)", {}, ApplyLighting},
    {"shape", &state.shape, Choice, 0, 3, "the shape drawn (Space)", kShapeNames},
    {"filter", &state.filter, Choice, 0, 2, "texture filter (F)", kFilterNames},
    {"xSpeed", &state.xSpeed, Number, -2, 2, "turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -2, 2, "turn about y, degrees a frame (Left, Right)"},
    {"z", &state.z, Number, -30, -3, "distance into the screen (Page Up, Page Down)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson23
