// Lesson 10: walking through a world. The rooms are triangles read from a
// text file; instead of moving them, the lesson moves a camera: it turns,
// walks with a gentle bob of the head and looks up and down.
#include "lessons/lesson10.h"

#include <cmath>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"

namespace lesson10 {

// Draws rooms made of triangles as seen by a camera kept in state. Init loads the textures and the
// world; Draw applies the camera in reverse, moving the world instead of the eye. Nothing moves by
// itself: Walk, Turn and the panel change the state and the next Draw shows it. The heading is
// held twice, Walk reading heading and Draw reading yRotation, so code that changes the first must
// copy it to the second.
State state;

namespace {

constexpr float kDegreesToRadians = 0.0174532925f;

// The direction is 1 for forward and -1 for back. A forward step takes 0.05 off z at heading 0,
// and 0.05 off x at heading 90.
void Walk(float direction) {
    const float heading = state.heading * kDegreesToRadians;
    state.xPosition -= direction * std::sin(heading) * 0.05f;
    state.zPosition -= direction * std::cos(heading) * 0.05f;
    if (direction > 0)
        state.walkBiasAngle = state.walkBiasAngle >= 359.0f ? 0.0f : state.walkBiasAngle + 10;
    else
        state.walkBiasAngle = state.walkBiasAngle <= 1.0f ? 359.0f : state.walkBiasAngle - 10;
    // The phase moves about 10 degrees a step, and dividing its sine by 20 keeps the bob within
    // 0.05 either way.
    state.walkBias = std::sin(state.walkBiasAngle * kDegreesToRadians) / 20.0f;
}

void Turn(float degrees) {
    state.heading += degrees;
    state.yRotation = state.heading;
}

// With the depth test left on, a near wall drawn first would keep the walls behind it from showing
// through.
void ApplyBlend() {
    lessons::SetCapability(GL_BLEND, state.blend);
    lessons::SetCapability(GL_DEPTH_TEST, !state.blend);
}

void ReadWorld() {
    const lessons::ReadReport report = lessons::ReadWorldFile("data/world.txt", state.world);
    // A failed read only warns; Init still goes on and returns 1.
    if (!report.Ok())
        platform::ShowMessage(report.problem, "Error", platform::MessageIcon::Warning,
                              platform::MessageButtons::Ok);
}

using platform::vk::Key;
namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {Key('F'), [] { state.filter += 1; }},
    {Key('B'),
     [] {
         state.blend = !state.blend;
         ApplyBlend();
     }},
    {vk::Prior, [] { state.lookAngle -= 1.0f; }},
    {vk::Next, [] { state.lookAngle += 1.0f; }},
    {vk::Up, [] { Walk(1.0f); }},
    {vk::Down, [] { Walk(-1.0f); }},
    {vk::Right, [] { Turn(-1.0f); }},
    {vk::Left, [] { Turn(1.0f); }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

int Init() {
    lessons::ClaimLessonId("10");
    lessons::FindDataDirectory();
    if (!lessons::LoadFilterSet("Data/Mud.bmp", state.textures)) return 0;
    glEnable(GL_TEXTURE_2D);
    lessons::OpenSceneState();
    // The blend key's flag outlives the window; so does what it means.
    if (state.blend) ApplyBlend();
    ReadWorld();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // OpenGL applies the last call to the vertices first: the world is shifted so the eye is at
    // the origin, then turned by the heading, then tilted. Another order would turn it about the
    // wrong point.
    glRotatef(state.lookAngle, 1.0f, 0.0f, 0.0f);
    // The world turns against the camera: heading 90 gives 270, the same as -90.
    glRotatef(360.0f - state.yRotation, 0.0f, 1.0f, 0.0f);
    // F only counts up, so 3 becomes 0 here, before the number picks a texture.
    state.filter %= 3;
    // The eye rests at height 0.25 and bobs between 0.20 and 0.30.
    glTranslatef(-state.xPosition, -state.walkBias - 0.25f, -state.zPosition);
    lessons::BindFilterTexture(state.filter, state.textures);
    for (const lessons::WorldTriangle& triangle : state.world) {
        glBegin(GL_TRIANGLES);
        glNormal3f(0.0f, 0.0f, 1.0f);
        for (const lessons::WorldVertex& v : triangle.vertex) {
            glTexCoord2f(v.u, v.v);
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
    }
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Kill() {
    lessons::DeleteLessonTextures(state.textures, 3);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// The heading entry carries a function that copies the new value to yRotation; without it the
// walking direction would change but not the view.
constexpr lessons::LessonValue kValues[] = {
    {"filter", &state.filter, Choice, 0, 2, "texture filter (F)", lessons::kFilterNames},
    {"blend", &state.blend, Flag, 0, 1, "see-through walls, no depth test (B)", {}, ApplyBlend},
    {"xPosition", &state.xPosition, Number, -3, 3, "where you stand, across (arrows)"},
    {"zPosition", &state.zPosition, Number, -3, 3, "where you stand, along (arrows)"},
    {"heading",
     &state.heading,
     Number,
     0,
     360,
     "the way you face, degrees (Left, Right)",
     {},
     [] { state.yRotation = state.heading; }},
    {"lookAngle", &state.lookAngle, Number, -90, 90,
     "looking up or down, degrees (Page Up, Page Down)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson10
