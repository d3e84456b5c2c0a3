// Lesson 24: what the driver says about itself. Its renderer, vendor and
// version and a numbered list of every extension, printed in pixel
// coordinates with a font read from a TGA picture; the scissor test keeps
// the scrolling list inside its frame.
#include "lessons/lesson24.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "lessons/common/font_sheet.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"

namespace lesson24 {

State state;

namespace {

const char* DriverString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Text is printed as it is, never read as a format; bytes the font has no
// glyph for show as '?'.
void Print(int x, int y, int set, std::string_view text) {
    std::string glyphs(text);
    for (char& c : glyphs)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 127) c = '?';
    glEnable(GL_TEXTURE_2D);
    glLoadIdentity();
    glTranslated(x, y, 0);
    glListBase(state.fontBase - 32 + 128 * (set > 1 ? 1 : set));
    glScalef(1.0f, 2.0f, 1.0f);  // glyphs twice as tall as wide
    glCallLists(GLsizei(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
    glDisable(GL_TEXTURE_2D);
}

void MakeFontTexture(const FontImage& image) {
    glGenTextures(1, &state.fontTexture);
    glBindTexture(GL_TEXTURE_2D, state.fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLenum format = image.bpp == 24 ? GL_RGB : GL_RGBA;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(image.width), GLsizei(image.height), 0,
                 format, GL_UNSIGNED_BYTE, image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void Frame(int w, int h) {
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2d(w - 1, h - 63);
    glVertex2d(0, h - 63);
    glVertex2d(0, h - 63);
    glVertex2d(w - 1, h - 63);
    glVertex2d(w - 1, 128);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glVertex2d(0, 128);
    glVertex2d(w - 1, 128);
    glVertex2d(w - 1, 1);
    glVertex2d(0, 1);
    glVertex2d(0, h - 63);
    glEnd();
}

// The clip box, measured from the lesson's view (which need not start at
// the window's corner).
void ClipToList(int w, int h) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glScissor(viewport[0] + 1, viewport[1] + 64, std::max(w - 2, 0), std::max(h - 193, 0));
    glEnable(GL_SCISSOR_TEST);
}

namespace vk = platform::vk;
constexpr lessons::KeyAction kKeys[] = {
    {vk::Up,
     [] {
         if (state.scroll < (state.largestExtension - 9) * 32) state.scroll += 2;
     }},
    {vk::Down,
     [] {
         if (state.scroll > 0) state.scroll -= 2;
     }},
};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

bool ReadFontImage(const std::string& path, FontImage& image) {
    image = {};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::OpenFile(path, "rb"),
                                                         std::fclose);
    if (!file) return false;
    static constexpr uint8_t kSignature[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    uint8_t signature[12], header[6];
    if (std::fread(signature, 1, 12, file.get()) != 12 ||
        !std::equal(signature, signature + 12, kSignature))
        return false;
    if (std::fread(header, 1, 6, file.get()) != 6) return false;
    const unsigned width = header[0] | header[1] << 8, height = header[2] | header[3] << 8;
    const unsigned bpp = header[4];
    if (width == 0 || height == 0 || (bpp != 24 && bpp != 32)) return false;
    // At most 65535 x 65535 x 4 bytes: counted in 64 bits, and never more than the file holds.
    const uint64_t bytes = uint64_t(width) * height * (bpp / 8);
    const long size = platform::FileSize(file.get());
    if (size < 18 || bytes > uint64_t(size - 18)) return false;
    image.pixels.resize(size_t(bytes));
    if (std::fread(image.pixels.data(), 1, image.pixels.size(), file.get()) != bytes) {
        image.pixels.clear();
        return false;
    }
    const unsigned step = bpp / 8;
    for (size_t i = 0; i + 2 < image.pixels.size(); i += step)
        std::swap(image.pixels[i], image.pixels[i + 2]);
    image.bpp = bpp;
    image.width = width;
    image.height = height;
    return true;
}

std::vector<std::string_view> ExtensionNames(std::string_view list) {
    std::vector<std::string_view> names;
    size_t at = 0;
    while (at < list.size()) {
        const size_t end = std::min(list.find(' ', at), list.size());
        if (end > at) names.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

int Init() {
    lessons::ClaimLessonId("24");
    lessons::FindDataDirectory();
    FontImage image;
    if (!ReadFontImage("Data/Font.TGA", image)) return 0;
    // A full-screen toggle runs init again in a new context: the old names went with it.
    state.fontTexture = state.fontBase = 0;
    MakeFontTexture(image);
    lessons::SetOrthoProjection(true);
    state.fontBase =
        lessons::BuildFontSheetLists(state.fontTexture, 14, lessons::FontRows::YDown, 16, 0.001f);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glBindTexture(GL_TEXTURE_2D, state.fontTexture);
    return 1;
}

int Draw() {
    const int w = lessons::ViewWidth(), h = lessons::ViewHeight();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1.0f, 0.5f, 0.5f);
    Print(50, 16, 1, "Renderer");
    Print(80, 48, 1, "Vendor");
    Print(66, 80, 1, "Version");
    glColor3f(1.0f, 0.7f, 0.4f);
    Print(200, 16, 1, DriverString(GL_RENDERER));
    Print(200, 48, 1, DriverString(GL_VENDOR));
    Print(200, 80, 1, DriverString(GL_VERSION));
    glColor3f(0.5f, 0.5f, 1.0f);
    Print(192, h - 58, 1, "Tavo Productions");
    Frame(w, h);

    ClipToList(w, h);
    int n = 0;
    for (std::string_view name : ExtensionNames(DriverString(GL_EXTENSIONS))) {
        ++n;
        state.largestExtension = std::max(state.largestExtension, n);
        const int y = ExtensionRowY(n, state.scroll);
        // Rows wholly outside the clip box would be cut away anyway: skip their glyphs.
        if (y + 32 <= 128 || y >= h - 64) continue;
        glColor3f(0.5f, 1.0f, 0.5f);
        Print(0, y, 0, std::to_string(n));
        glColor3f(1.0f, 1.0f, 0.5f);
        Print(50, y, 0, name);
    }
    glDisable(GL_SCISSOR_TEST);
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Kill() {
    if (state.fontTexture) glDeleteTextures(1, &state.fontTexture);
    if (state.fontBase) glDeleteLists(state.fontBase, 256);
    state.fontTexture = state.fontBase = 0;
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
constexpr lessons::LessonValue kValues[] = {
    {"scroll", &state.scroll, Integer, 0, 4000, "pixels the list is moved up (Up, Down)"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson24
