// Lesson 46: a field of colour-graded squares drawn with multisample
// anti-aliasing on and off. The window asks for a multisample pixel format;
// switching GL_MULTISAMPLE shows the smoothed edges against the jagged ones.
#include "lessons/lesson46.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/window/window.h"

namespace lesson46 {

State state;

namespace {

void ToggleMultisample() {
    state.useMultisample = !state.useMultisample;
}
void ToggleRotation() {
    state.rotating = !state.rotating;
}

constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Space, ToggleMultisample},
    {'M', ToggleRotation},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

// The title says what the toggle does on this display, never more.
void ShowModeInTitle() {
    char title[160];
    if (state.sampleBuffers == 0)
        std::snprintf(
            title, sizeof title,
            "Lesson 46: Multisample Anti-Aliasing - no multisample buffer on this display, "
            "Space changes nothing");
    else
        std::snprintf(title, sizeof title, "Lesson 46: Multisample Anti-Aliasing - %d samples, %s",
                      state.samples,
                      state.useMultisample ? "multisampling on" : "multisampling off");
    platform::Window* window = lessons::MainWindow();
    if (window && window->Title() != title) lessons::SetWindowTitle(title);
}

}  // namespace

int Init() {
    lessons::ClaimLessonId("46");
    state.squareAngle = 0;
    lessons::SetPerspective(50.0f, 5.0f, 2000.0f);
    lessons::ApplyProjection();
    glGetIntegerv(GL_SAMPLE_BUFFERS, &state.sampleBuffers);
    glGetIntegerv(GL_SAMPLES, &state.samples);
    // A multisample context starts with multisampling on; draw decides.
    glDisable(GL_MULTISAMPLE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0.5f);
    return 1;
}

int Draw() {
    if (state.useMultisample) glEnable(GL_MULTISAMPLE);
    glClearColor(0, 0, 0, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    for (int i = -10; i < 10; ++i)
        for (int j = -10; j < 10; ++j) {
            glPushMatrix();
            glTranslatef(float(i) * 2, float(j) * 2, -5);
            glRotatef(state.squareAngle, 0, 0, 1);
            glBegin(GL_QUADS);
            glColor4f(1, 0, 0, 1);
            glVertex3f(float(i), float(j), 0);
            glColor4f(0, 1, 0, 1);
            glVertex3f(float(i + 2), float(j), 0);
            glColor4f(0, 0, 1, 1);
            glVertex3f(float(i + 2), float(j + 2), 0);
            glColor4f(1, 1, 1, 1);
            glVertex3f(float(i), float(j + 2), 0);
            glEnd();
            glPopMatrix();
        }
    if (state.rotating) state.squareAngle += 0.05f;
    glFlush();
    glDisable(GL_MULTISAMPLE);
    ShowModeInTitle();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"useMultisample", &state.useMultisample, Flag, 0, 1,
     "smoothed edges, where the display can (Space)"},
    {"rotating", &state.rotating, Flag, 0, 1, "the squares turn (M)"},
    {"squareAngle", &state.squareAngle, Number, 0, 360, "the squares' turn, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson46
