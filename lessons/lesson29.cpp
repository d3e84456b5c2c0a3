// Lesson 29: a texture made on the CPU. Two raw pictures are read into
// memory, a square of one is blended into the other at half strength byte
// by byte, and the result goes up as the texture of a spinning cube.
#include "lessons/lesson29.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/files/files.h"
#include "platform/ui/message_box.h"

namespace lesson29 {

State state;

std::unique_ptr<Image> MakeImage(int width, int height, int bytesPerPixel) {
    std::unique_ptr<Image> image(new (std::nothrow) Image);
    if (!image) {
        platform::ShowMessage("Could Not Allocate An Image Structure", "IMAGE STRUCTURE ERROR");
        return nullptr;
    }
    image->width = std::max(width, 0);
    image->height = std::max(height, 0);
    image->bytesPerPixel = std::max(bytesPerPixel, 0);
    image->data.reset(new (std::nothrow) uint8_t[image->Size()]);
    if (!image->data) {
        platform::ShowMessage("Could Not Allocate Memory For A Texture Buffer", "BUFFER ERROR");
        return nullptr;
    }
    return image;
}

size_t ReadRaw(const std::string& path, Image& image, bool* opened) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::OpenFile(path, "rb"),
                                                         std::fclose);
    if (opened) *opened = bool(file);
    if (!file) {
        platform::ShowMessage("Unable To Open Image File", "IMAGE ERROR");
        return 0;
    }
    std::fill(image.data.get(), image.data.get() + image.Size(), uint8_t(255));
    const int colourBytes = image.bytesPerPixel - 1;
    size_t taken = 0;
    std::vector<uint8_t> row(size_t(image.width) * size_t(std::max(colourBytes, 0)));
    // The file's first row is the picture's top, which is the image's last.
    for (int y = image.height - 1; y >= 0 && !row.empty(); --y) {
        const size_t got = std::fread(row.data(), 1, row.size(), file.get());
        taken += got;
        for (size_t i = 0; i < got; ++i)
            image.At(int(i / colourBytes), y)[i % colourBytes] = row[i];
        if (got < row.size()) break;  // the rest keeps its 255
    }
    return taken;
}

void Blit(const Image& source, Image& destination, int sourceX, int sourceY, int width, int height,
          int destinationX, int destinationY, int blend, int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    blend = std::clamp(blend, 0, 1);
    if (source.bytesPerPixel != destination.bytesPerPixel) return;
    // Leave out what lies outside either picture.
    auto clip = [](int& from, int& to, int& count, int fromLimit, int toLimit) {
        const int skip = std::max({0, -from, -to});
        from += skip;
        to += skip;
        count = std::min({count - skip, fromLimit - from, toLimit - to});
    };
    clip(sourceX, destinationX, width, source.width, destination.width);
    clip(sourceY, destinationY, height, source.height, destination.height);
    if (width <= 0 || height <= 0) return;
    const int bpp = source.bytesPerPixel;
    for (int y = 0; y < height; ++y) {
        const uint8_t* from =
            source.data.get() + ((size_t(sourceY + y) * source.width + sourceX) * bpp);
        uint8_t* to = destination.At(destinationX, destinationY + y);
        for (int i = 0; i < width * bpp; ++i)
            to[i] = blend ? uint8_t(((255 - alpha) * to[i] + alpha * from[i]) >> 8) : from[i];
    }
}

namespace {

constexpr int kSize = 256;

// Reads one picture; a file of the wrong size is taken as it is: surplus
// bytes are ignored and what it lacks stays white.
std::unique_ptr<Image> ReadPicture(const char* path, const char* failure) {
    std::unique_ptr<Image> image = MakeImage(kSize, kSize, 4);
    if (!image) return nullptr;
    bool opened = false;
    ReadRaw(path, *image, &opened);
    if (!opened) {
        platform::ShowMessage(failure, "TEXTURE ERROR");
        return nullptr;
    }
    return image;
}

struct CubeCorner {
    float s, t, x, y, z;
};
struct CubeFace {
    float normal[3];
    CubeCorner corners[4];
};
constexpr CubeFace kCube[] = {
    {{0, 0, 1}, {{1, 1, 1, 1, 1}, {0, 1, -1, 1, 1}, {0, 0, -1, -1, 1}, {1, 0, 1, -1, 1}}},
    {{0, 0, -1}, {{1, 1, -1, 1, -1}, {0, 1, 1, 1, -1}, {0, 0, 1, -1, -1}, {1, 0, -1, -1, -1}}},
    {{0, 1, 0}, {{1, 1, 1, 1, -1}, {0, 1, -1, 1, -1}, {0, 0, -1, 1, 1}, {1, 0, 1, 1, 1}}},
    {{0, -1, 0}, {{0, 0, 1, -1, 1}, {1, 0, -1, -1, 1}, {1, 1, -1, -1, -1}, {0, 1, 1, -1, -1}}},
    {{1, 0, 0}, {{1, 0, 1, -1, -1}, {1, 1, 1, 1, -1}, {0, 1, 1, 1, 1}, {0, 0, 1, -1, 1}}},
    {{-1, 0, 0}, {{0, 0, -1, -1, -1}, {1, 0, -1, -1, 1}, {1, 1, -1, 1, 1}, {0, 1, -1, 1, -1}}},
};

}  // namespace

int Init() {
    lessons::ClaimLessonId("29");
    lessons::FindDataDirectory();
    std::unique_ptr<Image> monitor =
        ReadPicture("Data/Monitor.raw", "Could Not Read 'Monitor.raw' Image Data");
    if (!monitor) return 0;
    std::unique_ptr<Image> gl = ReadPicture("Data/GL.raw", "Could Not Read 'GL.raw' Image Data");
    if (!gl) return 0;
    Blit(*gl, *monitor, 127, 127, 128, 128, 64, 64, 1, 127);
    // A full-screen toggle runs init again in a new context: the old name went with it.
    glGenTextures(1, &state.texture);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, monitor->width, monitor->height, GL_RGBA,
                      GL_UNSIGNED_BYTE, monitor->data.get());
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -5.0f);
    glRotatef(state.xAngle, 1.0f, 0.0f, 0.0f);
    glRotatef(state.yAngle, 0.0f, 1.0f, 0.0f);
    glRotatef(state.zAngle, 0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glBegin(GL_QUADS);
    for (const CubeFace& face : kCube) {
        glNormal3fv(face.normal);
        for (const CubeCorner& c : face.corners) {
            glTexCoord2f(c.s, c.t);
            glVertex3f(c.x, c.y, c.z);
        }
    }
    glEnd();
    // This lesson turns on every frame, playing or not.
    state.xAngle += 0.3f;
    state.yAngle += 0.2f;
    state.zAngle += 0.4f;
    return 1;
}

void Kill() {
    if (state.texture) glDeleteTextures(1, &state.texture);
    state.texture = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"xAngle", &state.xAngle, Number, 0, 360, "the cube's turn about x, degrees"},
    {"yAngle", &state.yAngle, Number, 0, 360, "the cube's turn about y, degrees"},
    {"zAngle", &state.zAngle, Number, 0, 360, "the cube's turn about z, degrees"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson29
