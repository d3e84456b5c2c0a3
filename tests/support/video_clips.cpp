/*
 * Makes small test videos whose frames can be told apart by colour, and edits their bytes to
 * produce damaged ones. A test writes a clip, reads it back, changes a header field in memory and
 * writes the result out again.
 */
#include "tests/support/video_clips.h"

#include <cstdio>
#include <cstring>

#include "tools/assetgen/video_writer.h"

namespace testing_support {

std::vector<uint8_t> ClipColour(int frame) {
    // Far apart from frame to frame, so a wrong frame shows.
    static const uint8_t kColours[][3] = {{230, 30, 30},  {30, 220, 40},  {240, 230, 40},
                                          {230, 40, 220}, {40, 220, 230}, {250, 250, 250},
                                          {250, 140, 20}, {120, 40, 200}};
    // The colours repeat after eight frames, so frame 8 looks like frame 0.
    const uint8_t* c = kColours[frame % 8];
    return {c[0], c[1], c[2]};
}

bool WriteTestClip(const std::string& path, int frames, int framesPerSecond) {
    std::vector<assetgen::Picture> pictures;
    for (int k = 0; k < frames; ++k) {
        assetgen::Picture p(kClipWidth, kClipHeight);
        const std::vector<uint8_t> top = ClipColour(k);
        for (int y = 0; y < kClipHeight; ++y)
            for (int x = 0; x < kClipWidth; ++x) {
                // The lower half never changes, so a picture shown upside down is noticed too.
                if (y < kClipHeight / 2)
                    p.SetBytes(x, y, top[0], top[1], top[2]);
                else
                    p.SetBytes(x, y, 20, 30, 120);
            }
        pictures.push_back(std::move(p));
    }
    return assetgen::WriteMjpegAvi(path, pictures, framesPerSecond, 2);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty vector may have a null data pointer, so fwrite is skipped.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closes the file even after a short write, and counts a failed flush as failure.
    return std::fclose(f) == 0 && ok;
}

long FindTag(const std::vector<uint8_t>& bytes, const char* tag, size_t from) {
    // Adding to i avoids the wrap-around that size() - 4 would have on short input.
    for (size_t i = from; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], tag, 4) == 0) return long(i);
    return -1;
}

void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

bool PatchStreamHeader(std::vector<uint8_t>& bytes, size_t field, uint32_t value) {
    long strh = FindTag(bytes, "strh");
    // The tag and the chunk's size take 4 bytes each, so field 0 starts 8 bytes after the tag.
    if (strh < 0 || size_t(strh) + 8 + field + 4 > bytes.size()) return false;
    PutLittleEndian32(bytes, size_t(strh) + 8 + field, value);
    return true;
}

}  // namespace testing_support
