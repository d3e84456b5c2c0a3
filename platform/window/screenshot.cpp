/*
 * Turns the current GL back buffer into a PNG file. The pixels are read into memory, flipped into
 * an SDL surface, encoded into a string and only then handed to WriteOutputFile, so a failure
 * before that point leaves the output path untouched. A GL context must be current, and the read
 * belongs before the swap, after which the back buffer's contents are undefined.
 */
#include "platform/window/screenshot.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/files/output_file.h"

namespace platform {

std::vector<uint8_t> ReadBackBuffer(int width, int height, int x, int y) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    GLint oldPack = 4, oldRead = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
    glGetIntegerv(GL_READ_BUFFER, &oldRead);
    // Rows must be packed without padding to fit the buffer. At the default alignment of 4 a row 5
    // pixels wide takes 16 bytes instead of 15, and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
    glReadBuffer(static_cast<GLenum>(oldRead));
    return pixels;
}

namespace {

// An SDL stream that gathers what is written into a string.
size_t GatherWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; a smaller number would count as a failed
    // write.
    return count;
}

int CloseGatherer(SDL_RWops* rw) {
    // Frees the stream alone; the string belongs to the caller of EncodePng.
    SDL_FreeRW(rw);
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::string& png) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->write = GatherWrite;
    rw->close = CloseGatherer;
    rw->hidden.unknown.data1 = &png;
    // The final 1 has SDL_image close the stream, which runs CloseGatherer, so it must not be
    // freed again here.
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

}  // namespace

bool WriteFramebufferPng(const std::string& path, int width, int height, int x, int y) {
    std::string why;
    return WriteFramebufferPng(path, width, height, x, y, why);
}

bool WriteFramebufferPng(const std::string& path, int width, int height, int x, int y,
                         std::string& why) {
    why.clear();
    std::vector<uint8_t> pixels = ReadBackBuffer(width, height, x, y);
    if (pixels.empty()) {
        why = "no picture to write";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        why = "out of memory";
        return false;
    }
    // The surface's pitch may be padded while the pixels read are not, so each side steps by its
    // own row length and only the picture's bytes are copied.
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)  // GL rows are bottom-up, PNG rows top-down
        std::memcpy(
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
            pixels.data() + static_cast<size_t>(height - 1 - y) * row, row);
    std::string png;
    bool encoded = EncodePng(surface, png);
    SDL_FreeSurface(surface);
    if (!encoded) {
        why = "the picture could not be encoded";
        return false;
    }
    return WriteOutputFile(path, png, why);
}

}  // namespace platform
