// Lesson 35: a video as a live texture. Each drawn frame decodes the current
// frame of an AVI file, stretches it to 256 x 256 and replaces the texture's
// image with it; the texture covers the background and a spinning cube,
// sphere or cylinder, optionally as a sphere-mapped reflection. Video time
// follows the lesson timer, so a paused lesson holds its picture.
#include "lessons/lesson35.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"

namespace lesson35 {

State state;

namespace {

constexpr const char* kVideoFile = "data/face2.avi";
constexpr size_t kFrameBytes = size_t(kFrameSide) * kFrameSide * 3;

void Warn(const char* text) {
    platform::ShowMessage(text, "Error", platform::MessageIcon::Warning);
}

// The frame counters stay inside the video, also after re-entering with
// another (shorter) file or learning that the file ends early.
void KeepFrameInVideo() {
    if (state.currentFrame >= state.lastFrame || state.currentFrame < 0 ||
        (state.msPerFrame > 0 && state.nextTime / state.msPerFrame >= state.lastFrame)) {
        state.currentFrame = 0;
        state.nextTime = 0;
    }
}

void CloseVideo() {
    state.video.Close();
    state.lastFrame = state.msPerFrame = 0;
    state.videoWidth = state.videoHeight = 0;
}

// Decodes frame n into the bound texture; a frame that does not decode
// leaves the last picture in place.
bool GrabVideoFrame(int n) {
    if (!state.video.IsOpen() || n < 0 || n >= state.lastFrame) return false;
    if (n == state.textureFrame) return true;
    uint8_t* pixels = state.framePixels.data();
    if (!state.video.GrabFrame(n, kFrameSide, kFrameSide, pixels, state.framePixels.size())) {
        // Past the real end of a cut-off file: loop over what is there.
        state.lastFrame = std::min(state.lastFrame, int32_t(state.video.FrameCount()));
        KeepFrameInVideo();
        return false;
    }
    for (size_t i = 0; i < kFrameBytes; i += 3) std::swap(pixels[i], pixels[i + 2]);  // BGR to RGB
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kFrameSide, kFrameSide, GL_RGB, GL_UNSIGNED_BYTE,
                    pixels);
    state.textureFrame = n;
    return true;
}

// Opens the video and learns its timing; false after saying why.
bool OpenVideo(const char* file) {
    switch (state.video.Open(file)) {
        case platform::VideoOpenResult::Opened:
            break;
        case platform::VideoOpenResult::NoStream:
            Warn("Failed To Open The AVI Stream");
            return false;
        case platform::VideoOpenResult::NoDecoder:
            Warn("Failed To Open The AVI Frame");
            return false;
    }
    state.videoWidth = state.video.Width();
    state.videoHeight = state.video.Height();
    state.lastFrame = state.video.FrameCount();
    // Frames shorter than a millisecond still take one, so the tick never divides by 0.
    const int64_t ms = state.video.DurationMs() / state.lastFrame;
    state.msPerFrame = int32_t(std::clamp<int64_t>(ms, 1, INT32_MAX));
    KeepFrameInVideo();
    return true;
}

// With no video to show, a dim chequerboard stands in for the picture, so
// the spinning shape can still be seen.
void FillTestCard() {
    for (int y = 0; y < kFrameSide; ++y)
        for (int x = 0; x < kFrameSide; ++x) {
            const uint8_t grey = ((x / 32 + y / 32) & 1) ? 110 : 50;
            uint8_t* p = &state.framePixels[(size_t(y) * kFrameSide + x) * 3];
            p[0] = p[1] = p[2] = grey;
        }
}

void DrawBackground() {
    glLoadIdentity();
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1);
    glVertex3f(11.0f, 8.3f, -20.0f);
    glTexCoord2f(0, 1);
    glVertex3f(-11.0f, 8.3f, -20.0f);
    glTexCoord2f(0, 0);
    glVertex3f(-11.0f, -8.3f, -20.0f);
    glTexCoord2f(1, 0);
    glVertex3f(11.0f, -8.3f, -20.0f);
    glEnd();
}

struct CubeFace {
    float normal[3];
    float corners[4][5];  // s, t, x, y, z
};
constexpr CubeFace kCube[] = {
    {{0, 0, 0.5f}, {{0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}, {1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}}},
    {{0, 0, -0.5f}, {{1, 0, -1, -1, -1}, {1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}}},
    {{0, 0.5f, 0}, {{0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}, {1, 1, 1, 1, -1}}},
    {{0, -0.5f, 0}, {{1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}, {0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}}},
    {{0.5f, 0, 0}, {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}}},
    {{-0.5f, 0, 0}, {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}}},
};

void DrawCube() {
    glBegin(GL_QUADS);
    for (const CubeFace& face : kCube) {
        glNormal3fv(face.normal);
        for (const auto& c : face.corners) {
            glTexCoord2f(c[0], c[1]);
            glVertex3f(c[2], c[3], c[4]);
        }
    }
    glEnd();
}

void DrawShape() {
    const float a = state.angle;
    glRotatef(a * 1.3f, 1, 0, 0);
    glRotatef(a * 1.1f, 0, 1, 0);
    glRotatef(a * 1.2f, 0, 0, 1);
    switch (state.effect) {
        case 0:
            DrawCube();
            break;
        case 1:
            gluSphere(state.quadric, 1.3, 20, 20);
            break;
        case 2:
            glTranslatef(0, 0, -1.5f);
            gluCylinder(state.quadric, 1.0, 1.0, 3.0, 32, 32);
            break;
    }
}

void SetSphereMapping(bool on) {
    if (on) {
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

using platform::vk::Key;
constexpr lessons::KeyAction kKeys[] = {
    {Key('B'), [] { state.showBackground = !state.showBackground; }},
    {Key('E'), [] { state.sphereMapping = !state.sphereMapping; }},
    {platform::vk::Space, [] { state.effect += 1; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

void Release() {
    CloseVideo();
    if (state.quadric) gluDeleteQuadric(state.quadric);
    state.quadric = nullptr;
    if (state.texture) glDeleteTextures(1, &state.texture);
    state.texture = 0;
    std::vector<uint8_t>().swap(state.framePixels);
}

}  // namespace

int Init() {
    lessons::ClaimLessonId("35");
    lessons::FindDataDirectory();
    state.angle = 0;
    lessons::StandardSceneState();
    // A full-screen toggle runs init again without kill, in a new context:
    // the old texture went with the old context, the decoder and quadric did not.
    state.texture = 0;
    CloseVideo();
    if (!state.quadric) state.quadric = gluNewQuadric();
    gluQuadricNormals(state.quadric, GLU_SMOOTH);
    gluQuadricTexture(state.quadric, GL_TRUE);

    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &state.texture);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);

    // Without a playable video the lesson still runs: it draws on with the
    // blank frame and never touches the stream again.
    const bool opened = OpenVideo(kVideoFile);
    state.framePixels.assign(kFrameBytes, 0);
    if (!opened) FillTestCard();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kFrameSide, kFrameSide, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 state.framePixels.data());
    state.textureFrame = -1;
    // A stream whose frames nothing decodes is as good as no frame reader.
    if (opened && !GrabVideoFrame(state.currentFrame) && !GrabVideoFrame(0)) {
        Warn("Failed To Open The AVI Frame");
        CloseVideo();
        FillTestCard();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kFrameSide, kFrameSide, GL_RGB, GL_UNSIGNED_BYTE,
                        state.framePixels.data());
    }
    return 1;
}

int Draw() {
    GrabVideoFrame(state.currentFrame);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (state.showBackground) DrawBackground();
    glLoadIdentity();
    glTranslatef(0, 0, -10);
    if (state.sphereMapping) SetSphereMapping(true);
    glRotatef(state.angle * 2.3f, 1, 0, 0);
    glRotatef(state.angle * 1.8f, 0, 1, 0);
    glTranslatef(0, 0, 2);
    state.effect %= 3;
    DrawShape();
    if (state.sphereMapping) SetSphereMapping(false);
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int milliseconds) {
    state.angle += float(milliseconds) / 60.0f;
    if (state.msPerFrame <= 0) return;  // no video open
    state.nextTime += milliseconds;
    state.currentFrame = state.nextTime / state.msPerFrame;
    if (state.currentFrame >= state.lastFrame) {
        state.currentFrame = 0;
        state.nextTime = 0;
    }
}

void Kill() {
    Release();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr const char* kEffectNames[] = {"cube", "sphere", "cylinder"};
constexpr lessons::LessonValue kValues[] = {
    {"effect", &state.effect, Choice, 0, 2, "the shape the video is put on (Space)", kEffectNames},
    {"showBackground", &state.showBackground, Flag, 0, 1, "the video behind the shape (B)"},
    {"sphereMapping", &state.sphereMapping, Flag, 0, 1,
     "the video as a reflection on the shape (E)"},
    {"angle", &state.angle, Number, 0, 360, "the shape's turn, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson35
