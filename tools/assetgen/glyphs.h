// Text in generated pictures: installed faces found by fontconfig pattern,
// drawn with FreeType as white coverage (font sheets) or in a colour (labels).
#pragma once
#include <string>

#include "tools/assetgen/writers.h"

namespace assetgen {

// The file of the installed face that best matches a pattern such as
// "DejaVu Sans Mono:bold"; empty when there is none.
std::string FontFile(const char* pattern);

// Characters 32..127 of a face in 96 consecutive 16-pixel cells of a 16 x 16
// sheet, starting at firstCell, white on black, each centred in its cell.
bool DrawGlyphSet(Picture& sheet, const std::string& file, int firstCell, int pixelHeight);

// A line of text centred on (centreX, baseline), painted over the picture.
bool DrawLabel(Picture& picture, const std::string& file, const std::string& text, int pixelHeight,
               float centreX, int baseline, const Colour& colour);

}  // namespace assetgen
