// Writes what is in the current GL back buffer to a PNG file, so a run can
// be looked at afterwards.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads width x height RGB pixels of the back buffer (rows bottom-up, as GL gives them).
std::vector<uint8_t> ReadBackBuffer(int width, int height);
bool WriteFramebufferPng(const std::string& path, int width, int height);

}  // namespace platform
