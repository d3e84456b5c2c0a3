// Lesson 21: a grid game in 2D pixel coordinates. The player traces the
// lines of an 11 x 11 grid while enemies chase it; closed boxes uncover a
// picture, an hourglass freezes the enemies, and sounds mark the events.
// The game logic lives in the tick; draw only draws and sees whether the
// grid is complete.
#include "lessons/lesson21.h"

#include <GL/gl.h>

#include <cstdio>

#include "lessons/common/font_sheet.h"
#include "lessons/common/format_text.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/random_source.h"
#include "lessons/common/textures.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"

namespace lesson21 {

// Key presses, Tick and Draw all work on the one global state. A key press marks a segment as
// traced at once and moves the player's target point; the ticks then carry the marker there in
// pixels, let the enemies follow and run the hourglass. Draw answers through state.complete, which
// the next tick turns into a new stage, so a traced grid ends its stage only once both have run.
// Init has to come first, since it loads the textures and lists that Draw uses and spreads out the
// enemies.
State state;

namespace {

int Rand(int n) {
    return lessons::RandomBelow(state.random, n);
}
// Level and stage both stop at 3, so this reaches at most 3 * 3 = 9, the size of state.enemies. It
// is 0 after a restart, which sets stage to 0, until the next tick raises it to 1.
int EnemiesInPlay() {
    return state.level * state.stage;
}
// Exact comparison works because pixels change by kStep = 5, which divides both the 60 pixel
// column spacing and the 40 pixel row spacing. A step that does not divide both could swing around
// a point without ever landing on it.
bool Resting(const Mover& m) {
    return m.fx == 60 * m.c && m.fy == 40 * m.r;
}

void ClearGrid() {
    for (auto& column : state.h)
        for (bool& segment : column) segment = false;
    for (auto& column : state.v)
        for (bool& segment : column) segment = false;
}

// Shifts the target by at most one point per axis, and only while the enemy is settled on the
// other axis. The column goes first: once e.c changes, fx no longer equals 60 * e.c, so the row
// tests fail and the enemy stays on the grid lines instead of cutting diagonally.
void Chase(Mover& e) {
    const Mover& p = state.player;
    if (e.c < p.c && e.fy == 40 * e.r) e.c += 1;
    if (e.c > p.c && e.fy == 40 * e.r) e.c -= 1;
    if (e.r < p.r && e.fx == 60 * e.c) e.r += 1;
    if (e.r > p.r && e.fx == 60 * e.c) e.r -= 1;
}

// Moves every enemy in play one step towards its target. Spin grows when going right or down and
// shrinks when going left or up, so an enemy seems to roll the way it travels.
void MoveEnemies() {
    for (int i = 0; i < EnemiesInPlay(); ++i) {
        Mover& e = state.enemies[i];
        if (e.fx < 60 * e.c) {
            e.fx += kStep;
            e.spin += kStep;
        }
        if (e.fx > 60 * e.c) {
            e.fx -= kStep;
            e.spin -= kStep;
        }
        if (e.fy < 40 * e.r) {
            e.fy += kStep;
            e.spin += kStep;
        }
        if (e.fy > 40 * e.r) {
            e.fy -= kStep;
            e.spin -= kStep;
        }
    }
}

// Twelve ticks cover a column (60 / 5) and eight cover a row (40 / 5). Until then Resting is false
// and further moves are ignored.
void MovePlayer() {
    Mover& p = state.player;
    if (p.fx < 60 * p.c) p.fx += kStep;
    if (p.fx > 60 * p.c) p.fx -= kStep;
    if (p.fy < 40 * p.r) p.fy += kStep;
    if (p.fy > 40 * p.r) p.fy -= kStep;
}

// Also carries out a restart, which arrives here with stage 0 and leaves with stage 1. After stage
// 3 of level 1 there are 2 * 1 = 2 enemies, fewer than the 3 before.
void CompleteStage() {
    platform::PlaySound("Data/Complete.wav", platform::SoundMode::Sync);
    state.stage += 1;
    if (state.stage > 3) {
        state.displayedLevel += 1;
        state.stage = 1;
        state.level += 1;
        // Difficulty stays at level 3 while displayedLevel goes on counting. From here on each
        // finished level earns a life, up to 5.
        if (state.level > 3) {
            state.level = 3;
            if (state.lives < 5) state.lives += 1;
        }
    }
    // Comes after the new level and stage are set, because they decide how many enemies get a
    // position.
    ResetPositions();
    ClearGrid();
    state.complete = false;
    state.restartPending = false;
}

// Counts in kStep units, not in ticks. At level 1 a hidden or shown hourglass lasts until the
// counter passes 6000, which takes 1201 ticks; at level 3 the limit is 2000, or 401 ticks. Each
// change of state sets the counter back to 0, so a single call cannot run through two changes.
void AdvanceHourglass() {
    Hourglass& g = state.hourglass;
    g.counter += kStep;
    if (g.state == 0 && g.counter > 6000 / state.level) {
        platform::PlaySound("Data/hourglass.wav", platform::SoundMode::Async);
        // The added 1 keeps the hourglass out of column 0, where the player starts.
        g.c = Rand(10) + 1;
        g.r = Rand(11);
        g.state = 1;
        g.counter = 0;
    }
    if (g.state == 1 && g.counter > 6000 / state.level) {
        g.state = 0;
        g.counter = 0;
    }
    // The freeze lengthens with the level: past 1000 at level 1 and past 2000 at level 3. Stopping
    // the sound here ends the loop that Tick started.
    if (g.state == 2 && g.counter > 500 * state.level + 500) {
        platform::StopSound();
        g.state = 0;
        g.counter = 0;
    }
}

// Moves act only on a player resting on its point; otherwise the key is
// used up without effect.
bool CanMove() {
    return !state.gameOver && Resting(state.player);
}

// A segment is indexed by its upper or left end. Up and Left therefore move the target first and
// mark afterwards, while Down and Right mark first: going up from (3, 5) and down from (3, 4) both
// mark v[3][4].
constexpr lessons::KeyAction kKeys[] = {
    {platform::vk::Key('A'), [] { state.smoothing = !state.smoothing; }},
    {platform::vk::Up,
     [] {
         Mover& p = state.player;
         if (CanMove() && p.r > 0) {
             p.r -= 1;
             state.v[p.c][p.r] = true;
         }
     }},
    {platform::vk::Down,
     [] {
         Mover& p = state.player;
         if (CanMove() && p.r < kRows - 1) {
             state.v[p.c][p.r] = true;
             p.r += 1;
         }
     }},
    {platform::vk::Right,
     [] {
         Mover& p = state.player;
         if (CanMove() && p.c < kColumns - 1) {
             state.h[p.c][p.r] = true;
             p.c += 1;
         }
     }},
    {platform::vk::Left,
     [] {
         Mover& p = state.player;
         if (CanMove() && p.c > 0) {
             p.c -= 1;
             state.h[p.c][p.r] = true;
         }
     }},
    {platform::vk::Space,
     [] {
         if (!state.gameOver) return;
         state.gameOver = false;
         // Hands the restart to CompleteStage in the next tick. restartPending stops Draw from
         // clearing the flag in between, as the old grid may not be fully traced, and stage is 0
         // because CompleteStage adds 1.
         state.complete = true;
         state.restartPending = true;
         state.level = 1;
         state.displayedLevel = 1;
         state.stage = 0;
         state.lives = 5;
     }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

void BuildFont() {
    state.fontBase = lessons::BuildFontSheetLists(state.textures[0], 15, lessons::FontRows::YDown);
}

// Expects the font texture to be bound already, and leaves texturing off, which the untextured
// lines drawn afterwards rely on.
template <class... Args>
void Print(int x, int y, int set, const char* format, Args... args) {
    const std::string text = lessons::FormatText(format, args...);
    if (text.empty()) return;
    if (set > 1) set = 1;
    glEnable(GL_TEXTURE_2D);
    glLoadIdentity();
    glTranslated(x, y, 0);
    // Each set has 128 lists, the first of them for character 32. 'A' (65) is list fontBase + 33
    // in set 0 and fontBase + 161 in set 1.
    glListBase(state.fontBase - 32 + 128 * static_cast<unsigned>(set));
    if (set == 0) glScalef(1.5f, 2.0f, 1.0f);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glDisable(GL_TEXTURE_2D);
}

// Draws three numbers from the same source as the positions, so frames that show a flickering
// colour also move the random sequence on.
void RandomColour() {
    glColor3ub(static_cast<GLubyte>(Rand(255)), static_cast<GLubyte>(Rand(255)),
               static_cast<GLubyte>(Rand(255)));
}

void Line(int x0, int y0, int x1, int y1) {
    glVertex2i(x0, y0);
    glVertex2i(x1, y1);
}

// The player's marker: an X, and a plus turned by half as much again.
void PlayerMarker(float spin, float sign) {
    glRotatef(sign * spin, 0.0f, 0.0f, 1.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_LINES);
    Line(-5, -5, 5, 5);
    Line(5, -5, -5, 5);
    glEnd();
    // Adds to the turn already made, so the plus stands at 1.5 * spin. When spin wraps at 360 that
    // is 540 degrees, a multiple of 90, and the plus does not jump.
    glRotatef(sign * spin * 0.5f, 0.0f, 0.0f, 1.0f);
    glColor3f(0.0f, 0.75f, 0.0f);
    glBegin(GL_LINES);
    Line(-7, 0, 7, 0);
    Line(0, -7, 0, 7);
    glEnd();
}

// Pixel of grid point (c, r).
int PixelX(int c) {
    return 20 + 60 * c;
}
int PixelY(int r) {
    return 70 + 40 * r;
}

// Returns true only if no segment was left untraced; Draw uses that as its test for a finished
// stage.
bool DrawGrid() {
    bool allTraced = true;
    glLineWidth(2.0f);
    glDisable(GL_LINE_SMOOTH);
    glLoadIdentity();
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            int x = PixelX(c), y = PixelY(r);
            if (c < kColumns - 1) {
                if (state.h[c][r])
                    glColor3f(1, 1, 1);
                else {
                    glColor3f(0.0f, 0.5f, 1.0f);
                    allTraced = false;
                }
                glBegin(GL_LINES);
                Line(x, y, x + 60, y);
                glEnd();
            }
            if (r < kRows - 1) {
                if (state.v[c][r])
                    glColor3f(1, 1, 1);
                else {
                    glColor3f(0.0f, 0.5f, 1.0f);
                    allTraced = false;
                }
                glBegin(GL_LINES);
                Line(x, y, x, y + 40);
                glEnd();
            }
            // The two bounds tests must stay in front: the last column and row have no box, and
            // h[c][r + 1] or v[c + 1][r] would be read past the arrays there.
            if (c < kColumns - 1 && r < kRows - 1 && state.h[c][r] && state.h[c][r + 1] &&
                state.v[c][r] && state.v[c + 1][r]) {
                // Each box shows a tenth of the picture each way, with t flipped so the picture
                // stands upright. Box (3, 2) takes u from 0.3 to 0.4 and v from 0.8 down to 0.7,
                // and fills x 201 to 259 and y 151 to 189, one pixel inside its lines.
                float u = c / 10.0f, t = r / 10.0f;
                glEnable(GL_TEXTURE_2D);
                glColor3f(1, 1, 1);
                glBindTexture(GL_TEXTURE_2D, state.textures[1]);
                glBegin(GL_QUADS);
                glTexCoord2f(u + 0.1f, 1.0f - t);
                glVertex2i(79 + 60 * c, 71 + 40 * r);
                glTexCoord2f(u, 1.0f - t);
                glVertex2i(21 + 60 * c, 71 + 40 * r);
                glTexCoord2f(u, 1.0f - (t + 0.1f));
                glVertex2i(21 + 60 * c, 109 + 40 * r);
                glTexCoord2f(u + 0.1f, 1.0f - (t + 0.1f));
                glVertex2i(79 + 60 * c, 109 + 40 * r);
                glEnd();
                glDisable(GL_TEXTURE_2D);
            }
        }
    }
    glLineWidth(1.0f);
    if (state.smoothing) glEnable(GL_LINE_SMOOTH);
    return allTraced;
}

}  // namespace

// Leaves the traced lines alone, so losing a life costs no progress. Enemies start at column 5 or
// beyond, away from the player at (0, 0).
void ResetPositions() {
    state.player.c = state.player.r = 0;
    state.player.fx = state.player.fy = 0;
    for (int i = 0; i < EnemiesInPlay(); ++i) {
        Mover& e = state.enemies[i];
        e.c = Rand(6) + 5;
        e.r = Rand(11);
        e.fx = 60 * e.c;
        e.fy = 40 * e.r;
    }
}

int Init() {
    lessons::ClaimLessonId("21");
    lessons::SetOrthoProjection(true);
    lessons::FindDataDirectory();
    glGenTextures(2, state.textures);
    if (!lessons::LoadBitmapTexture("Data/Font.bmp", state.textures[0], GL_LINEAR, GL_LINEAR))
        return 0;
    if (!lessons::LoadBitmapTexture("Data/Image.bmp", state.textures[1], GL_LINEAR, GL_LINEAR))
        return 0;
    BuildFont();
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without this the enemy would share point (0, 0) with the player, and the first tick would
    // take a life.
    ResetPositions();
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, state.textures[0]);
    glColor3f(1.0f, 0.5f, 1.0f);
    Print(207, 24, 0, "GRID CRAZY");
    glColor3f(1.0f, 1.0f, 0.0f);
    Print(20, 20, 1, "Level:%2i", state.displayedLevel);
    Print(20, 40, 1, "Stage:%2i", state.stage);
    if (state.gameOver) {
        RandomColour();
        Print(472, 20, 1, "GAME OVER");
        Print(456, 40, 1, "PRESS SPACE");
    }
    // The life being played is the marker on the grid, so 5 lives show 4 spares, at x = 490, 530,
    // 570 and 610.
    for (int i = 0; i < state.lives - 1; ++i) {
        glLoadIdentity();
        glTranslatef(490.0f + 40.0f * static_cast<float>(i), 40.0f, 0.0f);
        PlayerMarker(state.player.spin, -1.0f);
    }

    bool allTraced = DrawGrid();
    if (allTraced)
        state.complete = true;
    else if (!state.restartPending)
        state.complete = false;

    const Hourglass& g = state.hourglass;
    if (g.state == 1) {
        glLoadIdentity();
        glTranslatef(static_cast<float>(PixelX(g.c)), static_cast<float>(PixelY(g.r)), 0.0f);
        glRotatef(g.spin, 0.0f, 0.0f, 1.0f);
        RandomColour();
        glBegin(GL_LINES);
        Line(-5, -5, 5, 5);
        Line(5, -5, -5, 5);
        Line(-5, 5, 5, 5);
        Line(-5, -5, 5, -5);
        glEnd();
    }

    glLoadIdentity();
    glTranslatef(state.player.fx + 20.0f, state.player.fy + 70.0f, 0.0f);
    PlayerMarker(state.player.spin, 1.0f);

    for (int i = 0; i < EnemiesInPlay(); ++i) {
        const Mover& e = state.enemies[i];
        glLoadIdentity();
        glTranslatef(e.fx + 20.0f, e.fy + 70.0f, 0.0f);
        glColor3f(1.0f, 0.5f, 0.5f);
        glBegin(GL_LINES);
        Line(0, -7, -7, 0);
        Line(-7, 0, 0, 7);
        Line(0, 7, 7, 0);
        Line(7, 0, 0, -7);
        glEnd();
        glRotatef(e.spin, 0.0f, 0.0f, 1.0f);
        glColor3f(1.0f, 0.0f, 0.0f);
        glBegin(GL_LINES);
        Line(-7, -7, 7, 7);
        Line(-7, 7, 7, -7);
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

// Targets are still updated during a freeze; only the pixel movement stops. The hourglass and the
// spins also run on after game over.
void Tick(int) {
    if (!state.gameOver) {
        for (int i = 0; i < EnemiesInPlay(); ++i) {
            Mover& e = state.enemies[i];
            Chase(e);
            // One call moves all the enemies, and resetting moveDelay keeps the others in this
            // loop from doing it again. That needs level to be at most 3, where the test is 0 > 0.
            // Enemies move every third tick at level 1, every second at level 2 and every tick at
            // level 3.
            if (state.moveDelay > 3 - state.level && state.hourglass.state != 2) {
                state.moveDelay = 0;
                MoveEnemies();
            }
            // Positions are compared in pixels, so the two have to coincide exactly.
            // ResetPositions then sets them at least 300 pixels apart, so the rest of the loop
            // cannot take a second life.
            if (state.player.fx == e.fx && state.player.fy == e.fy) {
                state.lives -= 1;
                if (state.lives == 0) state.gameOver = true;
                ResetPositions();
                platform::PlaySound("Data/Die.wav", platform::SoundMode::Sync);
            }
        }
        MovePlayer();
    }
    if (state.complete) CompleteStage();

    Hourglass& g = state.hourglass;
    // The sound loops for the whole freeze, until AdvanceHourglass or Kill stops it.
    if (state.player.fx == 60 * g.c && state.player.fy == 40 * g.r && g.state == 1) {
        platform::PlaySound("Data/freeze.wav", platform::SoundMode::AsyncLoop);
        g.state = 2;
        g.counter = 0;
    }

    state.player.spin += 0.5f * kStep;
    if (state.player.spin > 360.0f) state.player.spin -= 360.0f;
    g.spin -= 0.25f * kStep;
    if (g.spin < 0.0f) g.spin += 360.0f;

    AdvanceHourglass();
    state.moveDelay += 1;
}

void Kill() {
    // A freeze sound loops until stopped: it must not play on in the next lesson.
    platform::StopSound();
    glDeleteTextures(2, state.textures);
    state.textures[0] = state.textures[1] = 0;
    // 256 covers both sets of 128 characters. Zeroing the base keeps a second Kill from deleting
    // the lists again.
    if (state.fontBase) glDeleteLists(state.fontBase, 256);
    state.fontBase = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"smoothing", &state.smoothing, Flag, 0, 1, "smooth lines (A)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson21
