// Lesson 44: a lens flare. A camera flies towards a light; while the light
// is inside the view and no geometry stands in front of it (found by reading
// back the depth under it), glows, streaks and halos are strung along the
// line from the light through the centre of view. 1 shows the camera's vectors,
// matrices and frustum planes.
#include "lessons/lesson44.h"

#include "images/textures.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/ui/message_box.h"
#include "platform/window/clock.h"

namespace lesson44 {

State state;
lessons::glCamera camera;
lessons::glFont font;

namespace {

// Read without the loader's own messages: a failure has the lesson's one.
bool LoadFlareTexture(const char* file, GLuint& name) {
    const lessons::TextureFilter linear[] = {lessons::kLinearFilter};
    images::TextureBitmap bitmap = images::ReadBitmapFile(file);
    return bitmap &&
           lessons::MakeLessonTextures(bitmap.get(), linear, &name) == lessons::TextureLoad::Loaded;
}

struct FlareFile {
    const char* file;
    GLuint lessons::glCamera::*texture;
    const char* failure;
};
constexpr FlareFile kFlareFiles[] = {
    {"Data/HardGlow2.bmp", &lessons::glCamera::m_HardGlowTex, "Failed to load Hard Glow texture."},
    {"Data/BigGlow3.bmp", &lessons::glCamera::m_BigGlowTex, "Failed to load Big Glow texture."},
    {"Data/Halo3.bmp", &lessons::glCamera::m_HaloTex, "Failed to load Halo texture."},
    {"Data/Streaks4.bmp", &lessons::glCamera::m_StreaksTex, "Failed to load Streaks texture."},
};

void BuildOccluder() {
    state.quadric = gluNewQuadric();
    gluQuadricDrawStyle(state.quadric, GLU_FILL);
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    state.occluderList = glGenLists(1);
    glNewList(state.occluderList, GL_COMPILE);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.0f, 0.0f, 1.0f);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glTranslatef(0.0f, 0.0f, -2.0f);
    gluCylinder(state.quadric, 0.5, 0.5, 4.0, 15, 5);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_COLOR_MATERIAL);
    glEndList();
}

void ReleaseOccluder() {
    if (state.occluderList) glDeleteLists(state.occluderList, 1);
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.occluderList = 0;
    state.quadric = nullptr;
}

void PrintVector(double y, const char* label, float a, float b, float c) {
    font.PrintAt(10, y, 1, "%s = %.02f, %.02f, %.02f", label, a, b, c);
}

void DrawOverlay() {
    // White text: the flare leaves its last tint as the current colour.
    glColor3f(1.0f, 1.0f, 1.0f);
    const lessons::glCamera& c = camera;
    PrintVector(720, "m_Position.............", c.m_Position.x, c.m_Position.y, c.m_Position.z);
    PrintVector(700, "m_DirectionVector......", c.m_DirectionVector.i, c.m_DirectionVector.j,
                c.m_DirectionVector.k);
    PrintVector(680, "m_LightSourcePos.......", c.m_LightSourcePos.x, c.m_LightSourcePos.y,
                c.m_LightSourcePos.z);
    PrintVector(660, "ptIntersect............", c.ptIntersect.x, c.ptIntersect.y, c.ptIntersect.z);
    PrintVector(640, "vLightSourceToCamera...", c.vLightSourceToCamera.i, c.vLightSourceToCamera.j,
                c.vLightSourceToCamera.k);
    PrintVector(620, "vLightSourceToIntersect", c.vLightSourceToIntersect.i,
                c.vLightSourceToIntersect.j, c.vLightSourceToIntersect.k);

    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    font.PrintAt(10, 580, 1, "GL_MODELVIEW_MATRIX");
    for (int row = 0; row < 4; ++row)
        font.PrintAt(10, 560 - 20 * row, 1, "%.02f, %.02f, %.02f, %.02f", m[4 * row],
                     m[4 * row + 1], m[4 * row + 2], m[4 * row + 3]);
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    font.PrintAt(10, 460, 1, "GL_PROJECTION_MATRIX");
    for (int row = 0; row < 4; ++row)
        font.PrintAt(10, 440 - 20 * row, 1,
                     row < 2 ? "%.02f, %.02f, %.02f, %.02f" : "%.02f, %.02f, %.03f, %.03f",
                     m[4 * row], m[4 * row + 1], m[4 * row + 2], m[4 * row + 3]);
    font.PrintAt(10, 320, 1, "FRUSTUM CLIPPING PLANES");
    for (int plane = 0; plane < 6; ++plane) {
        const float* p = c.m_FrustumPlanes[plane];
        font.PrintAt(10, 300 - 20 * plane, 1, "%.02f, %.02f, %.02f, %.02f", p[0], p[1], p[2], p[3]);
    }
    CountFrame(platform::TickCountMs());
    font.PrintAt(10, 160, 1, "FPS %.02f", state.framesPerSecond);
}

// A full-screen toggle runs init again without kill: the names of the old
// context went with it, the quadric (ordinary memory) has to go here.
void ForgetOldContext() {
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = nullptr;
    state.occluderList = 0;
    font.m_ListBase = font.m_FontTex = 0;
    camera.m_StreaksTex = camera.m_HaloTex = camera.m_HardGlowTex = camera.m_BigGlowTex = 0;
}

constexpr lessons::KeyAction kKeys[] = {
    {'W', [] { camera.TurnPitch(-0.2f); }},  {'S', [] { camera.TurnPitch(0.2f); }},
    {'D', [] { camera.TurnHeading(0.2f); }}, {'A', [] { camera.TurnHeading(-0.2f); }},
    {'Z', [] { camera.m_Speed += 0.01f; }},  {'C', [] { camera.m_Speed -= 0.01f; }},
    {'X', [] { camera.m_Speed = 0; }},       {'1', [] { state.showInfo = 1; }},
    {'2', [] { state.showInfo = 0; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

void CountFrame(uint64_t now) {
    if (state.frames < 100) {
        ++state.frames;
        return;
    }
    // Milliseconds, so a fast run has a rate to show; an interval that took no
    // time at all keeps the rate shown before.
    if (now > state.intervalStart)
        state.framesPerSecond = 100.0f * 1000.0f / float(now - state.intervalStart);
    state.intervalStart = now;
    state.frames = 1;
}

int Init() {
    lessons::ClaimLessonId("44");
    lessons::FindDataDirectory();
    ForgetOldContext();
    lessons::StandardSceneState();

    GLuint fontTexture = 0;
    if (LoadFlareTexture("Data/Font_44.bmp", fontTexture)) {
        font.SetTexture(fontTexture);
        font.SetViewSize(1024, 768);
        font.BuildGlyphLists(1.0f);
    } else {
        platform::ShowMessage("Failed to load font texture.", "Error", platform::MessageIcon::None,
                              platform::MessageButtons::Ok);
    }

    camera.m_MaxPitchStep = 1.0f;
    camera.m_MaxHeadingStep = 0.01f;
    camera.m_HeadingAngle = 2.0f;

    for (const FlareFile& flare : kFlareFiles) {
        if (!LoadFlareTexture(flare.file, camera.*flare.texture)) {
            platform::ShowMessage(flare.failure, "Error", platform::MessageIcon::None,
                                  platform::MessageButtons::Ok);
            // The window goes with the failed init: so do the names made so far.
            camera.FreeTextures();
            font.Release();
            return 0;
        }
    }

    BuildOccluder();
    state.intervalStart = platform::TickCountMs();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    camera.m_LightSourcePos.z = camera.m_Position.z - 50.0f;

    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -20.0f);
    glRotatef(50.0f, 0.3f, 0.0f, 0.0f);
    glRotatef(50.0f, 0.0f, 0.5f, 0.0f);
    glCallList(state.occluderList);
    glPopMatrix();

    camera.ApplyView();
    camera.DrawLensFlare();
    camera.ExtractFrustum();
    if (lessons::AnimationPlaying()) camera.MoveForward();
    if (state.showInfo == 1) DrawOverlay();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Kill() {
    font.Release();
    camera.FreeTextures();
    // Init makes them anew on every visit.
    ReleaseOccluder();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"showInfo", &state.showInfo, Flag, 0, 1, "the camera's figures over the picture (1, 2)"},
    {"m_Speed", &camera.m_Speed, Number, -1, 1, "the camera's speed forwards (Z, C)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson44
