#include "platform/media/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// After <cstdio>, which the JPEG library's header needs.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/files/files.h"
#include "platform/ui/message_box.h"

namespace platform {

bool Image::Create(int width, int height, int sourceBits) {
    if (!CreateForWriting(width, height, sourceBits)) return false;
    std::memset(pixels_.get(), 0, SizeBytes());
    return true;
}

bool Image::CreateForWriting(int width, int height, int sourceBits) {
    Destroy();
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        int64_t(width) * height > kMaxImagePixels)
        return false;
    width_ = width;
    height_ = height;
    pitch_ = (width * 3 + 3) & ~3;
    sourceBits_ = sourceBits;
    pixels_.reset(new (std::nothrow) uint8_t[SizeBytes()], std::default_delete<uint8_t[]>());
    if (!pixels_) {
        Destroy();
        return false;
    }
    if (pitch_ != width * 3)
        for (int y = 0; y < height; ++y)
            std::memset(pixels_.get() + size_t(y) * pitch_ + size_t(width) * 3, 0,
                        size_t(pitch_ - width * 3));
    return true;
}

void Image::Destroy() {
    width_ = height_ = pitch_ = sourceBits_ = 0;
    pixels_.reset();
}

PackedColour Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = pixels_.get() + size_t(height_ - 1 - y) * pitch_ + size_t(x) * 3;
    return PackColour(p[2], p[1], p[0]);
}

void Image::SetPixel(int x, int y, PackedColour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.get() + size_t(height_ - 1 - y) * pitch_ + size_t(x) * 3;
    p[0] = uint8_t(colour >> 16);
    p[1] = uint8_t(colour >> 8);
    p[2] = uint8_t(colour);
}

bool AdoptPixels(Image& image, int width, int height, int pitch, int sourceBits,
                 std::shared_ptr<uint8_t> pixels) {
    image.Destroy();
    image.width_ = width;
    image.height_ = height;
    image.pitch_ = pitch;
    image.sourceBits_ = sourceBits;
    image.pixels_ = std::move(pixels);
    return true;
}

void CopyPixels(const Image& source, int sx, int sy, Image& target, int dx, int dy, int width,
                int height) {
    // Clip the rectangle against both pictures.
    if (sx < 0) {
        dx -= sx;
        width += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy -= sy;
        height += sy;
        sy = 0;
    }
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

// The frame size a JPEG's markers declare, found the way a decoder walks them.
struct JpegLayout {
    bool sized = false;
    int64_t w = 0, h = 0;
};

JpegLayout ReadJpegLayout(const uint8_t* d, size_t n) {
    JpegLayout layout;
    size_t i = 2;
    while (i + 1 < n) {
        if (d[i] != 0xFF) {
            // Stray bytes or entropy-coded data: on to the next marker.
            const void* next = std::memchr(d + i, 0xFF, n - i);
            if (!next) break;
            i = size_t(static_cast<const uint8_t*>(next) - d);
            continue;
        }
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // a scan or the end before a frame
        if (i + 4 > n) break;
        const size_t length = Be16(d + i + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > n) break;
            layout.h = Be16(d + i + 5);
            layout.w = Be16(d + i + 7);
            layout.sized = true;
            break;
        }
        i += 2 + length;
    }
    return layout;
}

bool JpegSize(const uint8_t* d, size_t n, int64_t& w, int64_t& h) {
    const JpegLayout layout = ReadJpegLayout(d, n);
    w = layout.w;
    h = layout.h;
    return layout.sized;
}

// BMP compression values.
constexpr uint32_t kBmpBitfields = 3, kBmpJpeg = 4, kBmpPng = 5, kBmpAlphaBitfields = 6;

// A header of the Windows family (40 bytes or one of its longer versions):
// OS/2's 64-byte header gives the same compression numbers other meanings.
bool Windows3Header(const uint8_t* d) {
    const uint32_t size = Le32(d + 14);
    return size >= 40 && size != 64;
}

// 16 or 32 bits a pixel whose channels are where the file's masks say:
// read here, since the toolkit's reader refuses masks in an order it has
// no name for.
bool BitfieldsBmp(const uint8_t* d, size_t n) {
    if (n < 34 || !Windows3Header(d)) return false;
    const uint32_t compression = Le32(d + 30), bits = Le16(d + 28);
    return (compression == kBmpBitfields || compression == kBmpAlphaBitfields) &&
           (bits == 16 || bits == 32);
}

// One channel's place in a pixel value: shift and width of its mask (the
// span from its lowest to its highest set bit).
struct Channel {
    int shift = 0;
    uint64_t max = 0;  // the largest value the channel holds; 0 for none
    uint32_t mask = 0;
    uint8_t Of(uint32_t pixel) const {
        if (!max) return 0;
        return uint8_t(uint64_t((pixel & mask) >> shift) * 255 / max);
    }
};

Channel ChannelOf(uint32_t mask) {
    Channel c;
    if (!mask) return c;
    c.mask = mask;
    while (!(mask >> c.shift & 1)) ++c.shift;
    int top = 31;
    while (!(mask >> top & 1)) --top;
    c.max = (uint64_t(1) << (top - c.shift + 1)) - 1;
    return c;
}

bool DecodeBitfieldsBmp(const uint8_t* d, size_t n, Image& out, std::string& reason) {
    const uint32_t headerSize = Le32(d + 14), offset = Le32(d + 10);
    const int bits = int(Le16(d + 28));
    // The masks follow a 40-byte header, or lie inside a longer one.
    if (n < 14 + 40 + 12 || (headerSize > 40 && headerSize < 52)) {
        reason = "the file is too short";
        return false;
    }
    const Channel red = ChannelOf(Le32(d + 54)), green = ChannelOf(Le32(d + 58)),
                  blue = ChannelOf(Le32(d + 62));
    const int64_t w = int32_t(Le32(d + 18)), declared = int32_t(Le32(d + 22));
    const int64_t h = declared < 0 ? -declared : declared;
    const uint64_t row = (uint64_t(w) * uint64_t(bits) + 31) / 32 * 4;
    if (offset > n || row * uint64_t(h) > n - offset) {
        reason = "the file is damaged: it ends before the picture does";
        return false;
    }
    if (!out.CreateForWriting(int(w), int(h), bits)) {
        reason = "out of memory";
        return false;
    }
    for (int64_t y = 0; y < h; ++y) {
        const uint8_t* from = d + offset + size_t(y) * row;
        // The file's rows run bottom-up unless its height is negative; the
        // picture's always do.
        uint8_t* to = out.Pixels() + size_t(declared < 0 ? h - 1 - y : y) * out.Pitch();
        for (int64_t x = 0; x < w; ++x, to += 3) {
            const uint32_t pixel = bits == 32 ? Le32(from + 4 * x) : Le16(from + 2 * x);
            to[0] = blue.Of(pixel);
            to[1] = green.Of(pixel);
            to[2] = red.Of(pixel);
        }
    }
    return true;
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
            if (Le32(d + 14) == 12) {
                w = Le16(d + 18);
                h = Le16(d + 20);
            } else {
                if (n >= 34 && Windows3Header(d) &&
                    (Le32(d + 30) == kBmpJpeg || Le32(d + 30) == kBmpPng)) {
                    reason = std::string("a BMP holding an embedded ") +
                             (Le32(d + 30) == kBmpJpeg ? "JPEG" : "PNG") +
                             " picture is not supported";
                    return false;
                }
                w = int32_t(Le32(d + 18));
                h = int32_t(Le32(d + 22));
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
    if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
        reason = "the picture is too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    return true;
}

// Copies the common 24- and 32-bit packings straight into the bottom-up
// BGR rows (SDL's general converter is several times slower for them).
bool CopyDirect(const SDL_Surface* surface, Image& out) {
    const SDL_PixelFormat* f = surface->format;
    const int bpp = f->BytesPerPixel;
    if (f->palette || (bpp != 3 && bpp != 4) || f->Rloss || f->Gloss || f->Bloss) return false;
    if (f->Rshift % 8 || f->Gshift % 8 || f->Bshift % 8) return false;
    // Byte positions of the channels in memory (little-endian pixel values;
    // 3-byte formats are stored most significant byte first).
    int r = f->Rshift / 8, g = f->Gshift / 8, b = f->Bshift / 8;
    if (bpp == 3) {
        if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
        r = 2 - r;
        g = 2 - g;
        b = 2 - b;
        if (f->format == SDL_PIXELFORMAT_RGB24) r = 0, g = 1, b = 2;
        if (f->format == SDL_PIXELFORMAT_BGR24) r = 2, g = 1, b = 0;
    } else if (SDL_BYTEORDER != SDL_LIL_ENDIAN) {
        return false;
    }
    const int w = surface->w, h = surface->h;
    for (int y = 0; y < h; ++y) {
        const uint8_t* from =
            static_cast<const uint8_t*>(surface->pixels) + size_t(y) * surface->pitch;
        uint8_t* to = out.Pixels() + size_t(h - 1 - y) * out.Pitch();
        if (bpp == 3 && r == 2 && g == 1 && b == 0) {
            std::memcpy(to, from, size_t(w) * 3);
            continue;
        }
        for (int x = 0; x < w; ++x, from += bpp, to += 3) {
            to[0] = from[b];
            to[1] = from[g];
            to[2] = from[r];
        }
    }
    return true;
}

}  // namespace

namespace {

// 24-bit surfaces already have the row length of the texture layout: their
// rows are swapped end for end and red and blue exchanged where needed, and
// the picture keeps the surface (no second buffer).
bool TurnInPlace(SDL_Surface* surface, Image& out) {
    const Uint32 format = surface->format->format;
    const int w = surface->w, h = surface->h;
    if ((format != SDL_PIXELFORMAT_RGB24 && format != SDL_PIXELFORMAT_BGR24) ||
        surface->pitch != ((w * 3 + 3) & ~3) || SDL_MUSTLOCK(surface) || w <= 0 || h <= 0 ||
        w > kMaxImageSide || h > kMaxImageSide || int64_t(w) * h > kMaxImagePixels)
        return false;
    const bool swap = format == SDL_PIXELFORMAT_RGB24;
    const size_t pitch = size_t(surface->pitch), row = size_t(w) * 3;
    uint8_t* pixels = static_cast<uint8_t*>(surface->pixels);
    // Copies one row, exchanging red and blue when the surface is RGB.
    auto move = [&](uint8_t* __restrict to, const uint8_t* __restrict from) {
        if (swap) {
            size_t i = 0;
            // Four pixels (three 32-bit words) at a time, then the rest.
            for (; i + 12 <= row; i += 12) {
                uint32_t w[3];
                std::memcpy(w, from + i, 12);
                const uint32_t o[3] = {
                    (w[0] >> 16 & 0xFF) | (w[0] & 0xFF00) | (w[0] & 0xFF) << 16 |
                        (w[1] >> 8 & 0xFF) << 24,
                    (w[1] & 0xFF) | (w[0] >> 24) << 8 | (w[2] & 0xFF) << 16 | (w[1] >> 24) << 24,
                    (w[1] >> 16 & 0xFF) | (w[2] >> 24) << 8 | (w[2] >> 16 & 0xFF) << 16 |
                        (w[2] >> 8 & 0xFF) << 24,
                };
                std::memcpy(to + i, o, 12);
            }
            for (; i < row; i += 3) {
                to[i] = from[i + 2];
                to[i + 1] = from[i + 1];
                to[i + 2] = from[i];
            }
        } else {
            std::memcpy(to, from, row);
        }
        std::memset(to + row, 0, pitch - row);
    };
    std::vector<uint8_t> spare(pitch), middle(pitch);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* top = pixels + size_t(y) * pitch;
        uint8_t* bottom = pixels + size_t(h - 1 - y) * pitch;
        std::memcpy(spare.data(), top, pitch);
        move(top, bottom);
        move(bottom, spare.data());
    }
    if (h % 2) {
        uint8_t* centre = pixels + size_t(h / 2) * pitch;
        std::memcpy(middle.data(), centre, pitch);
        move(centre, middle.data());
    }
    std::shared_ptr<uint8_t> owner(pixels, [surface](uint8_t*) { SDL_FreeSurface(surface); });
    return AdoptPixels(out, w, h, surface->pitch, 24, std::move(owner));
}

// A four-component JPEG comes out of the decoder as its raw C, M, Y, K bytes
// per pixel: the ink is taken off white here (Adobe's files store it inverted).
void CmykRowToBgr(const uint8_t* from, int width, bool inverted, uint8_t* to) {
    for (int x = 0; x < width; ++x, from += 4, to += 3) {
        const int k = inverted ? from[3] : 255 - from[3];
        for (int c = 0; c < 3; ++c) {
            const int paper = inverted ? from[c] : 255 - from[c];
            to[2 - c] = uint8_t((paper * k + 127) / 255);  // C, M, Y give R, G, B; stored BGR
        }
    }
}

// The decoder's errors end the decoding; of its warnings, "premature end of
// data segment" means a scan needed data the file does not hold (cut off,
// whatever follows the cut), which it would fill with grey and go on.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    bool scanCutShort = false;
    bool fileCutShort = false;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JpegFails(j_common_ptr info) {
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

void JpegWarns(j_common_ptr info, int level) {
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (level >= 0) return;  // trace messages
    if (info->err->msg_code == JWRN_HIT_MARKER) errors->scanCutShort = true;
    if (info->err->msg_code == JWRN_JPEG_EOF) errors->fileCutShort = true;
}

constexpr const char* kCutOffJpeg = "the file is damaged: it ends before the picture does";

// Decodes a whole JPEG into the texture layout. Kept free of objects with
// destructors, since the decoder's errors leave it by longjmp.
bool DecodeJpeg(const uint8_t* data, size_t size, Image& out, std::string& reason) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFails;
    errors.manager.emit_message = JpegWarns;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        out.Destroy();
        reason = errors.fileCutShort ? kCutOffJpeg : errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.num_components == 4;
    const bool inverted = info.saw_Adobe_marker;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const int w = int(info.output_width), h = int(info.output_height);
    if (info.output_components != (cmyk ? 4 : 3) || !out.CreateForWriting(w, h, cmyk ? 32 : 24)) {
        jpeg_destroy_decompress(&info);
        out.Destroy();
        reason = "the picture cannot be converted";
        return false;
    }
    // The decoder's own pool holds the CMYK row, so an error frees it too.
    JSAMPARRAY inks = cmyk ? info.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&info),
                                                    JPOOL_IMAGE, JDIMENSION(w) * 4, 1)
                           : nullptr;
    while (info.output_scanline < info.output_height && !errors.scanCutShort) {
        uint8_t* row = out.Pixels() + size_t(h - 1 - int(info.output_scanline)) * out.Pitch();
        JSAMPROW target = cmyk ? inks[0] : row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
        if (cmyk) CmykRowToBgr(inks[0], w, inverted, row);
    }
    const bool whole = info.output_scanline == info.output_height && !errors.scanCutShort;
    if (whole) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (!whole) {
        out.Destroy();
        reason = kCutOffJpeg;
        return false;
    }
    return true;
}

// Decodes a BMP or PNG that rw holds (already known to be of this kind and a sane size).
bool DecodeChecked(SDL_RWops* rw, Kind kind, Image& out, std::string& reason) {
    SDL_Surface* decoded = kind == Kind::Bmp ? IMG_LoadBMP_RW(rw) : IMG_LoadPNG_RW(rw);
    if (!decoded) {
        reason = IMG_GetError();
        return false;
    }
    if (TurnInPlace(decoded, out)) return true;
    bool made = out.CreateForWriting(decoded->w, decoded->h, decoded->format->BitsPerPixel);
    if (made && !CopyDirect(decoded, out)) {
        // Palettes and other packings: let SDL convert, then copy.
        SDL_Surface* bgr = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_BGR24, 0);
        made = bgr && CopyDirect(bgr, out);
        if (bgr) SDL_FreeSurface(bgr);
    }
    SDL_FreeSurface(decoded);
    if (!made) {
        out.Destroy();
        reason = "the picture cannot be converted";
    }
    return made;
}

// The kind and declared size from the first bytes of a picture.
bool CheckHeader(const uint8_t* data, size_t size, Kind& kind, std::string& reason) {
    if (!data || size == 0) {
        reason = "the file is empty";
        return false;
    }
    kind = KindOf(data, size);
    if (kind == Kind::Unknown) {
        reason = "not a BMP, JPEG or PNG picture";
        return false;
    }
    return DeclaredSizeSane(kind, data, size, reason);
}

// A whole picture in memory; a JPEG goes to the decoder directly, which tells
// when the file ends before the picture does.
bool DecodeWhole(const uint8_t* data, size_t size, Image& out, std::string& why) {
    Kind kind = Kind::Unknown;
    if (size > size_t(INT32_MAX)) {
        why = "the file is too large";
        return false;
    }
    if (!CheckHeader(data, size, kind, why)) return false;
    if (kind == Kind::Jpeg) return DecodeJpeg(data, size, out, why);
    if (kind == Kind::Bmp && BitfieldsBmp(data, size))
        return DecodeBitfieldsBmp(data, size, out, why);
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    const bool ok = DecodeChecked(rw, kind, out, why);
    SDL_RWclose(rw);
    return ok;
}

// The longest JPEG file read (a picture of the largest size takes far less),
// and the longest BMP read whole (4 bytes a pixel of the largest picture).
constexpr size_t kLongestJpegFile = size_t(64) << 20;
constexpr size_t kLongestBmpFile = size_t(kMaxImagePixels) * 4 + (size_t(1) << 20);

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string* reason) {
    out.Destroy();
    std::string why;
    const bool ok = DecodeWhole(data, size, out, why);
    if (!ok && reason) *reason = why;
    return ok;
}

bool ReadImageFile(const std::string& path, Image& out, std::string* reason) {
    out.Destroy();
    std::string why;
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        std::error_code error;
        why = IsDirectoryPath(path) ? "it is a folder, not a file"
              : IsRegularFile(path) ? "the file cannot be opened"
              : !std::filesystem::exists(std::filesystem::symlink_status(ResolvePath(path), error))
                  ? "the file is missing"
                  : "it is not a regular file";
        if (reason) *reason = why;
        return false;
    }
    // The kind and size are checked from the first bytes; BMP and PNG are
    // then streamed to the decoder, a JPEG and a BMP with channel masks are
    // read whole.
    std::vector<uint8_t> head(64 * 1024);
    head.resize(std::fread(head.data(), 1, head.size(), file));
    Kind kind = KindOf(head.data(), head.size());
    bool ok = false;
    if (kind == Kind::Jpeg || (kind == Kind::Bmp && BitfieldsBmp(head.data(), head.size()))) {
        std::vector<uint8_t> whole = std::move(head);
        uint8_t buffer[65536];
        size_t got;
        const size_t longest = kind == Kind::Jpeg ? kLongestJpegFile : kLongestBmpFile;
        while (whole.size() <= longest && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            whole.insert(whole.end(), buffer, buffer + got);
        if (whole.size() > longest)
            why = "the file is too large";
        else
            ok = DecodeWhole(whole.data(), whole.size(), out, why);
    } else if (CheckHeader(head.data(), head.size(), kind, why)) {
        std::rewind(file);
        SDL_RWops* rw = SDL_RWFromFP(file, SDL_FALSE);
        ok = rw && DecodeChecked(rw, kind, out, why);
        if (!rw) why = SDL_GetError();
        if (rw) SDL_RWclose(rw);
    }
    std::fclose(file);
    if (!ok && reason) *reason = why;
    return ok;
}

bool LoadImageFile(const std::string& path, Image& out) {
    std::string reason;
    if (ReadImageFile(path, out, &reason)) return true;
    const char* what = reason == "the file is missing" ? "Cannot find image file:\n"
                                                       : "Cannot decode image file:\n";
    ShowMessage(what + path + "\n(" + reason + ")", "Error:", MessageIcon::Warning);
    return false;
}

}  // namespace platform
