// Lesson 32: a shooting gallery that teaches picking with the selection
// buffer. Sprites drift over a scrolling backdrop; a click draws them again
// in selection mode through a one-pixel pick matrix under the crosshair and
// the nearest hit is shot. Hits score and raise the level, ten escapes end
// the game.
#include "lessons/lesson32.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>

#include "images/tga.h"
#include "lessons/common/format_text.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/common/picking.h"
#include "lessons/lessons.h"
#include "platform/input/keys.h"
#include "platform/media/sound.h"
#include "platform/window/clock.h"

namespace lesson32 {

State state;

namespace {

// The order is the index into state.images, and the first five entries double as sprite kinds 0 to
// 4. Reordering them means changing the constants below, kSizes and the kind tests in ResetObject.
constexpr const char* kImageFiles[kImageCount] = {
    "Data/BlueFace.tga",  "Data/Bucket.tga",  "Data/Target.tga", "Data/Coke.tga",
    "Data/Vase.tga",      "Data/Explode.tga", "Data/Ground.tga", "Data/Sky.tga",
    "Data/Crosshair.tga", "Data/Font_32.tga"};
constexpr int kExplosionImage = 5, kGroundImage = 6, kSkyImage = 7, kCrosshair = 8, kFontImage = 9;
constexpr int kGlyphCount = 95;

// Half extents, as DrawSprite centres its quad on the origin: a can of 0.5 by 1 comes out 1 wide
// and 2 high.
struct HalfSize {
    float w, h;
};
// Faces, buckets, targets, cans, vases; the crosshair (kind 8) in pixels.
constexpr HalfSize kSizes[] = {{1.0f, 1.0f},  {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                               {0.75f, 1.5f}, {},           {},           {},
                               {16.0f, 16.0f}};

int Rand(int n) {
    return lessons::RandomBelow(state.random, n);
}

// Left and right edges a sprite escapes past at its distance.
float LeftEdge(float distance) {
    // Distance 0 gives -7.5 and -40 gives -27.5, since more of the world is visible further away.
    // The right edge is the same value negated.
    return (distance - 15.0f) / 2.0f;
}

void DrawSprite(int kind) {
    const HalfSize s = kSizes[kind];
    glBindTexture(GL_TEXTURE_2D, state.images[kind].texture);
    // The corners run counter-clockwise, the front side under GL's default; turned round, the quad
    // would be dropped by the culling Init enables.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-s.w, -s.h, 0);
    glTexCoord2f(1, 0);
    glVertex3f(s.w, -s.h, 0);
    glTexCoord2f(1, 1);
    glVertex3f(s.w, s.h, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-s.w, s.h, 0);
    glEnd();
}

// One cell of the 4 x 4 explosion sheet; each cell shows for four frames.
void DrawExplosion(int i) {
    GameObject& o = state.objects[i];
    // Frame 22 is cell 5, so column 1 and row 1: s runs from 0.25 to 0.5 and t from 0.75 down to
    // 0.5. Sixteen cells of four frames make up the 64 of kExplosionFrames.
    const float c = float((o.frame / 4) % 4) / 4.0f, r = float(o.frame / 16) / 4.0f;
    glBindTexture(GL_TEXTURE_2D, state.images[kExplosionImage].texture);
    glBegin(GL_QUADS);
    glTexCoord2f(c, 1 - r);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(c + 0.25f, 1 - r);
    glVertex3f(1, -1, 0);
    glTexCoord2f(c + 0.25f, 1 - r - 0.25f);
    glVertex3f(1, 1, 0);
    glTexCoord2f(c, 1 - r - 0.25f);
    glVertex3f(-1, 1, 0);
    glEnd();
}

void DrawObjects() {
    // The pick pass only looks: advancing explosions there could re-deal
    // and re-sort sprites while their names are being recorded.
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    glLoadIdentity();
    glTranslatef(0, 0, -10);
    for (int i = 0; i < state.level; ++i) {
        GameObject& o = state.objects[i];
        // The name is the slot number, so a pick result stays valid only until the next sort.
        // Outside selection mode GL ignores this call.
        glLoadName(GLuint(i));
        glPushMatrix();
        glTranslatef(o.x, o.y, o.distance);
        if (o.hit) {
            DrawExplosion(i);
            // ResetObject sorts the array, after which o may refer to a different sprite; nothing
            // may read o past this point.
            if (mode == GL_RENDER && ++o.frame >= kExplosionFrames) ResetObject(i);
        } else {
            glRotatef(o.spin, 0, 0, 1);
            DrawSprite(o.kind);
        }
        glPopMatrix();
    }
}

struct Corner {
    float s, t, x, y, z;
};

void DrawBackdrop() {
    // Half the backdrop's width, scaled by the aspect ratio: a 640 x 480 view gives about 33.3.
    // The max keeps a view of height 0 from dividing by zero.
    const float c = 25.0f * float(lessons::ViewWidth()) / float(std::max(1, lessons::ViewHeight()));
    const float r = state.roll, r1 = r / 1.5f;
    // Four quads: two cloud layers on the back wall, then the same two overhead. The first layer
    // scrolls at two thirds of the second's speed. At y = 7 the wall ends on r + 1 and the ceiling
    // starts on r, a whole repeat apart, so the picture continues across the fold.
    const Corner sky[] = {
        {1, r1 + 1, c, 7, -50}, {0, r1 + 1, -c, 7, -50},  {0, r1, -c, -3, -50},
        {1, r1, c, -3, -50},    {1.5f, r + 1, c, 7, -50}, {0.5f, r + 1, -c, 7, -50},
        {0.5f, r, -c, -3, -50}, {1.5f, r, c, -3, -50},    {1, r1 + 1, c, 7, 0},
        {0, r1 + 1, -c, 7, 0},  {0, r1, -c, 7, -50},      {1, r1, c, 7, -50},
        {1.5f, r + 1, c, 7, 0}, {0.5f, r + 1, -c, 7, 0},  {0.5f, r, -c, 7, -50},
        {1.5f, r, c, 7, -50},
    };
    const Corner ground[] = {
        {7, 4 - r, c, -3, -50}, {0, 4 - r, -c, -3, -50}, {0, -r, -c, -3, 0}, {7, -r, c, -3, 0}};
    auto quads = [](const Corner* corners, int count) {
        glBegin(GL_QUADS);
        for (int i = 0; i < count; ++i) {
            glTexCoord2f(corners[i].s, corners[i].t);
            glVertex3f(corners[i].x, corners[i].y, corners[i].z);
        }
        glEnd();
    };
    glBindTexture(GL_TEXTURE_2D, state.images[kSkyImage].texture);
    quads(sky, 16);
    glBindTexture(GL_TEXTURE_2D, state.images[kGroundImage].texture);
    quads(ground, 4);
}

// One display list per character; only the 95 printable ones have lists.
void DrawText(int x, int y, std::string text) {
    // The cast matters where char is signed: bytes above 127 would otherwise compare as negative
    // numbers.
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126) ch = '?';
    glBindTexture(GL_TEXTURE_2D, state.images[kFontImage].texture);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(x, y, 0);
    // Character codes are used directly as list offsets: 'A' is 65 and so calls list fontBase +
    // 33.
    glListBase(state.fontBase - 32);
    glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopMatrix();
}

template <class... Args>
void PrintText(int x, int y, const char* format, Args... args) {
    DrawText(x, y, lessons::FormatText(format, args...));
}

void BuildFont() {
    state.fontBase = glGenLists(kGlyphCount);
    glBindTexture(GL_TEXTURE_2D, state.images[kFontImage].texture);
    for (int i = 0; i < kGlyphCount; ++i) {
        // Sixteen glyphs to a row, counted from the top of the sheet. 'A' is glyph 33, column 1 of
        // row 2, so cx is 0.0625 and cy is 0.75. Rows are 0.125 high; using 0.12 keeps clear of
        // the row below.
        const float cx = float(i % 16) / 16.0f, cy = 1.0f - float(i / 16) / 8.0f;
        glNewList(state.fontBase + GLuint(i), GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, cy - 0.12f);
        glVertex2i(0, 0);
        glTexCoord2f(cx + 1.0f / 16, cy - 0.12f);
        glVertex2i(16, 0);
        glTexCoord2f(cx + 1.0f / 16, cy);
        glVertex2i(16, 16);
        glTexCoord2f(cx, cy);
        glVertex2i(0, 16);
        glEnd();
        // Compiled into the list, this moves the pen 10 pixels on, which is how one glCallLists
        // call lays out a whole string.
        glTranslated(10, 0, 0);
        glEndList();
    }
}

void ReleaseImages() {
    for (GalleryImage& image : state.images) {
        if (image.texture) glDeleteTextures(1, &image.texture);
        // Frees the pixels and zeroes the texture name, so a second release does nothing.
        image = GalleryImage{};
    }
}

void NewGame() {
    for (int i = 0; i < kObjectCount; ++i) ResetObject(i);
    state.gameOver = false;
    state.score = 0;
    state.level = 1;
    state.kills = 0;
    state.misses = 0;
}

constexpr lessons::KeyAction kKeys[] = {{platform::vk::Space, NewGame}};
constexpr auto kHandledKeys = lessons::KeyCodes(kKeys);

}  // namespace

bool LoadGameTga(GalleryImage& image, const std::string& path) {
    images::TgaImage tga;
    if (!images::LoadTga(tga, path, images::TgaRules{.runLength = false, .messages = false}))
        return false;
    // Reached only after a successful read, so a failed load leaves the image as it was.
    if (image.texture) glDeleteTextures(1, &image.texture);
    image.bpp = tga.bpp;
    image.width = tga.width;
    image.height = tga.height;
    image.pixels = std::move(tga.imageData);
    const GLenum format = image.bpp == 24 ? GL_RGB : GL_RGBA;
    glGenTextures(1, &image.texture);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    // Rows are packed without padding: a 24-bit row 5 pixels wide takes 15 bytes, where the
    // default alignment of 4 would make GL step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Wrapping stays at GL's default, repeat, which DrawBackdrop relies on as its coordinates run
    // beyond 0 to 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(image.width), GLsizei(image.height), 0,
                 format, GL_UNSIGNED_BYTE, image.pixels.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

void ResetObject(int i) {
    GameObject& o = state.objects[i];
    const int n = 5 * state.level;
    o.spinSense = 1;
    o.frame = 0;
    o.hit = false;
    o.kind = Rand(5);
    o.distance = -float(Rand(4001)) / 100.0f;
    o.y = float(Rand(451)) / 100.0f - 1.5f;
    // Sideways sprites start out of view, further out at higher levels. At level 1 and distance
    // -20 the edge is -17.5, so x lies from -26.5 to -22.5; direction 0 mirrors that to the right.
    o.x = (LeftEdge(o.distance) - float(n)) - float(Rand(n));
    o.direction = Rand(2);
    if (o.direction == 0) {
        o.spinSense = 2;
        o.x = -o.x;
    }
    // m is negative; C's remainder keeps the sign of rand, so 0 .. |m| - 1.
    const int m = int(o.distance - 10.0f);
    if (o.kind == 0) o.y = -2.0f;
    if (o.kind == 1) {
        o.direction = 3;
        // At distance -20, m is -30, which puts x between -15 and 14, inside the edges of -17.5
        // and 17.5.
        o.x = float(Rand(-m)) + (o.distance - 10.0f) / 2.0f;
        o.y = 4.5f;
    }
    if (o.kind == 2) {
        o.direction = 2;
        o.x = float(Rand(-m)) + (o.distance - 10.0f) / 2.0f;
        o.y = -3.0f - float(Rand(n));
    }
    // Farthest first, because blended sprites must be drawn over those behind them. Entries from
    // state.level on take no part.
    std::sort(state.objects, state.objects + state.level,
              [](const GameObject& a, const GameObject& b) { return a.distance < b.distance; });
}

void ScoreShot(int picked) {
    if (picked < 0 || picked >= state.level) return;
    GameObject& o = state.objects[picked];
    // Explosions are still drawn in the pick pass and can be the nearest hit; they score nothing.
    if (o.hit) return;
    state.score += 1;
    o.hit = true;
    state.kills += 1;
    // Strictly more than: level 1 ends with the sixth kill, level 2 with the eleventh.
    if (state.kills > 5 * state.level) {
        state.misses = 0;
        state.kills = 0;
        // The cap equals kObjectCount, so loops up to state.level stay inside state.objects.
        state.level = std::min(state.level + 1, kMaxLevel);
    }
}

int PickObject() {
    // The angle and depth range have to match the projection the scene is drawn with, or the pick
    // would land beside the crosshair.
    return lessons::PickUnderMouse(45.0, 0.1, 100.0, DrawObjects);
}

int Init() {
    lessons::ClaimLessonId("32");
    lessons::FindDataDirectory();
    // The program's clock, not the wall clock: a recorded session replays the same game.
    std::srand(unsigned(platform::TickCountMs() / 1000));
    // Init runs again on a full-screen toggle without kill: start clean.
    ReleaseImages();
    // All images or none: one failed load releases those already uploaded.
    for (int i = 0; i < kImageCount; ++i)
        if (!LoadGameTga(state.images[i], kImageFiles[i])) {
            ReleaseImages();
            return 0;
        }
    if (state.fontBase) glDeleteLists(state.fontBase, kGlyphCount);
    BuildFont();
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    // Equal depth must pass: the second cloud layer lies in the plane of the first, and glyphs 16
    // wide but 10 apart overlap.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    for (int i = 0; i < kObjectCount; ++i) ResetObject(i);
    return 1;
}

int Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    DrawBackdrop();
    DrawObjects();
    glPopMatrix();

    const int width = lessons::ViewWidth(), height = lessons::ViewHeight();
    int mouseX = 0, mouseY = 0;
    lessons::MouseInView(mouseX, mouseY);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Mouse y counts down from the top and this projection counts up: in a view 480 high, 100
    // becomes 380.
    glTranslatef(float(mouseX), float(height - mouseY), 0);
    DrawSprite(kCrosshair);

    PrintText(240, height - 30, "Tavo Productions");
    PrintText(10, 10, "Level: %i", state.level);
    PrintText(250, 10, "Score: %i", state.score);
    // Sprites keep escaping after the game has ended, so misses is held at 9 here, while gameOver
    // stays set until NewGame.
    if (state.misses >= 10) {
        state.misses = 9;
        state.gameOver = true;
    }
    if (state.gameOver)
        PrintText(490, 10, "GAME OVER");
    else
        PrintText(490, 10, "Morale: %i/10", 10 - state.misses);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFlush();
    return 1;
}

std::span<const int> HandledKeys() {
    return kHandledKeys;
}

int Keys() {
    return lessons::HandleKeys(kKeys);
}

void Tick(int milliseconds) {
    const float t = float(milliseconds);
    // One full repeat of the ground takes 20 seconds.
    state.roll -= t * 0.00005f;
    for (int i = 0; i < state.level; ++i) {
        GameObject& o = state.objects[i];
        // The slot number is added to the time, so later slots spin faster: in a 16 ms tick slot 0
        // turns 3.2 degrees and slot 5 turns 4.2.
        if (o.spinSense == 1) o.spin -= 0.2f * (t + float(i));
        if (o.spinSense == 2) o.spin += 0.2f * (t + float(i));
        if (o.direction == 1) o.x += 0.012f * t;
        if (o.direction == 0) o.x -= 0.012f * t;
        if (o.direction == 2) o.y += 0.012f * t;
        if (o.direction == 3) o.y -= 0.0025f * t;
        // Direction 2 has no test, as targets start below -2 and would count as escaped at once.
        const bool escaped = (o.direction == 0 && o.x < LeftEdge(o.distance)) ||
                             (o.direction == 1 && o.x > -LeftEdge(o.distance)) ||
                             (o.direction == 3 && o.y < -2.0f);
        // The hit flag makes an escape count once and keeps a sprite already shot from costing
        // morale.
        if (escaped && !o.hit) {
            o.hit = true;
            state.misses += 1;
        }
        // A target turns at the top and falls at about a fifth of its rising speed; from then on
        // it can escape like a bucket.
        if (o.direction == 2 && o.y > 4.5f) o.direction = 3;
    }
}

void Mouse(int, int) {
    if (!state.gameOver) {
        lessons::FindDataDirectory();
        platform::PlaySound("data/shot.wav", platform::SoundMode::Async);
        // The pick comes before Draw, which may re-sort the slots. That extra Draw also advances
        // running explosions by a frame.
        ScoreShot(PickObject());
    }
    Draw();
}

void Kill() {
    if (state.fontBase) glDeleteLists(state.fontBase, kGlyphCount);
    // Zeroed so that the next Init does not delete list numbers it no longer owns.
    state.fontBase = 0;
    ReleaseImages();
}

// The values the panel shows and --set changes.
namespace {
using enum lessons::ValueKind;
// Level is also the number of slots in play, so the upper limit here must not exceed kObjectCount.
constexpr lessons::LessonValue kValues[] = {
    {"level", &state.level, Integer, 1, 10, "how fast the targets fly"},
};
}  // namespace

std::span<const lessons::LessonValue> Values() {
    return kValues;
}

}  // namespace lesson32
