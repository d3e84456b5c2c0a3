// Lesson 17's state and print, for tests that watch them.
#pragma once
#include <GL/gl.h>

namespace lesson17 {

struct State {
    float c1 = 0.0f, c2 = 0.0f;   // counters for colour and position
    GLuint textures[2] = {0, 0};  // font, bumps
    unsigned fontBase = 0;
};
extern State state;
void Print(int x, int y, const char* text, int set);

}  // namespace lesson17
