// Lesson 21's game step as plain logic: no window, scripted random numbers,
// and a recorder in place of the sound device.
#include <gtest/gtest.h>

#include <vector>

#include "host/shared_state.h"
#include "lessons/lesson21.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"
#include "tests/support/scripted_random.h"

namespace {

using lesson21::state;
namespace vk = platform::vk;

using testing_support::script;
using testing_support::Scripted;
using testing_support::scriptNext;

class GridGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ResetHostStateForTests();
        // The order matters: clearing the state also wipes its random source, so that is set
        // afterwards, and ResetPositions comes last because it draws from it. Tests with a table
        // of cases call SetUp again for each, which does not clear the recorded sounds.
        state = {};
        script = {0};
        scriptNext = 0;
        state.random = Scripted;
        lesson21::ResetPositions();
    }
    // Keys as the host delivers them: the flag is set, the keys operation runs.
    int Press(int key) {
        // Keys clears the flag of a key it takes and returns 1, even when the key has no effect.
        host::keyState[key] = 1;
        return lesson21::Keys();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) lesson21::Tick(15);
    }
    void TraceAll() {
        for (auto& column : state.h)
            for (bool& s : column) s = true;
        for (auto& column : state.v)
            for (bool& s : column) s = true;
    }
    // Enemies out of the player's way: far corner, and a game with them standing still.
    void ParkEnemies() {
        // Column 10 and row 10 at 60 and 40 units a step give 600 and 400, so each enemy rests on
        // its crossing. Nothing holds them there: they are merely too far away to matter in a
        // short test.
        for (auto& e : state.enemies) e = {600, 400, 10, 10, 0};
    }
    platform::SoundRecorder sounds;
    // Declared after the recorder it points to, since members are destroyed in reverse order and
    // the player has to go first.
    platform::ScopedSoundPlayer scoped{&sounds};
};

TEST_F(GridGameTest, StartsWithOneEnemyOnTheRightHalf) {
    // The column is drawn before the row. The position follows from both: 6 * 60 = 360 and 3 * 40
    // = 120.
    script = {7, 3};  // c = 7 % 6 + 5 = 6, r = 3
    scriptNext = 0;
    lesson21::ResetPositions();
    EXPECT_EQ(state.enemies[0].c, 6);
    EXPECT_EQ(state.enemies[0].r, 3);
    EXPECT_EQ(state.enemies[0].fx, 360);
    EXPECT_EQ(state.enemies[0].fy, 120);
    EXPECT_EQ(state.player.fx, 0);
    EXPECT_EQ(state.level * state.stage, 1);
    EXPECT_EQ(state.lives, 5);
}

TEST_F(GridGameTest, CompletionAdvancesStageAndLevelWithLivesCappedAtFive) {
    struct Case {
        int level, stage, lives, displayed;
        int wantLevel, wantStage, wantLives, wantDisplayed;
    };
    // The first four values are set, the last four expected. In the fourth row stage 3 becomes 4
    // and wraps to 1, the level would be 4 but stays 3, a life brings 4 to 5, and the displayed
    // level still climbs to 4.
    const Case cases[] = {
        {1, 1, 5, 1, 1, 2, 5, 1},  // next stage
        {1, 3, 5, 1, 2, 1, 5, 2},  // three stages make a level
        {2, 3, 3, 2, 3, 1, 3, 3},
        {3, 3, 4, 3, 3, 1, 5, 4},  // past level 3: stays 3, a life is added
        {3, 3, 5, 4, 3, 1, 5, 5},  // but never above 5
    };
    for (const Case& c : cases) {
        SetUp();
        sounds.entries.clear();
        state.level = c.level;
        state.stage = c.stage;
        state.lives = c.lives;
        state.displayedLevel = c.displayed;
        state.gameOver = true;  // nobody moves: only the completion step acts
        // Traces every segment so that the cleared grid can be told from one that was empty all
        // along.
        TraceAll();
        state.complete = true;
        lesson21::Tick(15);
        EXPECT_EQ(state.level, c.wantLevel) << "from level " << c.level << " stage " << c.stage;
        EXPECT_EQ(state.stage, c.wantStage) << "from level " << c.level << " stage " << c.stage;
        EXPECT_EQ(state.lives, c.wantLives) << "from level " << c.level << " stage " << c.stage;
        EXPECT_EQ(state.displayedLevel, c.wantDisplayed);
        EXPECT_FALSE(state.complete);
        EXPECT_FALSE(state.h[3][4]) << "grid cleared";
        ASSERT_FALSE(sounds.entries.empty());
        EXPECT_EQ(sounds.entries[0].path, "Data/Complete.wav");
        EXPECT_EQ(sounds.entries[0].mode, platform::SoundMode::Sync);
    }
}

TEST_F(GridGameTest, HourglassShowsHidesAndFreezesForItsLevel) {
    struct Case {
        int level, hiddenTicks, freezeTicks;
    };
    // The hidden time is 1200 / level ticks and the freeze lasts 100 * (level + 1), so higher
    // levels offer the hourglass more often and hold the enemies longer. Each change comes on the
    // tick after the hidden or shown time is used up.
    const Case cases[] = {{1, 1200, 200}, {2, 600, 300}, {3, 400, 400}};
    for (const Case& c : cases) {
        SetUp();
        sounds.entries.clear();
        state.level = c.level;
        state.gameOver = true;  // enemies and player stand still
        Ticks(c.hiddenTicks);
        EXPECT_EQ(state.hourglass.state, 0) << "level " << c.level << " still hidden";
        lesson21::Tick(15);
        ASSERT_EQ(state.hourglass.state, 1) << "level " << c.level << " shows";
        ASSERT_EQ(sounds.entries.size(), 1u);
        EXPECT_EQ(sounds.entries[0].path, "Data/hourglass.wav");
        EXPECT_EQ(sounds.entries[0].mode, platform::SoundMode::Async);
        Ticks(c.hiddenTicks);
        EXPECT_EQ(state.hourglass.state, 1) << "level " << c.level << " shown as long";
        lesson21::Tick(15);
        EXPECT_EQ(state.hourglass.state, 0) << "level " << c.level << " gone again";

        // Reaching a shown hourglass freezes the enemies, with a looping sound.
        state.hourglass = {1, 2, 3, 0, 0};
        // State 1 is a shown hourglass, here at column 2, row 3. The player has to stand on that
        // crossing in units as well, 2 * 60 = 120 and 3 * 40 = 120, and can reach it even with the
        // game over.
        state.player.c = 2;
        state.player.r = 3;
        state.player.fx = 120;
        state.player.fy = 120;
        sounds.entries.clear();
        lesson21::Tick(15);
        ASSERT_EQ(state.hourglass.state, 2);
        ASSERT_EQ(sounds.entries.size(), 1u);
        EXPECT_EQ(sounds.entries[0].path, "Data/freeze.wav");
        EXPECT_EQ(sounds.entries[0].mode, platform::SoundMode::AsyncLoop);
        // Counted from here because the recorder keeps its total from one case to the next. A
        // looping sound goes on until it is stopped, so the thaw must add exactly one stop.
        int stops = sounds.stops;
        Ticks(c.freezeTicks - 1);
        EXPECT_EQ(state.hourglass.state, 2) << "level " << c.level << " still frozen";
        lesson21::Tick(15);
        EXPECT_EQ(state.hourglass.state, 0) << "level " << c.level << " thawed";
        EXPECT_EQ(sounds.stops, stops + 1) << "the freeze sound is stopped";
    }
}

TEST_F(GridGameTest, HourglassNeverLandsInColumnZero) {
    state.gameOver = true;
    for (int value : {0, 9, 10, 19}) {
        script = {value};
        scriptNext = 0;
        // With its counter already at 6000 the hourglass appears on the very next tick, without
        // the 1200 ticks of waiting at level 1.
        state.hourglass = {0, 0, 0, 0, 6000};
        lesson21::Tick(15);
        ASSERT_EQ(state.hourglass.state, 1);
        EXPECT_GE(state.hourglass.c, 1) << "random " << value;
        EXPECT_LE(state.hourglass.c, 10) << "random " << value;
    }
}

TEST_F(GridGameTest, FrozenEnemiesStandStill) {
    ParkEnemies();
    state.enemies[0] = {300, 200, 4, 5, 0};  // heading for (4, 5) from (5, 5)
    // State 2 is the freeze. The ten ticks that follow are well short of the 200 it lasts at level
    // 1, so it does not run out by itself.
    state.hourglass = {2, 9, 9, 0, 0};
    Ticks(10);
    EXPECT_EQ(state.enemies[0].fx, 300) << "no move while frozen";
    state.hourglass.state = 0;
    // At level 1 an enemy moves on every third tick, so four ticks hold at least one move.
    Ticks(4);
    EXPECT_LT(state.enemies[0].fx, 300) << "moves again after the freeze";
}

TEST_F(GridGameTest, EnemiesMoveEveryThirdSecondOrEveryTickByLevel) {
    for (int level : {1, 2, 3}) {
        SetUp();
        state.level = level;
        ParkEnemies();
        state.enemies[0] = {300, 400, 5, 10, 0};
        state.player = {0, 0, 0, 0, 0};
        lesson21::Tick(15);  // the move delay starts at 0: no move on the first tick
        ASSERT_EQ(state.enemies[0].fx, 300);
        int moves = 0, fx = 300;
        for (int i = 0; i < 12; ++i) {
            lesson21::Tick(15);
            if (state.enemies[0].fx != fx) ++moves;
            fx = state.enemies[0].fx;
        }
        // An enemy moves every 4 - level ticks: 4, 6 and 12 moves in twelve ticks. Twelve divides
        // evenly by 3, 2 and 1, so the count is exact at each level.
        EXPECT_EQ(moves, 12 / (4 - level)) << "level " << level;
    }
}

TEST_F(GridGameTest, MovesStopAtTheGridEdges) {
    struct Case {
        int c, r, key;
    };
    const Case cases[] = {
        {0, 0, vk::Up}, {0, 0, vk::Left}, {10, 10, vk::Down}, {10, 10, vk::Right}};
    for (const Case& c : cases) {
        SetUp();
        state.player = {60 * c.c, 40 * c.r, c.c, c.r, 0};
        EXPECT_EQ(Press(c.key), 1) << "the key is taken";
        EXPECT_EQ(state.player.c, c.c);
        EXPECT_EQ(state.player.r, c.r);
        EXPECT_EQ(host::keyState[c.key], 0);
    }
    SetUp();
    // A segment is named by its left or upper end: going right from (0, 0) traces h[0][0], while
    // going up from (1, 1) traces v[1][0]. The player is set back to rest before each further key,
    // because keys have no effect on the way.
    Press(vk::Right);
    EXPECT_EQ(state.player.c, 1);
    EXPECT_TRUE(state.h[0][0]) << "the segment entered is traced";
    state.player = {60, 40, 1, 1, 0};
    Press(vk::Up);
    EXPECT_TRUE(state.v[1][0]);
    state.player = {60, 40, 1, 1, 0};
    Press(vk::Left);
    EXPECT_TRUE(state.h[0][1]);
    state.player = {60, 40, 1, 1, 0};
    Press(vk::Down);
    EXPECT_TRUE(state.v[1][1]);
}

TEST_F(GridGameTest, AKeyWhileMovingIsConsumedWithoutEffect) {
    ParkEnemies();
    Press(vk::Right);
    ASSERT_EQ(state.player.c, 1);
    // The player covers 5 units a tick, so the 60 units to the next column take twelve ticks: this
    // one and the eleven below.
    lesson21::Tick(15);  // on its way: fx = 5
    EXPECT_EQ(Press(vk::Right), 1);
    EXPECT_EQ(state.player.c, 1) << "not taken while moving";
    EXPECT_EQ(host::keyState[vk::Right], 0) << "and not remembered";
    EXPECT_FALSE(state.h[1][0]);
    Ticks(11);
    ASSERT_EQ(state.player.fx, 60) << "arrived";
    Press(vk::Right);
    EXPECT_EQ(state.player.c, 2);
}

TEST_F(GridGameTest, TouchingAnEnemyCostsALifeAndTheLastOneEndsTheGame) {
    ParkEnemies();
    // Puts the enemy on the player's own crossing, so the next tick is a touch. The draw of 3 then
    // sends it to column 3 % 6 + 5 = 8.
    state.enemies[0] = {0, 0, 0, 0, 0};
    script = {3, 4};  // the reset sends it to (8, 4)
    scriptNext = 0;
    lesson21::Tick(15);
    EXPECT_EQ(state.lives, 4);
    EXPECT_FALSE(state.gameOver);
    EXPECT_EQ(state.enemies[0].c, 8);
    ASSERT_EQ(sounds.entries.size(), 1u);
    EXPECT_EQ(sounds.entries[0].path, "Data/Die.wav");
    EXPECT_EQ(sounds.entries[0].mode, platform::SoundMode::Sync);

    state.lives = 1;
    state.enemies[0] = {0, 0, 0, 0, 0};
    state.player = {0, 0, 0, 0, 0};
    lesson21::Tick(15);
    EXPECT_EQ(state.lives, 0);
    EXPECT_TRUE(state.gameOver);
    Press(vk::Right);
    EXPECT_EQ(state.player.c, 0) << "no moves after game over";
}

TEST_F(GridGameTest, SpaceRestartsOnlyAfterGameOver) {
    Press(vk::Space);
    EXPECT_FALSE(state.complete) << "ignored while playing";
    state.gameOver = true;
    state.lives = 0;
    state.level = 3;
    state.displayedLevel = 7;
    state.stage = 2;
    state.h[2][2] = true;
    // The restart is done in two steps. The key only sets stage 0 and marks the grid complete; the
    // next tick runs the usual completion step, which raises the stage to 1, clears the grid and
    // plays its sound.
    Press(vk::Space);
    EXPECT_FALSE(state.gameOver);
    EXPECT_TRUE(state.complete);
    EXPECT_EQ(state.stage, 0);
    sounds.entries.clear();
    lesson21::Tick(15);
    EXPECT_EQ(state.level, 1);
    EXPECT_EQ(state.displayedLevel, 1);
    EXPECT_EQ(state.stage, 1);
    EXPECT_EQ(state.lives, 5);
    EXPECT_FALSE(state.h[2][2]) << "a cleared grid";
    ASSERT_FALSE(sounds.entries.empty());
    EXPECT_EQ(sounds.entries[0].path, "Data/Complete.wav");
}

TEST_F(GridGameTest, SpinsWrapAndTheSmoothingKeyToggles) {
    state.gameOver = true;
    // One tick of 15 turns the player by +2.5 and the hourglass by -1.25: 361.5 wraps to 1.5, and
    // -0.25 wraps to 359.75.
    state.player.spin = 359.0f;
    state.hourglass.spin = 1.0f;
    lesson21::Tick(15);
    EXPECT_FLOAT_EQ(state.player.spin, 1.5f);
    EXPECT_FLOAT_EQ(state.hourglass.spin, 359.75f);
    // The smoothing key works with the game over too, and starts from smoothing switched on.
    Press('A');
    EXPECT_FALSE(state.smoothing);
    Press('A');
    EXPECT_TRUE(state.smoothing);
}

}  // namespace
