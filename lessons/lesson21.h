// Lesson 21's game state and steps, for tests that play the game without a window.
#pragma once
#include <GL/gl.h>

#include "lessons/common/random_source.h"

namespace lesson21 {

constexpr int kColumns = 11, kRows = 11;  // grid points
constexpr int kMaxEnemies = 9;
constexpr int kStep = 5;  // pixels a moving marker covers per tick

struct Mover {
    int fx = 0, fy = 0;  // pixels from grid point (0, 0)
    int c = 0, r = 0;    // the grid point it heads for
    float spin = 0.0f;
};

struct Hourglass {
    int state = 0;  // 0 hidden, 1 shown, 2 frozen
    int c = 0, r = 0;
    float spin = 0.0f;
    int counter = 0;
};

struct State {
    bool h[kColumns - 1][kRows] = {};  // h[c][r]: (c, r) to (c + 1, r)
    bool v[kColumns][kRows - 1] = {};  // v[c][r]: (c, r) to (c, r + 1)
    Mover player;
    Mover enemies[kMaxEnemies];
    Hourglass hourglass;
    int level = 1, displayedLevel = 1, stage = 1, lives = 5;
    bool gameOver = false;
    bool complete = false;
    bool restartPending = false;  // the complete flag was set by a restart
    int moveDelay = 0;
    bool smoothing = true;
    GLuint textures[2] = {0, 0};  // font, picture
    unsigned fontBase = 0;
    lessons::RandomSource random = lessons::DefaultRandom;
};
extern State state;
void ResetPositions();

}  // namespace lesson21
