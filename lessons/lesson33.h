// Lesson 33's pictures and angle, for tests.
#pragma once
#include "images/tga.h"

namespace lesson33 {

struct State {
    // Uncompressed, then run-length encoded; the pixels are freed after the upload.
    images::TgaImage images[2];
    float spinAngle = 0;  // never reset
};
extern State state;

}  // namespace lesson33
