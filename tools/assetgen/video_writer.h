// Writes motion-JPEG video in an AVI file at a constant frame rate, for the
// video lesson's data and for the tests that make their own clips.
#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/writers.h"

namespace assetgen {

// Every picture must have the first one's size (even sides, RGB). False when
// the file cannot be written or the encoder is missing.
bool WriteMjpegAvi(const std::string& path, const std::vector<Picture>& frames, int framesPerSecond,
                   int quality = 4);

}  // namespace assetgen
