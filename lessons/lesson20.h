// Lesson 20's flags and roll, for the lesson and its tests.
#pragma once
#include <GL/gl.h>

namespace lesson20 {

enum Texture { Logo, Mask1, Image1, Mask2, Image2, kTextureCount };

struct State {
    bool masking = true;
    bool spinningScene = false;  // scene 2: one image turning in front
    float roll = 0;              // 0 to 1
    GLuint textures[kTextureCount] = {};
};
extern State state;

}  // namespace lesson20
