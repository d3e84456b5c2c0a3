// Lesson 09: blended sprites. Fifty textured squares, each with its own
// colour, spiral towards the middle; additive blending makes the black of
// the star picture vanish, and twinkling lays a second star over each one.
#include "lessons/lesson09.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson09 {

// Keeps fifty coloured squares circling a centre while they drift inward, and draws each one
// facing the viewer. Init loads the texture, sets additive blending and spreads the stars out.
// Draw then places them from state and, while the animation plays, calls Advance to move them for
// the next frame; Tick makes the same step without asking whether it plays. Keys and the panel
// write to that state too, so their changes show at the next Draw.
State state;

namespace {

void NewColour(Star& star) {
    star.r = lessons::RandomBelow(state.random, 256);
    star.g = lessons::RandomBelow(state.random, 256);
    star.b = lessons::RandomBelow(state.random, 256);
}

// The spin grows inside the loop, so one call adds 50 x 0.01 = 0.5 degrees. The angle step depends
// on the index: star 0 never turns and star 49 turns 0.98 degrees a call, which winds the stars
// into a spiral.
void Advance() {
    for (int i = 0; i < kStars; ++i) {
        Star& star = state.stars[i];
        state.spin += 0.01f;
        star.angle += float(i) / kStars;
        star.distance -= 0.01f;
        // A star that passes the middle goes back out by 5 units, in a new colour; the next trip
        // in takes about 500 calls.
        if (star.distance < 0.0f) {
            star.distance += 5.0f;
            NewColour(star);
        }
    }
}

// Only the colour is read from the star; place and turn come from the matrix the caller has set.
void Sprite(const Star& star) {
    glColor4ub(GLubyte(star.r), GLubyte(star.g), GLubyte(star.b), 255);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glEnd();
}

namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {vk::Key('T'), [] { state.twinkle = !state.twinkle; }},
    {vk::Prior, [] { state.zoom -= 0.2f; }},
    {vk::Next, [] { state.zoom += 0.2f; }},
    {vk::Up, [] { state.tilt -= 0.5f; }},
    {vk::Down, [] { state.tilt += 0.5f; }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

int Init() {
    lessons::ClaimLessonId("09");
    lessons::FindDataDirectory();
    const lessons::TextureFilter linear[] = {lessons::kLinearFilter};
    if (lessons::LoadLessonTextures("Data/Star.bmp", linear, &state.texture) !=
        lessons::TextureLoad::Loaded)
        return 0;
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    for (int i = 0; i < kStars; ++i) {
        state.stars[i].angle = 0.0f;
        // Star 0 starts at the middle, star 10 at 10 / 50 * 5 = 1 and star 49 at 4.9, so they
        // arrive one after another.
        state.stars[i].distance = float(i) / kStars * 5.0f;
        NewColour(state.stars[i]);
    }
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    for (int i = 0; i < kStars; ++i) {
        const Star& star = state.stars[i];
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, state.zoom);
        glRotatef(state.tilt, 1.0f, 0.0f, 0.0f);
        glRotatef(star.angle, 0.0f, 1.0f, 0.0f);
        glTranslatef(star.distance, 0.0f, 0.0f);
        // Undo the turns so the sprite faces the viewer.
        glRotatef(-star.angle, 0.0f, 1.0f, 0.0f);
        glRotatef(-state.tilt, 1.0f, 0.0f, 0.0f);
        // Drawn before the spin is applied, so this sprite does not rotate. Its colour comes from
        // the other end of the array: star 0 borrows from star 49.
        if (state.twinkle) Sprite(state.stars[kStars - 1 - i]);
        glRotatef(state.spin, 0.0f, 0.0f, 1.0f);
        Sprite(star);
    }
    if (lessons::AnimationPlaying()) Advance();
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
    lessons::DeleteLessonTextures(&state.texture, 1);
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"twinkle", &state.twinkle, Flag, 0, 1, "a second, differently coloured star over each (T)"},
    {"zoom", &state.zoom, Number, -40, 0, "distance of the stars (Page Up, Page Down)"},
    {"tilt", &state.tilt, Number, 0, 180, "tilt of the star field, degrees (Up, Down)"},
    {"spin", &state.spin, Number, 0, 360, "the stars' shared spin, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson09
