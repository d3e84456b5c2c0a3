// Lesson 19: a particle fountain. A fixed pool of additively blended,
// textured sprites is thrown out from the origin, falls under a pull the
// keys can steer, fades out and starts again in the colour chosen last.
#include "lessons/lesson19.h"

#include <GL/gl.h>

#include "lessons/common/lesson_kit.h"
#include "lessons/common/random_source.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"

namespace lesson19 {

// Runs a fixed pool of particles that are restarted in place when they die. Init throws them all
// at once; after that Draw paints the pool and calls Update, which moves each active particle,
// ages it and restarts it once its life runs out. Tick runs the same Update without drawing. Keys
// and panel values work through the shared state: the push and colour settings reach a particle
// when it next restarts, while slowdown and pull act from the next update on.
State state;

namespace {

struct Colour {
    float r, g, b;
};
constexpr Colour kColours[12] = {
    {1.0f, 0.5f, 0.5f}, {1.0f, 0.75f, 0.5f}, {1.0f, 1.0f, 0.5f}, {0.75f, 1.0f, 0.5f},
    {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.75f}, {0.5f, 1.0f, 1.0f}, {0.5f, 0.75f, 1.0f},
    {0.5f, 0.5f, 1.0f}, {0.75f, 0.5f, 1.0f}, {1.0f, 0.5f, 1.0f}, {1.0f, 0.5f, 0.75f},
};

// In rainbow mode the restart colour moves on every this many updates.
constexpr unsigned kRainbowUpdates = 25;
// Stops the counter well short of unsigned overflow while the rainbow is off and nothing resets
// it.
constexpr unsigned kCounterLimit = 1u << 30;

float Rand(int n) {
    return static_cast<float>(lessons::RandomBelow(state.random, n));
}
// With draws of 0 to 99 the fade lies between 0.003 and 0.102, so a life of 1 lasts from about 10
// to 334 updates.
float NewFade() {
    return Rand(100) / 1000.0f + 0.003f;
}

// Sets only the speed, several times that of a restarted particle, which makes a burst; position
// is left to the caller.
void Throw(Particle& p) {
    p.xi = (Rand(50) - 26.0f) * 10.0f;
    p.yi = (Rand(50) - 25.0f) * 10.0f;
    p.zi = (Rand(50) - 25.0f) * 10.0f;
}

bool LoadTexture() {
    glGenTextures(1, &state.texture);
    return lessons::LoadBitmapTexture("Data/Particle.bmp", state.texture, GL_LINEAR,
                                      GL_LINEAR_MIPMAP_NEAREST,
                                      lessons::TextureUpload::Mipmaps) != 0;
}

void ForAll(void (*change)(Particle&)) {
    for (Particle& p : state.particles) change(p);
}

constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Prior, [] { state.zoom -= 0.05f; }},
    {platform::vk::Next, [] { state.zoom += 0.05f; }},
    {platform::vk::Add,
     [] {
         if (state.slowdown > 1.0f) state.slowdown -= 0.01f;
     }},
    {platform::vk::Subtract,
     [] {
         if (state.slowdown < 4.0f) state.slowdown += 0.01f;
     }},
    {platform::vk::Return, [] { state.rainbow = !state.rainbow; }},
    {platform::vk::Space,
     [] {
         // Picking a colour by hand ends the rainbow, which would otherwise move it on; index 11
         // wraps to 0.
         state.rainbow = false;
         state.updateCounter = 0;
         state.colourIndex = (state.colourIndex + 1) % 12;
     }},
    {platform::vk::Up,
     [] {
         if (state.ySpeed < 200) state.ySpeed += 1.0f;
     }},
    {platform::vk::Down,
     [] {
         if (state.ySpeed > -200) state.ySpeed -= 1.0f;
     }},
    {platform::vk::Right,
     [] {
         if (state.xSpeed < 200) state.xSpeed += 1.0f;
     }},
    {platform::vk::Left,
     [] {
         if (state.xSpeed > -200) state.xSpeed -= 1.0f;
     }},
    {platform::vk::Tab,
     [] {
         // Life, fade and colour are left alone, so in the new burst each particle goes on dimming
         // from where it was.
         for (Particle& p : state.particles) {
             if (!p.active) continue;
             p.x = p.y = p.z = 0.0f;
             Throw(p);
         }
     }},
    {platform::vk::Numpad0 + 8,
     [] {
         // The pull is stored in each particle and Update does not reset it, so a change outlives
         // restarts. The limit is tested before the step, so the value can end slightly past 1.5.
         ForAll([](Particle& p) {
             if (p.yg < 1.5f) p.yg += 0.01f;
         });
     }},
    {platform::vk::Numpad0 + 2,
     [] {
         ForAll([](Particle& p) {
             if (p.yg > -1.5f) p.yg -= 0.01f;
         });
     }},
    {platform::vk::Numpad0 + 6,
     [] {
         ForAll([](Particle& p) {
             if (p.xg < 1.5f) p.xg += 0.01f;
         });
     }},
    {platform::vk::Numpad0 + 4,
     [] {
         ForAll([](Particle& p) {
             if (p.xg > -1.5f) p.xg -= 0.01f;
         });
     }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

void Update() {
    for (Particle& p : state.particles) {
        // Counts particles, not calls, and does so before the active test, so below the limit one
        // Update adds kParticleCount; the rainbow threshold is multiplied by the same count.
        if (state.updateCounter < kCounterLimit) ++state.updateCounter;
        if (!p.active) continue;
        // Slowdown scales the step, not the stored speed: a speed of 100 at slowdown 2 moves a
        // particle 0.05 units.
        float divisor = state.slowdown * 1000.0f;
        p.x += p.xi / divisor;
        p.y += p.yi / divisor;
        p.z += p.zi / divisor;
        p.xi += p.xg;
        p.yi += p.yg;
        p.zi += p.zg;
        p.life -= p.fade;
        if (p.life < 0.0f) {
            p.life = 1.0f;
            p.fade = NewFade();
            p.x = p.y = p.z = 0.0f;
            p.xi = state.xSpeed + (Rand(60) - 32.0f);
            p.yi = state.ySpeed + (Rand(60) - 30.0f);
            p.zi = Rand(60) - 30.0f;
            // A particle takes the chosen colour only on restart, so a new choice spreads through
            // the fountain as old particles die.
            const Colour& c = kColours[state.colourIndex % 12];
            p.r = c.r;
            p.g = c.g;
            p.b = c.b;
        }
    }
    if (state.rainbow && state.updateCounter > kRainbowUpdates * kParticleCount) {
        state.colourIndex = (state.colourIndex + 1) % 12;
        state.updateCounter = 0;
    }
}

int Init() {
    lessons::ClaimLessonId("19");
    lessons::FindDataDirectory();
    if (!LoadTexture()) return 0;
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    // Additive blending gives the same sum in any order, so the particles need neither a depth
    // test nor sorting.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, state.texture);

    for (Particle& p : state.particles) {
        p.active = true;
        p.life = 1.0f;
        p.fade = NewFade();
        p.r = kColours[0].r;
        p.g = kColours[0].g;
        p.b = kColours[0].b;
        Throw(p);
        p.xg = 0.0f;
        p.yg = -0.8f;
        p.zg = 0.0f;
    }
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    for (const Particle& p : state.particles) {
        if (!p.active) continue;
        // The zoom is added for drawing only, so stored positions stay relative to the fountain's
        // origin.
        float z = p.z + state.zoom;
        glColor4f(p.r, p.g, p.b, p.life);
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2d(1, 1);
        glVertex3f(p.x + 0.5f, p.y + 0.5f, z);
        glTexCoord2d(0, 1);
        glVertex3f(p.x - 0.5f, p.y + 0.5f, z);
        glTexCoord2d(1, 0);
        glVertex3f(p.x + 0.5f, p.y - 0.5f, z);
        glTexCoord2d(0, 0);
        glVertex3f(p.x - 0.5f, p.y - 0.5f, z);
        glEnd();
    }
    // Runs after drawing and without asking whether animation is playing, so each Draw advances
    // the fountain one step.
    Update();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int) {
    Update();
}

void Kill() {
    if (state.texture) glDeleteTextures(1, &state.texture);
    state.texture = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"slowdown", &state.slowdown, Number, 1, 4, "how slowly the particles move (+, -)"},
    {"zoom", &state.zoom, Number, -80, -10, "distance of the fountain (Page Up, Page Down)"},
    {"xSpeed", &state.xSpeed, Number, -200, 200, "sideways push on new particles (Left, Right)"},
    {"ySpeed", &state.ySpeed, Number, -200, 200, "upward push on new particles (Up, Down)"},
    {"rainbow", &state.rainbow, Flag, 0, 1, "colours cycle by themselves (Enter)"},
    {"colourIndex",
     &state.colourIndex,
     Integer,
     0,
     11,
     "colour of new particles; stops the rainbow (Space)",
     {},
     [] {
         // Does what Space does to the rainbow, so that it does not move on from a colour set in
         // the panel.
         state.rainbow = false;
         state.updateCounter = 0;
     }},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson19
