// Lesson 45's state, for tests.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "platform/media/image.h"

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

// Far more than a real height map needs (1024 x 1024 pixels in 4-pixel
// cells give 65,536): a larger mesh would take gigabytes.
constexpr int kLargestMeshCells = 1 << 20;

// The mesh of a bitmap height map, two triangles per cell of step pixels;
// false when the cells do not tile the picture or are too many.
bool BuildHeightMapMesh(const platform::Image& bitmap, float heightScale, float step,
                        TerrainMesh& mesh);
// Builds state.mesh from a bitmap height map file; false on failure.
bool LoadHeightMapMesh(const char* file, float heightScale, float step);

}  // namespace lesson45
