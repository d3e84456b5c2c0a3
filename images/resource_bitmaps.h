// Bitmap resources of the program as texture bitmaps (24 bits, bottom-up,
// BGR, rows padded to 4 bytes), as loading them as device-independent
// sections gives them.
#pragma once
#include "images/textures.h"

namespace images {

// None when the program has no such bitmap or its bytes do not decode.
TextureBitmap LoadBitmapResource(int id);

}  // namespace images
