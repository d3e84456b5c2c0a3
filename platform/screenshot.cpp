/*
 * Copies a rectangle of the GL back buffer into memory and saves it as a PNG; call with the GL
 * context current and before the buffer swap, which leaves the back buffer undefined.
 */
#include "platform/screenshot.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

std::vector<uint8_t> ReadBackBuffer(int width, int height, int x, int y) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    GLint oldPack = 4, oldRead = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
    glGetIntegerv(GL_READ_BUFFER, &oldRead);
    // Rows must be tightly packed to fit the buffer: at alignment 4, a 5-pixel row of 15 bytes
    // would take 16 and overrun it.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
    glReadBuffer(static_cast<GLenum>(oldRead));
    return pixels;
}

bool WriteFramebufferPng(const std::string& path, int width, int height, int x, int y) {
    std::vector<uint8_t> pixels = ReadBackBuffer(width, height, x, y);
    if (pixels.empty()) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    const size_t row = static_cast<size_t>(width) * 3;
    // The surface steps by its pitch, which may include padding, the source by exact row; at
    // height 600, surface row 0 takes source row 599.
    for (int y = 0; y < height; ++y)  // GL rows are bottom-up, PNG rows top-down
        std::memcpy(
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
            pixels.data() + static_cast<size_t>(height - 1 - y) * row, row);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
