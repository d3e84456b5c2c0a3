/*
 * Stores pictures, sound and text as files, building most formats byte by byte in memory. The
 * Encode functions return complete byte vectors, which WriteBytes puts on disk; JPEG and PNG
 * instead go through an SDL surface and SDL_image. Both paths create the parent directories first.
 * Pictures are kept top-down in RGB order, so the BMP and TGA encoders flip the rows and swap red
 * and blue on the way out.
 */
#include "tools/assetgen/writers.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace assetgen {

namespace {

uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 128. Clamping
    // first keeps the cast within a byte.
    return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Low byte first, whatever the host's byte order; bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The picture as B, G, R (, A) pixels, rows bottom-up.
std::vector<uint8_t> BottomUpBgr(const Picture& picture, int bytesPerPixel) {
    std::vector<uint8_t> out;
    out.reserve(size_t(picture.width) * picture.height * bytesPerPixel);
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            // A picture without alpha counts as opaque.
            if (bytesPerPixel == 4) out.push_back(picture.channels == 4 ? p[3] : 255);
        }
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!MakeParentDirectories(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // An empty vector still produces an empty file and counts as success.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write, and its own result
    // catches errors in flushing.
    return std::fclose(file) == 0 && ok;
}

// Copies the colours into a new surface that the caller must free; alpha is left out, so JPEG and
// PNG files come out opaque.
SDL_Surface* RgbSurface(const Picture& picture) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return nullptr;
    for (int y = 0; y < picture.height; ++y) {
        // SDL may pad its rows, so the step is the surface's pitch and not width * 3.
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch;
        for (int x = 0; x < picture.width; ++x) std::memcpy(row + x * 3, picture.At(x, y), 3);
    }
    return surface;
}

}  // namespace

void Picture::Set(int x, int y, const Colour& c) {
    SetBytes(x, y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

void Picture::SetBytes(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Drawing outside the picture is ignored, so shapes may overlap its borders.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = At(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    if (channels == 4) p[3] = a;
}

Colour Picture::Get(int x, int y) const {
    // Reading outside returns the nearest border pixel. The picture needs at least one pixel,
    // since clamping requires a valid range.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f};
}

bool MakeParentDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no directory to create.
    if (parent.empty()) return true;
    std::filesystem::create_directories(parent, error);
    return !error;
}

std::vector<uint8_t> EncodeBmp24(const Picture& picture) {
    // Rows are rounded up to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    const uint32_t rowBytes = (uint32_t(picture.width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(picture.height);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);  // pixel data offset
    Put32(out, 40);  // info header size
    Put32(out, uint32_t(picture.width));
    Put32(out, uint32_t(picture.height));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = picture.height - 1; y >= 0; --y) {
        // Padding is counted from the start of the row, because the 54 header bytes before it are
        // not a multiple of four.
        size_t start = out.size();
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        while (out.size() - start < rowBytes) out.push_back(0);
    }
    return out;
}

bool WriteBmp24(const std::string& path, const Picture& picture) {
    return WriteBytes(path, EncodeBmp24(picture));
}

bool WriteJpeg(const std::string& path, const Picture& picture, int quality) {
    if (!MakeParentDirectories(path)) return false;
    SDL_Surface* surface = RgbSurface(picture);
    if (!surface) return false;
    bool ok = IMG_SaveJPG(surface, path.c_str(), quality) == 0;
    // The surface is released whether or not saving worked.
    SDL_FreeSurface(surface);
    return ok;
}

bool WritePng(const std::string& path, const Picture& picture) {
    if (!MakeParentDirectories(path)) return false;
    SDL_Surface* surface = RgbSurface(picture);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Splits the stream into repeat and raw packets of at most 128 pixels, since a packet's first byte
// has seven bits for the length minus one. Pixels A B C C C become a raw packet 0x01 A B and a
// repeat packet 0x82 C.
std::vector<uint8_t> EncodeTgaPackets(const uint8_t* pixels, size_t count, int bytesPerPixel) {
    std::vector<uint8_t> out;
    auto same = [&](size_t a, size_t b) {
        return std::memcmp(pixels + a * bytesPerPixel, pixels + b * bytesPerPixel, bytesPerPixel) ==
               0;
    };
    size_t i = 0;
    while (i < count) {
        size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run)) ++run;
        if (run >= 2) {
            out.push_back(uint8_t(0x80 | (run - 1)));
            out.insert(out.end(), pixels + i * bytesPerPixel, pixels + (i + 1) * bytesPerPixel);
            i += run;
            continue;
        }
        // A raw packet up to the next pair of equal pixels.
        size_t raw = 1;
        // Stops before a pixel that equals its successor, leaving that pair to start a repeat
        // packet in the next round. The first pixel needs no test, as the run above has just ended
        // at 1.
        while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1)))
            ++raw;
        out.push_back(uint8_t(raw - 1));
        out.insert(out.end(), pixels + i * bytesPerPixel, pixels + (i + raw) * bytesPerPixel);
        i += raw;
    }
    return out;
}

std::vector<uint8_t> EncodeTga(const Picture& picture, TgaKind kind, int bits) {
    // Any value other than 32 is treated as 24 bits.
    const int bytesPerPixel = bits == 32 ? 4 : 3;
    // Twelve header bytes: no identifier, no colour map, the image type, an empty colour map
    // description and an origin of 0, 0. The six bytes that follow complete the 18.
    std::vector<uint8_t> out = {0, 0, uint8_t(kind), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(out, uint32_t(picture.width));
    Put16(out, uint32_t(picture.height));
    out.push_back(uint8_t(bytesPerPixel * 8));
    out.push_back(bytesPerPixel == 4 ? 8 : 0);  // alpha bits; origin bottom-left
    std::vector<uint8_t> pixels = BottomUpBgr(picture, bytesPerPixel);
    if (kind == TgaKind::RunLength) {
        // Packets stay within rows, as most readers expect.
        for (int y = 0; y < picture.height; ++y) {
            // Encoding each row on its own ends a run at the row's edge even if the next row
            // begins with the same colour.
            std::vector<uint8_t> row =
                EncodeTgaPackets(pixels.data() + size_t(y) * picture.width * bytesPerPixel,
                                 size_t(picture.width), bytesPerPixel);
            out.insert(out.end(), row.begin(), row.end());
        }
    } else {
        out.insert(out.end(), pixels.begin(), pixels.end());
    }
    return out;
}

bool WriteTga(const std::string& path, const Picture& picture, TgaKind kind, int bits) {
    return WriteBytes(path, EncodeTga(picture, kind, bits));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              int channels, int bitsPerSample) {
    // Any depth other than 8 is written as 16 bits.
    const uint32_t bytesPerSample = bitsPerSample == 8 ? 1 : 2;
    // The samples of all channels count here, so stereo input has to be interleaved already.
    const uint32_t dataBytes = uint32_t(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The 36 covers what follows this field before the samples: 4 bytes of WAVE, 24 of the format
    // chunk and 8 of the data chunk's header.
    Put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint32_t(channels));
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate) * channels * bytesPerSample);
    Put16(out, uint32_t(channels) * bytesPerSample);
    Put16(out, bytesPerSample * 8);
    for (char c : std::string("data")) out.push_back(uint8_t(c));
    Put32(out, dataBytes);
    // In 8 bits, -32768 becomes 0, silence becomes 128 and 32767 becomes 255.
    for (int16_t s : samples) {
        if (bytesPerSample == 1)
            out.push_back(uint8_t((s >> 8) + 128));  // 8-bit PCM is unsigned
        else
            Put16(out, uint16_t(s));
    }
    return WriteBytes(path, out);
}

bool WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteBytes(path, bytes);
}

// The file is opened in binary mode, so line endings reach the disk exactly as they are in the
// string.
bool WriteText(const std::string& path, const std::string& text) {
    return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace assetgen
