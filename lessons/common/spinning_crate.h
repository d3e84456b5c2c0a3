// The spinning crate of the lit textured lessons (08, 16, 18 and those that
// borrow from them; lesson 07 writes its own out): the textured cube, its
// placement and turning, the movement keys, and the light in front of it.
#pragma once
#include <GL/gl.h>

#include <array>
#include <span>

#include "lessons/common/lesson_kit.h"
#include "platform/input/keys.h"

namespace lessons {

// The cube of half-size 1 as six textured quadrilaterals, with or without
// a normal per face.
void DrawTexturedCube(bool withNormals);
// Some of its faces, in the order given, as one batch; each face normal is
// scaled to normalLength (0 gives none).
enum class CubeSide { Front, Back, Top, Bottom, Right, Left };
void DrawTexturedCubeSides(std::span<const CubeSide> sides, float normalLength = 1.0f);

// The spinning cube of the lit textured lessons, for any lesson state with
// xAngle, yAngle, xSpeed, ySpeed and z: placement, one step of turning, the
// movement keys (Page Up/Down, arrows, X) and the Space reset.
template <class S>
void PlaceSpinning(const S& s) {
    glTranslatef(0.0f, 0.0f, s.z);
    glRotatef(s.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(s.yAngle, 0.0f, 1.0f, 0.0f);
}
template <class S>
void AdvanceSpin(S& s) {
    s.xAngle += s.xSpeed;
    s.yAngle += s.ySpeed;
}
template <class S>
void ResetSpin(S& s) {
    s.xSpeed = s.ySpeed = s.xAngle = s.yAngle = 0;
    s.z = -5;
}
inline constexpr std::array<int, 7> kSpinKeyCodes = {platform::vk::Prior,
                                                     platform::vk::Next,
                                                     platform::vk::Up,
                                                     platform::vk::Down,
                                                     platform::vk::Right,
                                                     platform::vk::Left,
                                                     'X'};
template <class S>
int HandleSpinKeys(S& s) {
    static constexpr KeyActionOn<S> kSpinKeys[] = {
        {kSpinKeyCodes[0], [](S& c) { c.z -= 0.02f; }},
        {kSpinKeyCodes[1], [](S& c) { c.z += 0.02f; }},
        {kSpinKeyCodes[2], [](S& c) { c.xSpeed -= 0.01f; }},
        {kSpinKeyCodes[3], [](S& c) { c.xSpeed += 0.01f; }},
        {kSpinKeyCodes[4], [](S& c) { c.ySpeed += 0.01f; }},
        {kSpinKeyCodes[5], [](S& c) { c.ySpeed -= 0.01f; }},
        {kSpinKeyCodes[6], [](S& c) { c.xSpeed = c.ySpeed = 0; }},
    };
    return HandleKeys(std::span<const KeyActionOn<S>>(kSpinKeys), s);
}

// Light 1 of the lit textured lessons: grey ambient (this much of each
// channel), white diffuse, in front of the viewer at (0, 0, 2). Enables the
// light, not lighting itself.
void SetUpCubeLight(float ambient = 0.5f);

}  // namespace lessons
