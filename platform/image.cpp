/*
 * Holds pictures as bottom-up rows of blue, green, red bytes, while pixel calls take y from the
 * top, so row y sits at height - 1 - y. A file is read whole, its kind told from its leading
 * bytes, and its declared size checked in the header before SDL_image decodes it. The result is
 * converted to BGR24 and copied in with the rows turned over. A failed load or decode leaves the
 * target picture empty.
 */
#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/message_box.h"

namespace platform {

bool Image::Create(int width, int height, int sourceBits) {
    Destroy();
    // A refused size leaves the picture empty, since the old pixels are already gone.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        int64_t(width) * height > kMaxImagePixels)
        return false;
    width_ = width;
    height_ = height;
    // Rounds the row up to a multiple of four bytes: width 5 needs 15 bytes and gets 16, width 4
    // keeps its 12.
    pitch_ = (width * 3 + 3) & ~3;
    sourceBits_ = sourceBits;
    pixels_.assign(size_t(pitch_) * size_t(height), 0);
    return true;
}

void Image::Destroy() {
    width_ = height_ = pitch_ = sourceBits_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

PackedColour Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = pixels_.data() + size_t(height_ - 1 - y) * pitch_ + size_t(x) * 3;
    return PackColour(p[2], p[1], p[0]);
}

// Red lies in the colour's low byte and blue in bits 16 to 23, so 0x0000FF stores the bytes 0, 0,
// 255. A point outside the picture is ignored.
void Image::SetPixel(int x, int y, PackedColour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + size_t(height_ - 1 - y) * pitch_ + size_t(x) * 3;
    p[0] = uint8_t(colour >> 16);
    p[1] = uint8_t(colour >> 8);
    p[2] = uint8_t(colour);
}

void CopyPixels(const Image& source, int sx, int sy, Image& target, int dx, int dy, int width,
                int height) {
    // Clip the rectangle against both pictures.
    if (sx < 0) {
        // A negative sx moves the target start right by as much: sx -3, dx 0, width 10 become sx
        // 0, dx 3, width 7.
        dx -= sx;
        width += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        height += sy;
        sy = 0;
    }
    // The source clip above only raises dx, and this one only raises sx, so no start turns
    // negative again.
    if (dx < 0) {
        sx -= dx;
        width += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy -= dy;
        height += dy;
        dy = 0;
    }
    width = std::min({width, source.Width() - sx, target.Width() - dx});
    height = std::min({height, source.Height() - sy, target.Height() - dy});
    if (width <= 0 || height <= 0) return;
    for (int j = 0; j < height; ++j) {
        const uint8_t* from = source.Pixels() +
                              size_t(source.Height() - 1 - (sy + j)) * source.Pitch() +
                              size_t(sx) * 3;
        uint8_t* to = target.Pixels() + size_t(target.Height() - 1 - (dy + j)) * target.Pitch() +
                      size_t(dx) * 3;
        std::memmove(to, from, size_t(width) * 3);
    }
}

namespace {

enum class Kind { Unknown, Bmp, Jpeg, Png };

uint32_t Le16(const uint8_t* p) {
    return p[0] | p[1] << 8;
}
// The top byte is widened first: shifted as an int, 0x80 or more would run into the sign bit.
uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint32_t Be16(const uint8_t* p) {
    return p[0] << 8 | p[1];
}
uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

Kind KindOf(const uint8_t* d, size_t n) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') return Kind::Bmp;
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return Kind::Jpeg;
    if (n >= 8 && std::memcmp(d, kPng, 8) == 0) return Kind::Png;
    return Kind::Unknown;
}

// The frame size a JPEG declares, found the way a decoder walks its markers.
bool JpegSize(const uint8_t* d, size_t n, int64_t& w, int64_t& h) {
    size_t i = 2;
    while (i + 1 < n) {
        if (d[i] != 0xFF) {
            ++i;
            continue;
        }  // stray bytes: resynchronise on the next marker
        uint8_t marker = d[i + 1];
        // A marker may be preceded by extra 0xFF bytes; moving one byte pairs the last of them
        // with the code.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These codes carry no length field, so only the two marker bytes are stepped over.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the scan
        if (i + 4 > n) return false;
        // 0xC4, 0xC8 and 0xCC lie in the frame range but mark no frame: Huffman tables, a reserved
        // code and arithmetic coding settings.
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and precision take five bytes, then height and width two each: nine
            // in all.
            if (i + 9 > n) return false;
            h = Be16(d + i + 5);
            w = Be16(d + i + 7);
            return true;
        }
        // The length counts its own two bytes but not the marker: a length of 16 moves i on by 18.
        i += 2 + Be16(d + i + 2);
    }
    return false;
}

// Refuses what would take absurd memory before any decoder allocates for it.
bool DeclaredSizeSane(Kind kind, const uint8_t* d, size_t n, std::string& reason) {
    int64_t w = 0, h = 0;
    switch (kind) {
        case Kind::Bmp:
            if (n < 26) {
                reason = "the file is too short";
                return false;
            }
            // A 12-byte header is the old form with 16-bit sides; the longer ones have signed
            // 32-bit sides, with a negative height meaning top-down rows.
            if (Le32(d + 14) == 12) {
                w = Le16(d + 18);
                h = Le16(d + 20);
            } else {
                w = int32_t(Le32(d + 18));
                h = int32_t(Le32(d + 22));
                // Even -2147483648 can be negated, because h has 64 bits.
                if (h < 0) h = -h;
            }
            break;
        case Kind::Png:
            if (n < 24) {
                reason = "the file is too short";
                return false;
            }
            w = Be32(d + 16);
            h = Be32(d + 20);
            break;
        case Kind::Jpeg:
            if (!JpegSize(d, n, w, h)) {
                reason = "no picture size in the file";
                return false;
            }
            break;
        case Kind::Unknown:
            return false;
    }
    if (w <= 0 || h <= 0) {
        reason = "the picture has no pixels";
        return false;
    }
    // The sides are tested first, so the product is formed only from bounded values.
    if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
        reason = "the picture is too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string* reason) {
    out.Destroy();
    std::string why;
    auto fail = [&](const std::string& text) {
        if (reason) *reason = text;
        return false;
    };
    if (!data || size == 0) return fail("the file is empty");
    Kind kind = KindOf(data, size);
    if (kind == Kind::Unknown) return fail("not a BMP, JPEG or PNG picture");
    if (!DeclaredSizeSane(kind, data, size, why)) return fail(why);
    if (size > size_t(INT32_MAX)) return fail("the file is too large");

    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* decoded = kind == Kind::Bmp    ? IMG_LoadBMP_RW(rw)
                           : kind == Kind::Jpeg ? IMG_LoadJPG_RW(rw)
                                                : IMG_LoadPNG_RW(rw);
    // The typed loaders leave the stream open, so it is closed here on success and failure alike.
    SDL_RWclose(rw);
    if (!decoded) return fail(IMG_GetError());
    // Taken before the conversion, after which every picture has 24 bits.
    const int sourceBits = decoded->format->BitsPerPixel;
    SDL_Surface* bgr = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_BGR24, 0);
    SDL_FreeSurface(decoded);
    if (!bgr) return fail(SDL_GetError());
    // Checks the limits again, on the size the decoder really gave.
    bool made = out.Create(bgr->w, bgr->h, sourceBits);
    if (made) {
        const size_t row = size_t(bgr->w) * 3;
        for (int y = 0; y < bgr->h; ++y)  // decoders give top-down rows; ours are bottom-up
            std::memcpy(out.Pixels() + size_t(bgr->h - 1 - y) * out.Pitch(),
                        static_cast<const uint8_t*>(bgr->pixels) + size_t(y) * bgr->pitch, row);
    }
    SDL_FreeSurface(bgr);
    return made ? true : fail("the picture size is out of range");
}

bool LoadImageFile(const std::string& path, Image& out) {
    out.Destroy();
    std::string reason;
    std::vector<uint8_t> bytes;
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        reason = "the file cannot be opened";
    } else {
        uint8_t buffer[65536];
        size_t got;
        constexpr size_t kMaxFileBytes = size_t(512) << 20;
        // The size is tested before each append, so bytes can pass the limit by at most one
        // buffer, enough for the check below to see it.
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 &&
               bytes.size() <= kMaxFileBytes)
            bytes.insert(bytes.end(), buffer, buffer + got);
        if (std::ferror(file))
            reason = "the file cannot be read";
        else if (bytes.size() > kMaxFileBytes)
            reason = "the file is too large";
        std::fclose(file);
    }
    if (reason.empty() && DecodeImage(bytes.data(), bytes.size(), out, &reason)) return true;
    ShowMessage("Cannot decode image file:\n" + path + "\n(" + reason + ")",
                "Error:", MessageIcon::Warning);
    return false;
}

}  // namespace platform
