// Lesson 37's state and readers, for tests.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lesson37 {

struct CelVertex {
    float normal[3];
    float position[3];
};
struct CelTriangle {
    CelVertex vertices[3];
};
static_assert(sizeof(CelTriangle) == 72, "the file's triangle record");

constexpr int kRampSize = 32;

struct State {
    std::vector<CelTriangle> model;  // empty until a model file is read
    float shadeRamp[kRampSize][3] = {};
    GLuint rampTexture = 0;
    float lightDirection[3] = {0, 0, 1};
    // Settings kept for the whole run.
    float modelAngle = 0.0f;
    bool rotating = false;
    bool drawOutline = true;
    bool smoothOutline = false;
    float outlineWidth = 3.0f;
    float outlineColour[3] = {0, 0, 0};
};
extern State state;

enum class ModelRead { Loaded, Missing, Malformed };
// Reads a count and that many 72-byte triangles. A file over 8 MB, or a count
// that is negative or larger than the file holds, is refused (why goes to
// reason) and the model is left empty.
ModelRead ReadCelModel(const std::string& path, std::vector<CelTriangle>& model,
                       std::string* reason = nullptr);
// Up to 32 shade values, one per line; the rest stay 0. False when the file
// cannot be opened.
bool ReadShadeRamp(const std::string& path, float ramp[kRampSize][3]);

}  // namespace lesson37
