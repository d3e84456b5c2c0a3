// The UI pass over a real lesson picture: it changes no GL state the lesson
// set (every unit, every matrix, client arrays, blend, depth, viewport,
// scissor, colour), and it draws the menu, the bars and the dialogs.
#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "flight/flight.h"
#include "host/command_line.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "host/lesson_names.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lesson05.h"
#include "lessons/lesson45.h"
#include "platform/media/image.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_internal.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"
#include "resources/host_resources.h"
#include "tests/support/host_fixture.h"

namespace {

using testing_support::GlHostTest;
using Snapshot = std::map<std::string, std::vector<double>>;

// F cannot be deduced from the argument, so each call names the function pointer type it wants,
// and that type must match the GL function's real signature.
template <typename F>
F Proc(const char* name) {
    return reinterpret_cast<F>(platform::GetGlProcAddress(name));
}

// The count must cover all the values GL writes for the name, 16 for a matrix, or glGetDoublev
// writes past the vector. If GL rejects the name the filler stays in both snapshots and they still
// compare equal; the glGetError check in PassKeepsState is what reveals it.
std::vector<double> Doubles(GLenum name, int count) {
    std::vector<GLdouble> v(static_cast<size_t>(count), -12345.0);
    glGetDoublev(name, v.data());
    return {v.begin(), v.end()};
}

// Flattens GL state into named lists of doubles, so two snapshots compare entry by entry and a
// failure can name the state that changed. Taking one must itself change nothing, which is why the
// texture unit selectors are put back at the end.
Snapshot TakeSnapshot() {
    auto activeTexture = Proc<PFNGLACTIVETEXTUREPROC>("glActiveTexture");
    // Both functions take one GLenum and return nothing, so the same pointer type serves for the
    // client selector.
    auto clientActiveTexture = Proc<PFNGLACTIVETEXTUREPROC>("glClientActiveTexture");
    Snapshot s;
    struct Query {
        const char* name;
        GLenum id;
        int count;
    };
    // The two active texture selectors are read here, before the loop over the units moves them.
    const Query queries[] = {
        {"matrix mode", GL_MATRIX_MODE, 1},
        {"modelview", GL_MODELVIEW_MATRIX, 16},
        {"projection", GL_PROJECTION_MATRIX, 16},
        {"viewport", GL_VIEWPORT, 4},
        {"scissor box", GL_SCISSOR_BOX, 4},
        {"current colour", GL_CURRENT_COLOR, 4},
        {"current normal", GL_CURRENT_NORMAL, 3},
        {"current texcoord", GL_CURRENT_TEXTURE_COORDS, 4},
        {"blend src", GL_BLEND_SRC, 1},
        {"blend dst", GL_BLEND_DST, 1},
        {"blend equation", GL_BLEND_EQUATION, 1},
        {"depth func", GL_DEPTH_FUNC, 1},
        {"depth mask", GL_DEPTH_WRITEMASK, 1},
        {"depth range", GL_DEPTH_RANGE, 2},
        {"clear colour", GL_COLOR_CLEAR_VALUE, 4},
        {"colour mask", GL_COLOR_WRITEMASK, 4},
        {"polygon mode", GL_POLYGON_MODE, 2},
        {"shade model", GL_SHADE_MODEL, 1},
        {"cull face mode", GL_CULL_FACE_MODE, 1},
        {"front face", GL_FRONT_FACE, 1},
        {"line width", GL_LINE_WIDTH, 1},
        {"point size", GL_POINT_SIZE, 1},
        {"unpack alignment", GL_UNPACK_ALIGNMENT, 1},
        {"unpack row length", GL_UNPACK_ROW_LENGTH, 1},
        {"pack alignment", GL_PACK_ALIGNMENT, 1},
        {"alpha func", GL_ALPHA_TEST_FUNC, 1},
        {"alpha ref", GL_ALPHA_TEST_REF, 1},
        {"fog colour", GL_FOG_COLOR, 4},
        {"fog mode", GL_FOG_MODE, 1},
        {"light model ambient", GL_LIGHT_MODEL_AMBIENT, 4},
        {"active texture", GL_ACTIVE_TEXTURE, 1},
        {"client active texture", GL_CLIENT_ACTIVE_TEXTURE, 1},
        {"array buffer", GL_ARRAY_BUFFER_BINDING, 1},
        {"vertex array size", GL_VERTEX_ARRAY_SIZE, 1},
        {"vertex array stride", GL_VERTEX_ARRAY_STRIDE, 1},
        {"colour array size", GL_COLOR_ARRAY_SIZE, 1},
        {"read buffer", GL_READ_BUFFER, 1},
        {"draw buffer", GL_DRAW_BUFFER, 1},
        {"stencil func", GL_STENCIL_FUNC, 1},
        {"stencil ref", GL_STENCIL_REF, 1},
    };
    for (const Query& q : queries) s[q.name] = Doubles(q.id, q.count);
    const std::pair<const char*, GLenum> caps[] = {
        {"lighting", GL_LIGHTING},
        {"light0", GL_LIGHT0},
        {"light1", GL_LIGHT1},
        {"blend", GL_BLEND},
        {"depth test", GL_DEPTH_TEST},
        {"cull face", GL_CULL_FACE},
        {"scissor test", GL_SCISSOR_TEST},
        {"stencil test", GL_STENCIL_TEST},
        {"fog", GL_FOG},
        {"alpha test", GL_ALPHA_TEST},
        {"colour material", GL_COLOR_MATERIAL},
        {"normalize", GL_NORMALIZE},
        {"polygon offset", GL_POLYGON_OFFSET_FILL},
        {"line smooth", GL_LINE_SMOOTH},
        {"dither", GL_DITHER},
        {"clip plane 0", GL_CLIP_PLANE0},
    };
    for (const auto& [name, cap] : caps)
        s[std::string("enabled ") + name] = {double(glIsEnabled(cap))};
    // Addresses are kept as doubles to fit the map; a double holds integers exactly up to 2^53,
    // which is enough for ordinary user addresses.
    void* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    s["vertex array pointer"] = {double(reinterpret_cast<uintptr_t>(pointer))};
    glGetPointerv(GL_NORMAL_ARRAY_POINTER, &pointer);
    s["normal array pointer"] = {double(reinterpret_cast<uintptr_t>(pointer))};
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it convert to that type.
    for (auto [name, array] : {std::pair{"vertex array", GL_VERTEX_ARRAY},
                               {"normal array", GL_NORMAL_ARRAY},
                               {"colour array", GL_COLOR_ARRAY}})
        s[std::string("enabled ") + name] = {double(glIsEnabled(array))};
    // Remembered because the loop leaves both selectors on unit 3. Without the restore, the UI
    // pass would run with a different unit from the one the lesson chose.
    GLint active = 0, clientActive = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
    for (int unit = 0; unit < 4; ++unit) {
        std::string u = "unit " + std::to_string(unit) + " ";
        // The server selector decides whose bindings, matrix, environment and enables are read,
        // while the client selector decides whose texture coordinate array is read. Both have to
        // move together to describe one unit.
        activeTexture(GL_TEXTURE0 + unit);
        clientActiveTexture(GL_TEXTURE0 + unit);
        s[u + "binding 2D"] = Doubles(GL_TEXTURE_BINDING_2D, 1);
        s[u + "binding 1D"] = Doubles(GL_TEXTURE_BINDING_1D, 1);
        s[u + "texture matrix"] = Doubles(GL_TEXTURE_MATRIX, 16);
        GLint env = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
        s[u + "env mode"] = {double(env)};
        for (auto [name, cap] : {std::pair{"2D", GL_TEXTURE_2D},
                                 {"1D", GL_TEXTURE_1D},
                                 {"gen S", GL_TEXTURE_GEN_S},
                                 {"gen T", GL_TEXTURE_GEN_T}})
            s[u + "enabled " + name] = {double(glIsEnabled(cap))};
        s[u + "texcoord array"] = {double(glIsEnabled(GL_TEXTURE_COORD_ARRAY))};
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
        s[u + "texcoord pointer"] = {double(reinterpret_cast<uintptr_t>(pointer))};
    }
    activeTexture(static_cast<GLenum>(active));
    clientActiveTexture(static_cast<GLenum>(clientActive));
    return s;
}

// What a lesson with lighting, blending, two texture units and its own
// matrices might leave behind at the end of its draw.
void SetBusyLessonState(std::vector<float>& arrays) {
    auto activeTexture = Proc<PFNGLACTIVETEXTUREPROC>("glActiveTexture");
    auto clientActiveTexture = Proc<PFNGLACTIVETEXTUREPROC>("glClientActiveTexture");
    // New names on each call, so a pass that rebinds 0 or a texture of its own differs from the
    // binding saved before it.
    GLuint textures[3];
    glGenTextures(3, textures);
    const unsigned char texel[4] = {200, 100, 50, 255};
    for (GLuint t : textures) {
        glBindTexture(GL_TEXTURE_2D, t);
        // A single texel is a whole mipmap chain, so the texture is complete even under GL's
        // default minifying filter.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    }
    activeTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_TEXTURE_GEN_S);
    glMatrixMode(GL_TEXTURE);
    // This multiplies whatever matrix unit 0 already has, so repeated calls can leave different
    // values. That does no harm, as PassKeepsState compares the state just before a pass with the
    // state just after it.
    glScalef(2, 3, 1);
    activeTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    // The matrix mode is still GL_TEXTURE, and the texture matrix follows the active unit, so this
    // pair sets unit 1's matrix and leaves unit 0's scale alone.
    glLoadIdentity();
    glTranslatef(0.5f, 0.25f, 0);
    // GL stores the addresses given below, not the floats, so the caller owns the vector and must
    // keep it alive through the passes. Calling again with the same vector does not move it, since
    // 64 floats already fit.
    arrays.assign(64, 0.5f);
    clientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, arrays.data() + 8);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The stride of 12 is three floats written out, the same layout as 0 would give, but GL
    // reports it as 12 and the snapshot can tell it from the default.
    glVertexPointer(3, GL_FLOAT, 12, arrays.data());
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, arrays.data() + 16);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -0.75, 0.75, 1, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.3f, -0.2f, -7);
    glRotatef(33, 1, 0.5f, 0.2f);
    glMatrixMode(GL_TEXTURE);  // and the lesson ends in texture mode on unit 1
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.25f);
    // Viewport and scissor box are both far smaller than the window. A pass that drew without
    // setting its own could not reach the menu bar: the pixel tested at x = 4 lies left of the
    // scissor box, which starts at x = 5.
    glViewport(10, 20, 300, 200);
    glEnable(GL_SCISSOR_TEST);
    glScissor(5, 6, 100, 90);
    glColor4f(0.3f, 0.6f, 0.9f, 0.5f);
    // Line mode would reduce filled bars to outlines, so the pass has to choose fill for itself
    // and then put this back.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glShadeModel(GL_FLAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glLineWidth(3);
    glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
}

// One UI pass, which must leave every piece of GL state as it found it.
void PassKeepsState(int pass) {
    // Both snapshots hold the same names, so walking one covers the other; after is not const
    // because operator[] on a map may insert.
    Snapshot before = TakeSnapshot();
    host::Hooks().uiPass();
    Snapshot after = TakeSnapshot();
    for (const auto& [name, value] : before)
        EXPECT_EQ(after[name], value) << name << " after pass " << pass;
    // GL keeps an error until it is read, so this also reports errors raised earlier, by the
    // lesson's draw, the busy state or the snapshots.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "pass " << pass;
}

class UiPassTest : public GlHostTest {
  protected:
    // This override replaces the fixture's set-up, so the base version has to be called
    // explicitly, and the host's UI is installed after it.
    void SetUp() override {
        GlHostTest::SetUp();
        host::InstallHostUi();
    }
};

TEST_F(UiPassTest, PassChangesNoGlStateTheLessonSet) {
    ASSERT_TRUE(StartLesson("05"));
    host::BuildLessonCatalogue();
    host::ShowHelpDialog();  // lists, buttons, the font and the pictures are drawn too
    ASSERT_NE(host::HelpDialog(), nullptr);
    DrawOnly();
    std::vector<float> arrays;
    // Set after the draw, so the lesson's own calls cannot undo it before the pass sees it.
    SetBusyLessonState(arrays);
    // The state is not set again between passes, so each starts from what the one before left, and
    // a small drift would show up as well.
    for (int pass = 0; pass < 3; ++pass) PassKeepsState(pass);
    // And it did draw: the menu bar's light face in the top-left corner.
    Rgb corner = PixelAt(4, host::mainWindow->ClientHeight() - 4);
    // Rows count from the bottom as in GL, so the client height minus 4 is near the top edge.
    EXPECT_GT(corner[0], 200) << "menu bar expected in the top-left corner";
}

// The bars' rows of the back buffer: the bands above and below the view.
std::vector<unsigned char> BarRows(int top, int bottom) {
    const int w = host::mainWindow->ClientWidth(), h = host::mainWindow->ClientHeight();
    // Four bytes per pixel, with the bottom band first and the top band after it.
    std::vector<unsigned char> rows(static_cast<size_t>(w) * static_cast<size_t>(top + bottom) * 4);
    // Rows of four-byte pixels are already multiples of 4, so GL adds no padding and the buffer's
    // size is exact. This changes lesson state, so call it after PassKeepsState, not between its
    // snapshots.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, bottom, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // The top band starts behind the bottom one: with a width of 800 and a bottom band of 20 rows,
    // at byte 800 * 20 * 4 = 64000.
    glReadPixels(0, h - top, w, top, GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data() + static_cast<size_t>(w) * static_cast<size_t>(bottom) * 4);
    return rows;
}

// Passes over a lesson frame: the first draws the bars, later ones put back
// the kept picture (or only that, with no new ImGui frame); a pause longer
// than a timer period makes ImGui run again. Each must leave the same rows
// and keep every piece of GL state the lesson set.
TEST_F(UiPassTest, StillBarsComeBackTheSameFromTheKeptPicture) {
    ASSERT_TRUE(StartLesson("05"));
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    const int top = bars.menuBar + bars.toolbar, bottom = bars.statusBar;
    std::vector<float> arrays;
    std::vector<unsigned char> first;
    // Pass 0 supplies the reference rows, passes 1 to 5 follow without a pause, and pass 6 comes
    // after the sleep. The busy state is set anew each time because DrawOnly runs the lesson
    // again.
    for (int pass = 0; pass < 8; ++pass) {
        DrawOnly();
        SetBusyLessonState(arrays);
        PassKeepsState(pass);
        std::vector<unsigned char> rows = BarRows(top, bottom);
        if (pass == 0)
            first = rows;
        else
            EXPECT_TRUE(rows == first)
                << "the bars' rows differ from the first pass at pass " << pass;
        // Lesson 05 clears to black: the view's edge rows stay the lesson's.
        const int h = host::mainWindow->ClientHeight();
        // Rows 0 to bottom - 1 belong to the status bar and the top rows from h - top up to the
        // toolbar and menu, so these are the outermost rows of the view. A kept picture put back
        // one row too large would show here.
        EXPECT_TRUE(ColourNear(PixelAt(400, h - top - 1), Rgb{0, 0, 0})) << "pass " << pass;
        EXPECT_TRUE(ColourNear(PixelAt(400, bottom), Rgb{0, 0, 0})) << "pass " << pass;
        // Long enough to outlast a timer period, so pass 6 takes the path where ImGui runs again.
        if (pass == 5) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Index 16 is the red byte of the fifth pixel in the window's lowest row. It guards against
    // eight equal passes that drew no bar at all.
    EXPECT_GT(first[4 * 4], 200) << "the status bar's face at the bottom left";
}

// A bar hidden by a command, without any event, must not come back from the
// kept picture: its rows belong to the view again.
TEST_F(UiPassTest, AHiddenBarIsNotPutBackFromTheKeptPicture) {
    ASSERT_TRUE(StartLesson("05"));
    // Several passes, so that a kept picture containing the status bar exists before the bar is
    // hidden.
    for (int pass = 0; pass < 3; ++pass) {
        DrawOnly();
        host::Hooks().uiPass();
    }
    EXPECT_GT(PixelAt(400, 3)[0], 200) << "status bar face at the bottom";
    // The command toggles the bar: this call hides it and the same call further down shows it
    // again.
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
    // Two passes, because the first after the change and the one following it can take different
    // paths, and neither may bring the bar back.
    for (int pass = 0; pass < 2; ++pass) {
        DrawOnly();
        host::Hooks().uiPass();
        EXPECT_TRUE(ColourNear(PixelAt(400, 3), Rgb{0, 0, 0})) << "the view reaches the bottom";
    }
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
    DrawOnly();
    host::Hooks().uiPass();
    EXPECT_GT(PixelAt(400, 3)[0], 200) << "the status bar is back";
}

// A timer tick draws the lesson (it animates per drawn frame) but leaves the
// picture alone: the next idle pass draws it again before any swap.
TEST_F(UiPassTest, ATimerDrawRunsTheLessonButLeavesThePictureAlone) {
    ASSERT_TRUE(StartLesson("05"));
    // Green marks the picture, so anything drawn by the tick would show; 0.5 is stored as about
    // 128 in eight bits.
    glClearColor(0.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A clear in the lesson's draw uses the current clear colour, so green left here could make a
    // fresh draw look like the untouched picture.
    glClearColor(0, 0, 0, 0);
    const float angle = lesson05::state.pyramidAngle;
    platform::SendMessage(host::mainWindow, platform::MessageKind::Timer, host::kLessonTimerId, 0);
    EXPECT_NE(lesson05::state.pyramidAngle, angle) << "the lesson's draw ran";
    EXPECT_TRUE(ColourNear(PixelAt(400, 300), Rgb{0, 128, 0})) << "nothing drawn by the tick";
    // While discard is on, GL drops primitives and clears alike. If the tick left it on, the idle
    // draw that follows would leave no picture.
    EXPECT_FALSE(glIsEnabled(GL_RASTERIZER_DISCARD));
    // The next draw is seen, and a pass inside a discarded draw still shows the bars.
    DrawOnly();
    EXPECT_TRUE(ColourNear(PixelAt(400, 300), Rgb{0, 0, 0})) << "the idle draw clears to black";
    // The pass has to lift the discard to get its bars into the buffer, then put it back. The two
    // checks below cover one half each.
    glEnable(GL_RASTERIZER_DISCARD);
    host::Hooks().uiPass();
    EXPECT_TRUE(glIsEnabled(GL_RASTERIZER_DISCARD)) << "the pass restores it";
    glDisable(GL_RASTERIZER_DISCARD);
    EXPECT_GT(PixelAt(400, 3)[0], 200) << "status bar face at the bottom";
}

// X4's tick draws a whole frame of its own: on a timer tick that one is
// thrown away as well, while the flight moves on.
TEST_F(UiPassTest, ATickThatDrawsLeavesThePictureAlone) {
    ASSERT_TRUE(StartLesson("X4"));
    // A copy, not a reference, as the tick changes the state in place.
    const lessons::CollisionVector before = flight::state.targetPositions[0];
    glClearColor(0.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    platform::SendMessage(host::mainWindow, platform::MessageKind::Timer, host::kLessonTimerId, 0);
    const lessons::CollisionVector after = flight::state.targetPositions[0];
    // A change in one component is enough, since a target may move along a single axis.
    EXPECT_TRUE(after.x != before.x || after.y != before.y || after.z != before.z)
        << "the tick moved the targets";
    EXPECT_TRUE(ColourNear(PixelAt(400, 300), Rgb{0, 128, 0})) << "nothing drawn by the tick";
    EXPECT_FALSE(glIsEnabled(GL_RASTERIZER_DISCARD));
}

// Lesson 45's draw only advances its own variables: a timer draw runs it
// without its GL calls (its frame counter still counts), so none of its
// matrix work reaches GL; the same draw with its GL calls leaves its matrix.
TEST_F(UiPassTest, ATimerDrawOfAStateOnlyLessonSendsNoGl) {
    ASSERT_TRUE(StartLesson("45"));
    ASSERT_NE(lesson45::state.mesh, nullptr);
    auto modelviewAfterTimerDraw = [&](host::UnseenDraw how) {
        host::SetUnseenDraw(how);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0.0f, 0.5f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        const int frames = lesson45::state.frames;
        const float turn = lesson45::state.yRotation;
        platform::SendMessage(host::mainWindow, platform::MessageKind::Timer, host::kLessonTimerId,
                              0);
        host::SetUnseenDraw(host::UnseenDraw::AsTheLessonSays);
        EXPECT_EQ(lesson45::state.frames, frames + 1) << "the frame counter counts the draw";
        EXPECT_GT(lesson45::state.yRotation, turn) << "the tick turned the land";
        EXPECT_TRUE(ColourNear(PixelAt(400, 300), Rgb{0, 128, 0})) << "nothing drawn by the tick";
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        return m[13];  // the draw's translation down by 220
    };
    EXPECT_EQ(0.0f, modelviewAfterTimerDraw(host::UnseenDraw::AsTheLessonSays));
    EXPECT_NE(0.0f, modelviewAfterTimerDraw(host::UnseenDraw::WithGl));
    // Dropping ends with the timer draw: the next idle draw is seen.
    DrawOnly();
    EXPECT_FALSE(ColourNear(PixelAt(400, 300), Rgb{0, 128, 0})) << "the idle draw cleared";
}

TEST_F(UiPassTest, UiFontHasLatinAndCyrillicGlyphs) {
    ASSERT_TRUE(StartLesson("01"));
    host::Hooks().uiPass();
    EXPECT_TRUE(platform::ui::FontCovers("Select Lesson Dialog: 0123456789 +-:.,"));
    EXPECT_TRUE(platform::ui::FontCovers("Объёмные фигуры, Треугольник и квадрат, ЁЖЩЪЭЮЯ"));
    // The three bytes are one character in UTF-8. This negative case shows that FontCovers does
    // not simply agree to everything.
    EXPECT_FALSE(platform::ui::FontCovers("\xE4\xB8\xAD")) << "a CJK character is not in the font";
}

TEST_F(UiPassTest, LessonPictureStaysUnderTheBars) {
    ASSERT_TRUE(StartLesson("01"));
    DrawOnly();
    host::Hooks().uiPass();
    // Lesson 01 clears to black; the middle of the window is not covered.
    EXPECT_TRUE(ColourNear(PixelAt(400, 300), Rgb{0, 0, 0}));
    // The status bar lies along the bottom edge.
    EXPECT_GT(PixelAt(400, 3)[0], 200) << "status bar face at the bottom";
}

// Gives x, y, width and height as a vector, so that EXPECT_EQ compares all four at once and prints
// them on failure.
std::vector<int> Viewport() {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], v[2], v[3]};
}

TEST_F(UiPassTest, TheLessonsViewIsTheClientAreaBetweenTheBars) {
    ASSERT_TRUE(StartLesson("05"));
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    const int top = bars.menuBar + bars.toolbar, bottom = bars.statusBar;
    const int w = host::mainWindow->ClientWidth(), h = host::mainWindow->ClientHeight();
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600 + top + bottom) << "the window opens taller by the bars";
    // The view's y is the status bar's height because GL measures from the bottom edge; the menu
    // and toolbar only limit its height.
    EXPECT_EQ(Viewport(), (std::vector<int>{0, bottom, 800, 600}));
    EXPECT_EQ(host::viewWidth, 800);
    EXPECT_EQ(host::viewHeight, 600);

    // The bars are drawn exactly outside the view: lesson 05 clears to black.
    DrawOnly();
    host::Hooks().uiPass();
    const int viewTopRow = h - top - 1, viewBottomRow = bottom;  // GL rows from the bottom
    EXPECT_TRUE(ColourNear(PixelAt(790, viewTopRow), Rgb{0, 0, 0})) << "top row of the view";
    // Together with the row below it this pins the border to a single row: black at h - top - 1,
    // bar at h - top.
    EXPECT_GT(PixelAt(790, viewTopRow + 1)[0], 100) << "toolbar right above the view";
    EXPECT_TRUE(ColourNear(PixelAt(790, viewBottomRow), Rgb{0, 0, 0})) << "bottom row of the view";
    EXPECT_GT(PixelAt(790, viewBottomRow - 1)[0], 100) << "status bar right below the view";

    // The mouse reaches the lesson relative to the view's top-left corner.
    PumpMessages();  // the pointer's own events first
    // The message carries client coordinates from the window's top-left corner, so y = top + 40
    // must reach the lesson as 40.
    platform::SendMessage(host::mainWindow, platform::MessageKind::MouseMove, 0,
                          platform::MakeParam(30, top + 40));
    int mx = 0, my = 0;
    lessons::MouseInView(mx, my);
    EXPECT_EQ(mx, 30);
    EXPECT_EQ(my, 40);

    // Hiding a bar gives its room to the view; the window keeps its size.
    host::RunCommand(*host::mainWindow, resources::kCmdToolbar);
    // The view grows upwards: its y stays at bottom, and the toolbar's height is added to the 600
    // rows.
    EXPECT_EQ(Viewport(), (std::vector<int>{0, bottom, 800, 600 + bars.toolbar}));
    // No new mouse message is sent. The pointer stays where it was while the view's top edge rises
    // by the toolbar's height, so a toolbar of 30 rows would turn 40 into 70.
    lessons::MouseInView(mx, my);
    EXPECT_EQ(my, 40 + bars.toolbar);
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
    // With both bars hidden the view starts at row 0 and leaves out just the menu bar.
    EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 800, h - bars.menuBar}));
    EXPECT_EQ(host::mainWindow->ClientHeight(), h);
    // The same commands again bring both bars back, and the last check shows that the layout
    // returns exactly to where it began.
    host::RunCommand(*host::mainWindow, resources::kCmdToolbar);
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
    EXPECT_EQ(Viewport(), (std::vector<int>{0, bottom, 800, 600}));
}

TEST_F(UiPassTest, AScreenshotHoldsTheViewAloneOrTheWholeWindow) {
    const std::string view = ScratchDirectory() + "/view.png",
                      window = ScratchDirectory() + "/window.png";
    std::strcpy(host::currentLessonId, "05");
    // Both of one frame in one run, each to its own file.
    host::Options() = host::RunOptions{};
    host::Options().frames = 2;
    host::Options().screenshot = view;
    host::Options().screenshotWindow = window;
    EXPECT_EQ(host::RunMainLoop(), 0);
    host::Options() = host::RunOptions{};
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    platform::Image picture;
    ASSERT_TRUE(platform::LoadImageFile(view, picture));
    EXPECT_EQ(picture.Width(), 800);
    EXPECT_EQ(picture.Height(), 600);
    EXPECT_EQ(picture.GetPixel(4, 4), platform::PackColour(0, 0, 0)) << "no menu bar in the view";
    ASSERT_TRUE(platform::LoadImageFile(window, picture));
    EXPECT_EQ(picture.Height(), 600 + bars.menuBar + bars.toolbar + bars.statusBar);
    EXPECT_NE(picture.GetPixel(4, 4), platform::PackColour(0, 0, 0)) << "the menu bar is kept";
}

// Draws each host dialog in its window of its own and writes it beside the
// stage, to be looked at: the dialog's face fills its window, and the
// lesson's picture holds no dialog.
TEST_F(UiPassTest, DialogsDrawInWindowsOfTheirOwn) {
    ASSERT_TRUE(StartLesson("05"));
    host::BuildLessonCatalogue();
    host::russianNamesShown = 1;
    struct Case {
        const platform::DialogTemplate* dialog;
        platform::DialogProc proc;
        const char* file;
    };
    // Fills in the texts on Init and answers 1 to other events without acting on them, so the
    // dialog stays as filled while its frames are drawn.
    auto readme = [](platform::Dialog& d, platform::DialogEvent e, int, int) {
        if (e == platform::DialogEvent::Init) {
            std::string text, error;
            host::ReadReadmeText("05", text, error);
            d.SetCaption("About Lesson No 05:");
            d.SetText(resources::kLessonTitleText, host::LessonDisplayName("05"));
            d.SetText(resources::kReadmeText, text);
        }
        return 1;
    };
    auto help = [](platform::Dialog& d, platform::DialogEvent e, int, int) {
        if (e == platform::DialogEvent::Init) host::FillHelpDialog(d);
        return 1;
    };
    const Case cases[] = {
        {&resources::kSelectLessonDialog, host::SelectLessonProc, "select_dialog.png"},
        {&resources::kHelpDialog, help, "help_dialog.png"},
        {&resources::kReadmeDialog, readme, "readme_dialog.png"},
    };
    for (const Case& c : cases) {
        platform::Dialog* d = platform::CreateModeless(*c.dialog, c.proc, host::mainWindow);
        ASSERT_NE(d, nullptr);
        d->SetVisible(true);
        // Each frame draws the lesson first and then the pass, so the main window's picture is
        // fresh when it is checked for traces of the dialog.
        for (int frame = 0; frame < 3; ++frame) {
            DrawOnly();
            host::Hooks().uiPass();
        }
        std::string path = testing_support::StageDirectory() + "/../" + c.file;
        int width = 0, height = 0;
        Rgb corner{}, middle{};
        // Reads inside the callback see the dialog's own window; the size and corner colour are
        // carried out by reference and checked afterwards, when PixelAt reads the main window
        // again.
        ASSERT_TRUE(platform::ui_internal::ReadDialogWindow(d, [&](int w, int h) {
            width = w;
            height = h;
            EXPECT_TRUE(platform::WriteFramebufferPng(path, w, h)) << path;
            unsigned char rgb[3];
            // One pixel of three bytes needs no row padding, so the small buffer is enough. Row h
            // - 3 is the third from the top, which makes this the top-left corner.
            glReadPixels(2, h - 3, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
            corner = {rgb[0], rgb[1], rgb[2]};
        })) << c.file;
        EXPECT_EQ(width, c.dialog->width) << c.file;
        EXPECT_EQ(height, c.dialog->height) << c.file;
        EXPECT_TRUE(ColourNear(corner, Rgb{240, 240, 240}, 6)) << c.file;
        // The lesson's own picture is the lesson's alone.
        const int w = host::mainWindow->ClientWidth(), h = host::mainWindow->ClientHeight();
        // Where the face would appear if the dialog were drawn centred in the main window, just
        // inside that box's lower left corner. For a window 800 wide and a dialog 400 wide, x is
        // 400 - 200 + 6 = 206.
        middle = PixelAt(w / 2 - c.dialog->width / 2 + 6, h / 2 - c.dialog->height / 2 + 4);
        EXPECT_FALSE(ColourNear(middle, Rgb{240, 240, 240}, 6)) << c.file;
        platform::DestroyModeless(d);
        // Runs what was put off until after the pass, so nothing left from this dialog carries
        // over into the next case.
        platform::RunDeferredUiActions();
    }
    // The flag is shared by the host, so it goes back to 0 for the tests that follow.
    host::russianNamesShown = 0;
}

}  // namespace
