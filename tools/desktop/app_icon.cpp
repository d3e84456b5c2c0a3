// Writes a program's icon (its window icon, painted at the size asked) as a
// PNG file for a desktop's menu: app_icon OUTPUT.png SIZE [korvex].
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ui/picture.h"
#include "resources/pictures.h"

int main(int argc, char** argv) {
    const bool korvex = argc == 4 && std::strcmp(argv[3], "korvex") == 0;
    if (argc != 3 && !korvex) {
        std::fprintf(stderr, "usage: app_icon OUTPUT.png SIZE [korvex]\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 512) {
        std::fprintf(stderr, "app_icon: a size from 16 to 512, not %s\n", argv[2]);
        return 2;
    }
    const platform::Picture icon{
        size, korvex ? resources::kKorvexIcon.sample : resources::kAppIcon.sample};
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    platform::PaintPicture(icon, pixels.data(), size * 4);
    // With its alpha: the icon's rounded corners show the desktop behind.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface && IMG_SavePNG(surface, argv[1]) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!written) {
        std::fprintf(stderr, "app_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
