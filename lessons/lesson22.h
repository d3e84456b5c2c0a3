// Lesson 22's flags, spin and textures, for tests that pick its drawing path.
#pragma once
#include <GL/gl.h>

namespace lesson22 {

struct State {
    bool emboss = true;
    bool bumpsOnly = false;
    bool multitexture = true;  // forced off when the driver cannot do it
    bool multitextureSupported = false;
    int textureUnits = 1;
    unsigned filter = 1;
    float xAngle = 0, yAngle = 0;
    float xSpeed = 0, ySpeed = 0.02f;
    float z = -5;
    GLuint base[3] = {}, bump[3] = {}, invertedBump[3] = {};
    GLuint logo = 0, multiLogo = 0;
};
extern State state;

// The light (0, 0, 2) carried into the cube's space for the current angles
// and distance; leaves the cube's modelview loaded.
void LightInObjectSpace(float light[4]);

}  // namespace lesson22
