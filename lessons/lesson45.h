// Lesson 45's state, for tests.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace lesson45 {

struct TerrainMesh {
    int vertexCount = 0;
    std::vector<float> vertices;   // x, y, z per vertex; released once in a buffer
    std::vector<float> texCoords;  // s, t per vertex; released once in a buffer
    GLuint textureName = 0;
    GLuint vertexBuffer = 0, texCoordBuffer = 0;
};

struct State {
    TerrainMesh* mesh = nullptr;
    uint8_t useBuffers = 0;
    float yRotation = 0.0f;
    int32_t frames = 0;
    int32_t lastTitleTick = 0;
    int32_t framesPerSecond = 0;
};
extern State state;

// Builds state.mesh from a bitmap height map; false on failure.
bool LoadHeightMapMesh(const char* file, float heightScale, float step);

}  // namespace lesson45
