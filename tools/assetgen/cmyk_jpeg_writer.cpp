// CMYK JPEGs as print tools write them, for tests of the decoder's colours.
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>

#include "tools/assetgen/writers.h"

namespace assetgen {

std::vector<uint8_t> EncodeCmykJpeg(const Picture& picture, CmykKind kind, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (kind == CmykKind::AdobeYcck) jpeg_set_colorspace(&info, JCS_YCCK);
    // The library writes Adobe's marker for CMYK by default; a plain file has none.
    info.write_Adobe_marker = kind != CmykKind::Plain;
    jpeg_start_compress(&info, TRUE);
    const bool inverted = kind != CmykKind::Plain;
    std::vector<uint8_t> row(size_t(picture.width) * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            const int r = p[0], g = p[1], b = p[2];
            const int k = 255 - std::max({r, g, b});
            uint8_t ink[4] = {0, 0, 0, uint8_t(k)};
            if (k < 255)
                for (int c = 0; c < 3; ++c) ink[c] = uint8_t((255 - p[c] - k) * 255 / (255 - k));
            for (int c = 0; c < 4; ++c)
                row[size_t(x) * 4 + c] = inverted ? uint8_t(255 - ink[c]) : ink[c];
        }
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

}  // namespace assetgen
