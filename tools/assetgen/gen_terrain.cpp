// The landscape of the terrain lessons and the space flight: a smooth
// fractal height field of 1024 x 1024 bytes that tiles (the lookups wrap),
// written raw and as the matching greyscale bitmap.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace assetgen {

namespace {

constexpr int kSide = 1024;

}  // namespace

std::vector<uint8_t> MakeTerrainHeights(int side, uint32_t seed) {
    std::vector<float> field(size_t(side) * side);
    const int basePeriod = 3;  // hills across the map at the coarsest octave
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float u = float(x) / side * basePeriod, v = float(y) / side * basePeriod;
            float sum = 0, amplitude = 1, total = 0;
            for (int octave = 0, frequency = 1; octave < 6; ++octave, frequency *= 2) {
                float n = PerlinNoise(u * frequency, v * frequency, seed + octave * 7919u,
                                      basePeriod * frequency);
                sum += amplitude * n;
                total += amplitude;
                amplitude *= 0.4f;  // quickly weaker detail keeps the slopes smooth
            }
            field[size_t(y) * side + x] = sum / total;
        }
    }
    auto [lo, hi] = std::minmax_element(field.begin(), field.end());
    const float low = *lo, range = std::max(1e-6f, *hi - *lo);
    std::vector<uint8_t> bytes(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        float t = (field[i] - low) / range;
        t = std::pow(t, 1.6f);  // broad lowlands, rounder peaks
        bytes[i] = uint8_t(std::lround(4 + t * 248));
    }
    return bytes;
}

bool GenerateTerrain(const GenContext& context) {
    const std::vector<uint8_t> heights = MakeTerrainHeights(kSide, 34);
    Picture grey(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint8_t h = heights[size_t(y) * kSide + x];
            grey.SetBytes(x, y, h, h, h);
        }
    return WriteRaw(context.Path("Data/Terrain.raw"), heights) &&
           WriteBmp24(context.Path("Data/terrain.bmp"), grey);
}

}  // namespace assetgen
