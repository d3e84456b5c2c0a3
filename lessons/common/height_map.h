// The raw 1024 x 1024 height map: one unsigned byte per grid point, rows of
// 1024 points, no header. Lookups wrap, so the far edge of the last cell
// reads the first row or column again.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace lessons {

constexpr int kHeightMapSide = 1024;
constexpr size_t kHeightMapBytes = size_t(kHeightMapSide) * kHeightMapSide;

// Reads up to size bytes into buffer (which holds at least size bytes); a
// missing file or a read error is reported in a message box.
void LoadRawHeightMap(const std::string& file, size_t size, uint8_t* buffer);
// The height at column x, row y of a 1024 x 1024 map, taken modulo 1024 in
// both directions (negative coordinates wrap too); 0 without data.
int HeightAt(const uint8_t* data, int x, int y);
// Current colour (0, 0, height / 256 - 0.15); nothing without data.
void HeightColour(const uint8_t* data, int x, int y);

}  // namespace lessons
