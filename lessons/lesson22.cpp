// Lesson 22: emboss bump mapping. A grey height map and its negative, the
// second shifted a little towards the light, give each face of the lit cube a
// relief; the base picture is then multiplied over it. Two texture units with
// combine modes do the relief in one pass, otherwise it takes three.
#include "lessons/lesson22.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <initializer_list>

#include "lessons/common/extension_probe.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/spinning_crate.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/gl_trace/traced_entry.h"
#include "platform/input/keys.h"
#include "platform/window/window.h"

namespace lesson22 {

// Draws the cube along one of three paths that Draw picks each frame: plain, relief in one pass,
// or relief in three. Init first probes the extensions, then loads the textures, and its findings
// limit which path can be chosen. Both relief paths get a light vector from LightInObjectSpace,
// which also places the cube, and share EmbossBatch for the shifted coordinates and DrawBasePass
// for the picture. The paths pass OpenGL state on to each other, above all the active unit,
// blending and the depth function, so each one sets or restores what the next step needs. The
// angles advance only after the cube is drawn, so light and cube agree within a frame.
State state;

namespace {

// The longest shift in texture coordinates, since it scales a unit vector: about two texels on a
// picture 256 wide.
constexpr float kEmbossStrength = 0.008f;
constexpr GLfloat kLightPosition[4] = {0.0f, 0.0f, 2.0f, 1.0f};

// Fetched by hand; their calls are recorded as GL 1.3's own for the frame inspector.
gltrace::Entry<PFNGLMULTITEXCOORD2FARBPROC, gltrace::kId_glMultiTexCoord2f> multiTexCoord2f;
// Both entries are filled by CheckMultitexture, and only when the extensions are present, so
// callers test them before use.
gltrace::Entry<PFNGLACTIVETEXTUREARBPROC, gltrace::kId_glActiveTexture> activeTexture;

// Both extensions, and the entry points the one-pass path calls.
bool CheckMultitexture() {
    if (!lessons::IsExtensionSupported("GL_ARB_multitexture") ||
        !lessons::IsExtensionSupported("GL_EXT_texture_env_combine")) {
        state.multitexture = false;
        return false;
    }
    // Starts at 1 so that a query that writes nothing leaves the one-pass path closed.
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    state.textureUnits = units;
    multiTexCoord2f = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(
        platform::GetGlProcAddress("glMultiTexCoord2fARB"));
    activeTexture = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(
        platform::GetGlProcAddress("glActiveTextureARB"));
    // The one-pass path calls both functions, so a single missing one rules it out.
    if (!multiTexCoord2f || !activeTexture) {
        state.multitexture = false;
        return false;
    }
    return true;
}

bool LoadTextures() {
    using lessons::TextureLoad;
    const lessons::PixelOptions rgb8{GL_RGB8, false}, inverted{GL_RGB8, true};
    const char* caption = "LoadGLTextures_12\n";
    if (lessons::LoadLessonTextures("Data/Base.bmp", lessons::kFilterSet, state.base, caption,
                                    rgb8) != TextureLoad::Loaded)
        return false;
    // The relief goes up at half strength, so that its negative adds up to mid grey.
    glPixelTransferf(GL_RED_SCALE, 0.5f);
    glPixelTransferf(GL_GREEN_SCALE, 0.5f);
    glPixelTransferf(GL_BLUE_SCALE, 0.5f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, grey);
    // A height of 0.8 is stored as 0.4 and its negative as 0.1, which add up to 0.5. If the
    // shifted negative reads a neighbouring height of 0.6 instead, it gives 0.2 and the sum rises
    // to 0.6: a slope shows up lighter or darker than the grey of flat parts.
    bool ok = lessons::LoadLessonTextures("Data/Bump.bmp", lessons::kFilterSet, state.bump, caption,
                                          rgb8) == TextureLoad::Loaded &&
              lessons::LoadLessonTextures("Data/Bump.bmp", lessons::kFilterSet, state.invertedBump,
                                          caption, inverted) == TextureLoad::Loaded;
    // Transfer scales are global and would darken every later upload, so they go back to 1 before
    // the result is tested, on failure too.
    glPixelTransferf(GL_RED_SCALE, 1.0f);
    glPixelTransferf(GL_GREEN_SCALE, 1.0f);
    glPixelTransferf(GL_BLUE_SCALE, 1.0f);
    if (!ok) return false;
    const lessons::TextureFilter linear[] = {lessons::kLinearFilter};
    // The logos are blended by their alpha, so they need a format that keeps it.
    const lessons::PixelOptions rgba8{GL_RGBA8, false};
    return lessons::LoadLessonTextures("Data/OpenGL.bmp", linear, &state.logo, caption, rgba8) ==
               TextureLoad::Loaded &&
           lessons::LoadLessonTextures("Data/multi_on.bmp", linear, &state.multiLogo, caption,
                                       rgba8) == TextureLoad::Loaded;
}

// The cube's faces with the two directions along which their texture runs.
struct EmbossVertex {
    float u, v, x, y, z;
};
// s and t are the unit directions in which u and v grow across the face, and they must agree with
// the corners. On the back face u falls from 1 at x = -1 to 0 at x = 1, so s is (-1, 0, 0).
struct EmbossFace {
    float nx, ny, nz;
    float s[3], t[3];
    EmbossVertex corners[4];
};
// The corners have to match the cube of DrawTexturedCube. The passes lie on top of each other
// under GL_LEQUAL, and a different depth would make parts of a later pass vanish.
constexpr EmbossFace kFaces[] = {
    {0,
     0,
     1,
     {1, 0, 0},
     {0, 1, 0},
     {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}}},  // front
    {0,
     0,
     -1,
     {-1, 0, 0},
     {0, 1, 0},
     {{1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}}},  // back
    {0,
     1,
     0,
     {1, 0, 0},
     {0, 0, -1},
     {{0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}}},  // top
    {0,
     -1,
     0,
     {-1, 0, 0},
     {0, 0, -1},
     {{1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}}},  // bottom
    {1,
     0,
     0,
     {0, 0, -1},
     {0, 1, 0},
     {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}}},  // right
    {-1,
     0,
     0,
     {0, 0, 1},
     {0, 1, 0},
     {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}}},  // left
};

// How far the relief's negative moves at a vertex: towards the light, along the face.
void EmbossOffset(const EmbossFace& face, const EmbossVertex& p, const float light[4], float& cx,
                  float& cy) {
    // With the light at (0, 0, 2), the front corner (-1, -1, 1) gives d = (1, 1, 1), or 0.577 each
    // once normalised, so cx and cy are both 0.577 * 0.008 = 0.0046. The opposite corner (1, 1, 1)
    // gives -0.0046.
    float d[3] = {light[0] - p.x, light[1] - p.y, light[2] - p.z};
    float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A light exactly on the vertex has no direction; d stays zero and so does the shift, instead
    // of dividing by zero.
    if (length > 0) {
        for (float& c : d) c /= length;
    }
    cx = (face.s[0] * d[0] + face.s[1] * d[1] + face.s[2] * d[2]) * kEmbossStrength;
    cy = (face.t[0] * d[0] + face.t[1] * d[1] + face.t[2] * d[2]) * kEmbossStrength;
}

// One batch of quadrilaterals over the cube's faces; texCoords gives each
// vertex its coordinates from its shift towards the light.
template <class TexCoords>
void EmbossBatch(const float light[4], TexCoords texCoords) {
    // No normals are sent, so callers switch lighting off first.
    glBegin(GL_QUADS);
    for (const EmbossFace& face : kFaces)
        for (const EmbossVertex& p : face.corners) {
            float cx, cy;
            EmbossOffset(face, p, light, cx, cy);
            // Has to come before glVertex3f, which takes the texture coordinates current at that
            // moment.
            texCoords(p, cx, cy);
            glVertex3f(p.x, p.y, p.z);
        }
    glEnd();
}

// Keeps both angles from 0 to 360. fmod keeps the sign of its input, so 730 becomes 10, while -370
// becomes -10 and needs the extra 360 to give 350.
void Advance() {
    state.xAngle += state.xSpeed;
    state.yAngle += state.ySpeed;
    for (float* angle : {&state.xAngle, &state.yAngle}) {
        // Whole turns come off, however fast the cube spins.
        if (*angle > 360.0f) *angle = std::fmod(*angle, 360.0f);
        if (*angle < 0.0f) *angle = std::fmod(*angle, 360.0f) + 360.0f;
    }
}

// OpenGL applies the last call first: a vertex turns about y, then about x, and is then moved away
// by z.
void PlaceCube() {
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, state.z);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
}

void DrawPlain() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    PlaceCube();
    // Takes unit 1 out of play, so that only the base picture on unit 0 colours the cube, and
    // leaves unit 0 active for the bind below.
    if (state.multitexture && activeTexture) {
        activeTexture(GL_TEXTURE1_ARB);
        glDisable(GL_TEXTURE_2D);
        activeTexture(GL_TEXTURE0_ARB);
    }
    glDisable(GL_BLEND);
    lessons::BindFilterTexture(state.filter, state.base);
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    glEnable(GL_LIGHTING);
    lessons::DrawTexturedCube(true);
    if (lessons::AnimationPlaying()) Advance();
}

// The blend gives 2 * source * destination. Mid grey therefore leaves the picture as it is (2 *
// 0.5 * 0.7 = 0.7), while a relief of 0.6 brightens it to 0.84. Unit 0 must be active, because the
// modulate mode and the texture are set on the active unit; the mode also replaces the combine
// mode of the one-pass path.
void DrawBasePass() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, state.base[state.filter]);
    glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
    glEnable(GL_BLEND);
    glEnable(GL_LIGHTING);
    lessons::DrawTexturedCube(true);
}

// The first pass writes the relief opaquely and fills the depth buffer, the second adds the
// shifted negative, and the third multiplies the lit picture over the sum.
void DrawThreePasses() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float light[4];
    LightInObjectSpace(light);
    // The filter indexes arrays of three textures.
    state.filter %= 3;
    glBindTexture(GL_TEXTURE_2D, state.bump[state.filter]);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    lessons::DrawTexturedCube(false);

    glBindTexture(GL_TEXTURE_2D, state.invertedBump[state.filter]);
    glBlendFunc(GL_ONE, GL_ONE);
    // The next passes have the same depth as the first; GL_LESS would reject them entirely.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    EmbossBatch(
        light, [](const EmbossVertex& p, float cx, float cy) { glTexCoord2f(p.u + cx, p.v + cy); });

    if (!state.bumpsOnly) DrawBasePass();
    if (lessons::AnimationPlaying()) Advance();
}

// Draw enters here only with two units and both entry points at hand; nothing is checked again.
void DrawOnePass() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    float light[4];
    LightInObjectSpace(light);
    state.filter %= 3;
    activeTexture(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, state.bump[state.filter]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_EXT);
    // Unit 0 passes the relief on unchanged, and unit 1 adds its own texture to it. This does the
    // work of the first two passes of DrawThreePasses, with no blending.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_EXT, GL_REPLACE);
    activeTexture(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, state.invertedBump[state.filter]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_EXT);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_EXT, GL_ADD);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    EmbossBatch(light, [](const EmbossVertex& p, float cx, float cy) {
        multiTexCoord2f(GL_TEXTURE0_ARB, p.u, p.v);
        multiTexCoord2f(GL_TEXTURE1_ARB, p.u + cx, p.v + cy);
    });
    // Unit 1 goes off and unit 0 becomes active again. Otherwise the base picture and the logos
    // would be bound to unit 1, and the negative would still be added to them.
    glDisable(GL_TEXTURE_2D);
    activeTexture(GL_TEXTURE0_ARB);

    if (!state.bumpsOnly) DrawBasePass();
    // This path turns the cube on every frame, paused or not.
    Advance();
}

void Quad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(x0, y0, -1);
    glTexCoord2f(1, 0);
    glVertex3f(x1, y0, -1);
    glTexCoord2f(1, 1);
    glVertex3f(x1, y1, -1);
    glTexCoord2f(0, 1);
    glVertex3f(x0, y1, -1);
    glEnd();
}

// GL_ALWAYS puts the logos over the cube whatever its depth, and the identity matrix keeps them
// still while it turns. Blending stays on afterwards, so each cube path turns it off before its
// first drawing.
void DrawLogos() {
    glDepthFunc(GL_ALWAYS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, state.logo);
    Quad(0.23f, -0.4f, 0.53f, -0.25f);
    if (state.multitexture) {
        glBindTexture(GL_TEXTURE_2D, state.multiLogo);
        Quad(-0.53f, -0.4f, -0.33f, -0.3f);
    }
    // The base pass in DrawOnePass sets no depth function itself and would draw over hidden faces
    // if GL_ALWAYS were left on.
    glDepthFunc(GL_LEQUAL);
}

using platform::vk::Key;
namespace vk = platform::vk;
// M can always switch multitexture off, but switches it on only where Init found support. The
// arrows change the speed of turning, not the angle, so the cube keeps spinning until X stops it.
constexpr lessons::KeyAction kKeys[] = {
    {Key('B'), [] { state.emboss = !state.emboss; }},
    {Key('E'), [] { state.bumpsOnly = !state.bumpsOnly; }},
    {Key('M'), [] { state.multitexture = !state.multitexture && state.multitextureSupported; }},
    {Key('X'), [] { state.xSpeed = state.ySpeed = 0; }},
    {vk::Prior, [] { state.z -= 0.02f; }},
    {vk::Next, [] { state.z += 0.02f; }},
    {vk::Up, [] { state.xSpeed -= 0.01f; }},
    {vk::Down, [] { state.xSpeed += 0.01f; }},
    {vk::Right, [] { state.ySpeed += 0.01f; }},
    {vk::Left, [] { state.ySpeed -= 0.01f; }},
    {Key('F'), [] { state.filter = (state.filter + 1) % 3; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

// Runs the steps of PlaceCube negated and in reverse order to build a matrix, and reads it back.
// That overwrites the modelview matrix, so PlaceCube is called before returning, and callers draw
// the cube straight away without placing it themselves.
void LightInObjectSpace(float light[4]) {
    GLfloat m[16];
    glLoadIdentity();
    glRotatef(-state.yAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(-state.xAngle, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, -state.z);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    PlaceCube();
    const GLfloat* l = kLightPosition;
    for (int i = 0; i < 3; ++i)
        light[i] =
            m[4 * i] * l[0] + m[4 * i + 1] * l[1] + m[4 * i + 2] * l[2] + m[4 * i + 3] * l[3];
    light[3] = m[15];
}

int Init() {
    lessons::ClaimLessonId("22");
    lessons::FindDataDirectory();
    // CheckMultitexture clears state.multitexture when support is lacking, but leaves the setting
    // alone when it is there.
    state.multitextureSupported = CheckMultitexture();
    if (!LoadTextures()) return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::StandardSceneState();
    lessons::SetUpCubeLight(0.2f);
    return 1;
}

// Multitexture switched on with a single unit still falls through to the three passes.
int Draw() {
    if (!state.emboss)
        DrawPlain();
    else if (state.multitexture && state.textureUnits > 1 && activeTexture && multiTexCoord2f)
        DrawOnePass();
    else
        DrawThreePasses();
    DrawLogos();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

// Turns the cube by one step without testing AnimationPlaying, unlike DrawPlain and
// DrawThreePasses.
void Tick(int) {
    Advance();
}

void Kill() {
    // Everything init made goes, not only the base pictures: init makes them all again.
    lessons::DeleteLessonTextures(state.base, 3);
    lessons::DeleteLessonTextures(state.bump, 3);
    lessons::DeleteLessonTextures(state.invertedBump, 3);
    lessons::DeleteLessonTextures(&state.logo, 1);
    lessons::DeleteLessonTextures(&state.multiLogo, 1);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// The function given for multitexture applies the same limit as the M key, clearing the flag where
// there is no support. The filter range of 0 to 2 matches the three textures in each set.
constexpr lessons::LessonValue kValues[] = {
    {"emboss", &state.emboss, Flag, 0, 1, "emboss bump mapping, else plain texture (B)"},
    {"bumpsOnly", &state.bumpsOnly, Flag, 0, 1, "the bumps without the texture (E)"},
    {"multitexture",
     &state.multitexture,
     Flag,
     0,
     1,
     "one pass with two units, where the driver can (M)",
     {},
     [] { state.multitexture = state.multitexture && state.multitextureSupported; }},
    {"filter", &state.filter, Choice, 0, 2, "texture filter (F)", lessons::kFilterNames},
    {"xSpeed", &state.xSpeed, Number, -2, 2, "turn about x, degrees a frame (Up, Down)"},
    {"ySpeed", &state.ySpeed, Number, -2, 2, "turn about y, degrees a frame (Left, Right)"},
    {"z", &state.z, Number, -20, -2, "distance into the screen (Page Up, Page Down)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson22
