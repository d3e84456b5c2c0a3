// Lesson 42's state and maze builder, for tests.
#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "lessons/common/random_source.h"

namespace lesson42 {

constexpr int kMazeSide = 128;             // pixels; cells are the even ones
constexpr int kMazeCells = kMazeSide / 2;  // per side
constexpr int kPauseMs = 5000;             // a finished maze stays this long

struct State {
    std::vector<uint8_t> mazePixels;  // 128 x 128 RGB, row-major
    int32_t builderX = 0, builderY = 0;
    uint8_t tintRed[4] = {}, tintGreen[4] = {}, tintBlue[4] = {};
    float spinX = 0, spinY = 0, spinZ = 0;
    uint8_t mazeDone = 0;
    int32_t pausedMs = 0;  // how long the finished maze has been shown
    GLUquadric* quadric = nullptr;
    lessons::RandomSource random = lessons::DefaultRandom;
    bool seedFromClock = true;  // tests keep their own sequence
};
extern State state;

// A new empty maze, new tints and a random start cell.
void ResetMaze();
// One builder step (marks and moves), as a tick does it after the spin.
void BuildStep();
// True when every cell is white.
bool MazeComplete();
bool PixelIsWhite(int x, int y);

}  // namespace lesson42
