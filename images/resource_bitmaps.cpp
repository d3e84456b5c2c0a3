/*
 * Finds a bitmap resource by its id and decodes the bytes into a new image owned by the caller.
 */
#include "images/resource_bitmaps.h"

#include "resources/bitmaps.h"

namespace images {

TextureBitmap LoadBitmapResource(int id) {
    const std::span<const uint8_t> bytes = resources::BitmapResource(id);
    if (bytes.empty()) return nullptr;
    auto bitmap = std::make_unique<platform::Image>();
    if (!platform::DecodeImage(bytes.data(), bytes.size(), *bitmap)) return nullptr;
    return bitmap;
}

}  // namespace images
