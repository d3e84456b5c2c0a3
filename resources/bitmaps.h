// Bitmaps compiled into the program, by resource ID: each is the bytes of
// a BMP file. 105, 106 and 107 are the butterflies of lesson 38.
#pragma once
#include <cstdint>
#include <span>

namespace resources {

// Empty when the program holds no bitmap of that ID.
std::span<const uint8_t> BitmapResource(int id);

}  // namespace resources
