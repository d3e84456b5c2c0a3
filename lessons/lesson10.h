// Lesson 10's world and camera, for tests that walk through it.
#pragma once
#include <GL/gl.h>

#include <vector>

#include "lessons/common/text_data.h"

namespace lesson10 {

struct State {
    float xPosition = 0, zPosition = 0;
    float heading = 0, yRotation = 0;
    float walkBiasAngle = 0, walkBias = 0;
    float lookAngle = 0;
    unsigned filter = 0;
    bool blend = false;
    GLuint textures[3] = {};
    std::vector<lessons::WorldTriangle> world;
};
extern State state;

}  // namespace lesson10
