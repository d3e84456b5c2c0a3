// Lesson 19's keys and particle update as plain logic, with scripted
// random numbers.
#include <gtest/gtest.h>

#include <vector>

#include "host/shared_state.h"
#include "lessons/lesson19.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "tests/support/scripted_random.h"

namespace {

using lesson19::state;
namespace vk = platform::vk;

using testing_support::script;
using testing_support::Scripted;
using testing_support::scriptNext;

class ParticleFountainTest : public ::testing::Test {
  protected:
    // The order matters: assigning a fresh state also resets its random source, so Scripted is put
    // in afterwards. Script and position are globals and are set back as well, or a test would go
    // on reading where the one before it stopped.
    void SetUp() override {
        host::ResetHostStateForTests();
        state = {};
        script = {0};
        scriptNext = 0;
        state.random = Scripted;
    }
    // The key is set again before each call, so a key that Keys clears acts every time too. The
    // return value 1 shows that the press was handled.
    void Press(int key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            host::keyState[key] = 1;
            ASSERT_EQ(lesson19::Keys(), 1);
        }
    }
};

// Each end is held from two sides: the first check shows that the key reaches the limit, the
// second that it stops there, with slack for a last step that lands just past it.
TEST_F(ParticleFountainTest, SlowdownStaysBetweenOneAndFour) {
    Press(vk::Subtract, 250);
    EXPECT_GE(state.slowdown, 4.0f);
    EXPECT_LT(state.slowdown, 4.02f);
    Press(vk::Add, 400);
    EXPECT_LE(state.slowdown, 1.0f);
    EXPECT_GT(state.slowdown, 0.98f);
}

TEST_F(ParticleFountainTest, SpeedsStopAtTwoHundred) {
    struct Case {
        int key;
        float* value;
        float bound;
    };
    // The cases build on each other. Down starts from the 200 that Up left, so it has 400 units to
    // cross to reach -200, and 450 presses are enough for that; Left follows Right in the same
    // way.
    const Case cases[] = {{vk::Up, &state.ySpeed, 200},
                          {vk::Down, &state.ySpeed, -200},
                          {vk::Right, &state.xSpeed, 200},
                          {vk::Left, &state.xSpeed, -200}};
    for (const Case& c : cases) {
        Press(c.key, 450);
        EXPECT_FLOAT_EQ(*c.value, c.bound) << "key " << c.key;
    }
}

TEST_F(ParticleFountainTest, PullsStopOneStepPastOneAndAHalf) {
    for (lesson19::Particle& p : state.particles) p.yg = -0.8f;
    Press(vk::Numpad0 + 8, 300);
    EXPECT_GE(state.particles[0].yg, 1.5f);
    EXPECT_LT(state.particles[0].yg, 1.511f);
    // Particle 999 is compared with particle 0 to show that the key reaches to the far end of the
    // array.
    EXPECT_FLOAT_EQ(state.particles[999].yg, state.particles[0].yg) << "every particle";
    Press(vk::Numpad0 + 2, 400);
    EXPECT_LE(state.particles[0].yg, -1.5f);
    EXPECT_GT(state.particles[0].yg, -1.511f);
    Press(vk::Numpad0 + 6, 300);
    EXPECT_GE(state.particles[5].xg, 1.5f);
    Press(vk::Numpad0 + 4, 400);
    EXPECT_LE(state.particles[5].xg, -1.5f);
    EXPECT_GT(state.particles[5].xg, -1.511f);
}

TEST_F(ParticleFountainTest, TwelveSpacesBringTheColourBack) {
    state.colourIndex = 5;
    Press(vk::Space);
    EXPECT_FALSE(state.rainbow);
    EXPECT_EQ(state.colourIndex, 6u);
    // The index runs modulo 12: from 6, eleven more presses give 17, which is 5 again after
    // passing from 11 to 0.
    Press(vk::Space, 11);
    EXPECT_EQ(state.colourIndex, 5u);
    Press(vk::Return);
    EXPECT_TRUE(state.rainbow);
}

TEST_F(ParticleFountainTest, TabThrowsEveryParticleFromTheOrigin) {
    // The position starts at (3, 4, 5) and the speeds at 0, so the origin and the new speeds can
    // come from nothing but the key.
    for (lesson19::Particle& p : state.particles)
        p = {true, 0.5f, 0.01f, 1, 0, 0, 3, 4, 5, 0, 0, 0, 0, -0.8f, 0};
    script = {40, 10, 0};  // xi = (40 - 26) * 10, yi = (10 - 25) * 10, zi = -250
    Press(vk::Tab);
    const lesson19::Particle& p = state.particles[0];
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_FLOAT_EQ(p.xi, 140.0f);
    EXPECT_FLOAT_EQ(p.yi, -150.0f);
    EXPECT_FLOAT_EQ(p.zi, -250.0f);
    EXPECT_FLOAT_EQ(p.life, 0.5f) << "life, fade and colour are kept";
    EXPECT_FLOAT_EQ(p.r, 1.0f);
}

TEST_F(ParticleFountainTest, AParticleMovesFallsFadesAndRestarts) {
    state.rainbow = false;
    state.colourIndex = 8;
    state.xSpeed = 10;
    lesson19::Particle& p = state.particles[0];
    // The first update gives x = 200 / 2000 = 0.1, yi = 100 - 0.8 = 99.2 and life = 0.05 - 0.03 =
    // 0.02. The second takes life to -0.01, which is below 0 and restarts the particle.
    p = {true, 0.05f, 0.03f, 1, 0.5f, 0.5f, 0, 0, 0, 200, 100, 0, 0, -0.8f, 0};
    lesson19::Update();
    EXPECT_FLOAT_EQ(p.x, 200.0f / 2000.0f) << "moved before the pull";
    EXPECT_FLOAT_EQ(p.yi, 99.2f);
    EXPECT_FLOAT_EQ(p.life, 0.02f);
    // A restart draws four numbers in this order. Fade becomes 50 / 1000 + 0.003 = 0.053, and xi
    // starts from xSpeed: 10 + 7 - 32 = -15. The position is rewound so that the 50 is the next
    // number drawn.
    script = {50, 7, 45, 20};  // fade, xi, yi, zi
    scriptNext = 0;
    lesson19::Update();  // life below 0: restart
    EXPECT_FLOAT_EQ(p.life, 1.0f);
    EXPECT_FLOAT_EQ(p.fade, 0.053f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.xi, 10 + 7 - 32.0f);
    EXPECT_FLOAT_EQ(p.yi, 45 - 30.0f);
    EXPECT_FLOAT_EQ(p.zi, 20 - 30.0f);
    EXPECT_FLOAT_EQ(p.b, 1.0f) << "colour 8 is (0.5, 0.5, 1)";
    EXPECT_FLOAT_EQ(p.r, 0.5f);
    EXPECT_FLOAT_EQ(p.yg, -0.8f) << "pull kept";

    // Both values are exact in binary, so the subtraction gives a true 0 and tests the strict
    // comparison rather than rounding.
    p.life = 0.25f;
    p.fade = 0.25f;
    lesson19::Update();
    EXPECT_EQ(p.life, 0.0f) << "exactly 0 does not restart";
}

TEST_F(ParticleFountainTest, UpdateCounterNeverOverflows) {
    state.rainbow = false;
    // Eleven steps of one would wrap this value to 0. After the 101 updates of this test a wrapped
    // counter would stand at 90, far below the 1000 that is asked for.
    state.updateCounter = 0xFFFFFFFFu - 10;
    lesson19::Update();
    EXPECT_GE(state.updateCounter, 1000u) << "no wrap to a small number";
    for (int i = 0; i < 100; ++i) lesson19::Update();
    EXPECT_GE(state.updateCounter, 1000u);
}

TEST_F(ParticleFountainTest, RainbowMovesTheColourOnByItself) {
    for (lesson19::Particle& p : state.particles) p.active = true;
    unsigned start = state.colourIndex;
    // The 26 updates move the colour exactly one place, and the modulo covers a start at 11. The
    // rainbow is not switched on here: the test relies on it being on in the start values that
    // SetUp restores.
    for (int i = 0; i < 26; ++i) lesson19::Update();
    EXPECT_EQ(state.colourIndex, (start + 1) % 12);
    state.rainbow = false;
    for (int i = 0; i < 100; ++i) lesson19::Update();
    EXPECT_EQ(state.colourIndex, (start + 1) % 12) << "not without the rainbow";
}

}  // namespace
