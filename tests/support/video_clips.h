// Small motion-JPEG clips for the video tests, and byte-level surgery on
// AVI files (cutting them short, rewriting a header field) for the
// malformed cases.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Frame k: the top half in colour ClipColour(k), the bottom half dark blue.
constexpr int kClipWidth = 64, kClipHeight = 48;
std::vector<uint8_t> ClipColour(int frame);
bool WriteTestClip(const std::string& path, int frames, int framesPerSecond);

std::vector<uint8_t> ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The offset of the first occurrence of a four-character code, or -1.
long FindTag(const std::vector<uint8_t>& bytes, const char* tag, size_t from = 0);
void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);

// The header fields of an AVI's first stream header ("strh") by their offset
// in its data.
constexpr size_t kStrhHandler = 4, kStrhScale = 20, kStrhRate = 24, kStrhLength = 32;
// Rewrites one 32-bit field of the first stream header; false if there is none.
bool PatchStreamHeader(std::vector<uint8_t>& bytes, size_t field, uint32_t value);

}  // namespace testing_support
