/*
 * Fills a caller's buffer from a raw file and answers height lookups from it; the colour helper
 * goes through the same lookup, so it wraps at the same edges.
 */
#include "lessons/common/height_map.h"

#include <GL/gl.h>

#include <cstdio>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"

namespace lessons {

void LoadRawHeightMap(const std::string& file, size_t size, uint8_t* buffer) {
    std::FILE* f = platform::OpenFile(file, "rb");
    if (!f) {
        platform::ShowMessage("Can't Find The Height Map!", "Error", platform::MessageIcon::None);
        return;
    }
    if (buffer && size > 0) std::fread(buffer, 1, size, f);
    // A file shorter than size is not reported: the end of the file sets no error, and the rest of
    // the buffer keeps its old bytes.
    if (std::ferror(f))
        platform::ShowMessage("Failed To Get Data!", "Error", platform::MessageIcon::None);
    std::fclose(f);
}

int HeightAt(const uint8_t* data, int x, int y) {
    if (!data) return 0;
    // Wrapped into 0..1023 whatever the sign, so no coordinate reads outside the map.
    int column = ((x % kHeightMapSide) + kHeightMapSide) % kHeightMapSide;
    int row = ((y % kHeightMapSide) + kHeightMapSide) % kHeightMapSide;
    // Row by row: (1025, 2) wraps to column 1 and reads byte 2 * 1024 + 1 = 2049.
    return data[row * kHeightMapSide + column];
}

void HeightColour(const uint8_t* data, int x, int y) {
    if (!data) return;
    // Heights up to 38 give no blue at all (38 / 256 is just under 0.15); 255 gives about 0.85.
    glColor3f(0.0f, 0.0f, -0.15f + HeightAt(data, x, y) / 256.0f);
}

}  // namespace lessons
