// Lesson 14's state and text measure, for tests that watch them.
#pragma once
#include <GL/gl.h>

#include "platform/media/fonts.h"

namespace lesson14 {

struct State {
    float r = 0.0f;  // rotation and colour counter
    unsigned fontBase = 0;
    platform::OutlineGlyphMetrics glyphs[256];
};
extern State state;
float TextWidth(const char* text);  // sum of the glyph advances

}  // namespace lesson14
