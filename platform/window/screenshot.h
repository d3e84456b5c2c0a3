// Writes what is in the current GL back buffer to a PNG file, so a run can
// be looked at afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads width x height RGB pixels of the back buffer from its lower-left
// corner, or from (x, y) counted from there (rows bottom-up, as GL gives them).
std::vector<uint8_t> ReadBackBuffer(int width, int height, int x = 0, int y = 0);
// Through OpenOutputFile: false (and `why`) unless the whole PNG was written.
bool WriteFramebufferPng(const std::string& path, int width, int height, int x, int y,
                         std::string& why);
bool WriteFramebufferPng(const std::string& path, int width, int height, int x = 0, int y = 0);

}  // namespace platform
