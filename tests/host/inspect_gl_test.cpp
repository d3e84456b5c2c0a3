// The frame recorder in a real context: lesson 05's calls with the lines that
// wrote them, the picture after a chosen call, and replays that leave the
// lesson where it was.
#include <GL/gl.h>
#include <GL/glu.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/inspect.h"
#include "host/shared_state.h"
#include "lessons/lesson04.h"
#include "lessons/lesson05.h"
#include "platform/gl_trace/gl_trace.h"
#include "platform/ui/inspector_window.h"
#include "platform/window/screenshot.h"
#include "tests/support/host_fixture.h"

namespace {

using testing_support::GlHostTest;
using Rgb = std::array<uint8_t, 3>;

// Each test captures one lesson draw with CaptureDraw, then either reads the recorded calls as
// text or replays them into the same back buffer and compares pixels. The recorder is shared state
// reached through gltrace's free functions, so a capture or a dropping mode left open in one test
// would carry into whatever runs next.
class InspectTest : public GlHostTest {
  protected:
    // Only calls made between BeginCapture and EndCapture are recorded. The drawn picture stays in
    // the back buffer, so ViewPixels called right afterwards gives the reference a replay is
    // compared with.
    gltrace::Frame CaptureDraw() {
        gltrace::BeginCapture();
        DrawOnly();
        gltrace::EndCapture();
        return gltrace::TakeCaptured();
    }
    // GL counts rows from the window's bottom edge, so the view starts at ViewBottom and not at 0.
    // ViewPixels reads this same rectangle, which is what makes replays and reads comparable.
    gltrace::ViewRect View() { return {0, host::ViewBottom(), host::viewWidth, host::viewHeight}; }
    std::vector<uint8_t> ViewPixels() {
        return platform::ReadBackBuffer(host::viewWidth, host::viewHeight, 0, host::ViewBottom());
    }
};

std::string SourceLine(const std::string& file, int line) {
    std::ifstream in(std::string(VISTREL_SOURCE_DIR) + "/" + file);
    std::string text;
    for (int i = 0; i < line && std::getline(in, text);) ++i;
    return text;
}

TEST_F(InspectTest, Lesson05ListsItsCallsWithTheLinesThatWroteThem) {
    ASSERT_TRUE(StartLesson("05"));
    gltrace::Frame frame = CaptureDraw();
    // Guards the fixed indexes 0 to 4 read below.
    ASSERT_GT(frame.calls.size(), 40u);
    std::vector<std::string> calls;
    for (const gltrace::Call& c : frame.calls) {
        calls.push_back(gltrace::FormatCall(frame, c));
        EXPECT_EQ(std::string(c.file), "lessons/lesson05.cpp") << calls.back();
        // The recorded line is looked up in the source tree on disk and must contain the called
        // function's name, so the sources have to be the ones the test was built from.
        EXPECT_NE(SourceLine(c.file, c.line).find(gltrace::FuncName(c.func)), std::string::npos)
            << calls.back() << " is not written at " << gltrace::SourceOf(c);
    }
    EXPECT_EQ(calls[0], "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)");
    EXPECT_EQ(calls[1], "glLoadIdentity()");
    EXPECT_EQ(calls[2], "glTranslatef(-1.5, 0, -6)");
    // rfind with position 0 is a starts-with test. The angle is left out because it comes from the
    // lesson's state, which moves with its draws.
    EXPECT_EQ(calls[3].rfind("glRotatef(", 0), 0u);
    EXPECT_EQ(calls[4], "glBegin(GL_TRIANGLES)");
    size_t end = 5, vertices = 0;
    // Starts just after glBegin and stops on the matching glEnd; other calls in between move end
    // but are not counted. Four faces of three vertices give 12.
    for (; end < calls.size() && calls[end] != "glEnd()"; ++end)
        if (calls[end].rfind("glVertex3f(", 0) == 0) ++vertices;
    EXPECT_EQ(vertices, 12u) << "the pyramid's four faces";
    ASSERT_LT(end + 3, calls.size());
    EXPECT_EQ(calls[end + 1], "glLoadIdentity()");
    EXPECT_EQ(calls[end + 2], "glTranslatef(1.5, 0, -7)");
    EXPECT_EQ(calls[end + 4], "glBegin(GL_QUADS)") << "then the cube";
}

TEST_F(InspectTest, PictureAfterThePyramidShowsItWithoutTheCube) {
    ASSERT_TRUE(StartLesson("05"));
    host::SetAnimationRunning(false);
    gltrace::Frame frame = CaptureDraw();
    const std::vector<uint8_t> whole = ViewPixels();
    // These repeat the lesson's two translations, (-1.5, 0, -6) and (1.5, 0, -7), so PixelAtObject
    // can find where each shape stands on the screen.
    auto pyramid = [] { glTranslatef(-1.5f, 0, -6); };
    auto cube = [] { glTranslatef(1.5f, 0, -7); };
    size_t pyramidEnd = 0;
    // The pyramid is drawn first, so the first glEnd of the frame closes it. With none found the
    // index equals the size, which the assertion below catches.
    while (pyramidEnd < frame.calls.size() && !gltrace::IsEnd(frame.calls[pyramidEnd]))
        ++pyramidEnd;
    ASSERT_LT(pyramidEnd, frame.calls.size());

    // The second argument is the index of the last call to run, that call included: pyramidEnd
    // stops on the pyramid's glEnd, size() - 1 on the frame's final call.
    gltrace::Replay(frame, pyramidEnd, false, View());
    EXPECT_NE(PixelAtObject(pyramid, 0, -0.3, 0.8), (Rgb{0, 0, 0})) << "the pyramid is drawn";
    EXPECT_EQ(PixelAtObject(cube, 0, 0, 1), (Rgb{0, 0, 0})) << "the cube is not yet";

    gltrace::Replay(frame, frame.calls.size() - 1, false, View());
    // Comparing inside EXPECT_TRUE makes a mismatch print the message alone and not elements of
    // two pixel vectors.
    EXPECT_TRUE(ViewPixels() == whole) << "after the last call: the frame itself";

    // Outlined: the cube's own picture plus yellow lines, none before it.
    gltrace::Replay(frame, frame.calls.size() - 2, true, View());
    EXPECT_TRUE(ViewPixels() != whole) << "the outline of the last call is drawn";
}

TEST_F(InspectTest, AFullReplayDrawsTheFrameItselfExtensionCallsIncluded) {
    // 22 multitextures, 41 gives fog coordinates, 45 draws from buffers: all
    // through entry points the lessons fetch themselves.
    for (const char* id : {"12", "22", "41", "45"}) {
        ASSERT_TRUE(StartLesson(id)) << id;
        host::SetAnimationRunning(false);
        gltrace::Frame frame = CaptureDraw();
        const std::vector<uint8_t> drawn = ViewPixels();
        // size() is one past the last index and stands for the whole frame.
        gltrace::Replay(frame, frame.calls.size(), false, View());
        EXPECT_TRUE(ViewPixels() == drawn) << "lesson " << id << ": the replay differs";
        host::CloseMainWindow();
    }
}

TEST_F(InspectTest, ReplaysLeaveTheLessonAndItsStateWhereTheyWere) {
    ASSERT_TRUE(StartLesson("04"));
    // This draw moves the angles off their start values, so a replay that reset the lesson would
    // show up as well as one that advanced it.
    DrawOnly();
    gltrace::Frame frame = CaptureDraw();
    const float triangle = lesson04::state.triangleAngle, square = lesson04::state.squareAngle;
    GLfloat modelview[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    // The modulo walks through the frame's calls again and again, with the outline on even steps.
    // In a frame of 30 calls, step 31 would replay up to index 1 without an outline.
    for (int step = 0; step < 200; ++step)
        gltrace::Replay(frame, static_cast<size_t>(step) % frame.calls.size(), step % 2 == 0,
                        View());
    EXPECT_FLOAT_EQ(lesson04::state.triangleAngle, triangle);
    EXPECT_FLOAT_EQ(lesson04::state.squareAngle, square);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], modelview[i]) << "modelview " << i;
    // GL keeps an error until it is read, so this one check covers all 200 replays.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InspectTest, CallsAreWrittenAsInCode) {
    ASSERT_TRUE(StartLesson("01"));
    const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
    GLuint texture = 0;
    // Made before the capture and deleted after it, so neither call belongs in the expected list.
    // GL picks the name, which is why the first expected line is built from it.
    glGenTextures(1, &texture);
    gltrace::BeginCapture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // This parameter takes a plain number, unlike the filter above, so the value has to be written
    // as digits and not looked up as a constant's name.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    gluPerspective(45.0, 1.333, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glColor4ub(255, 128, 0, 255);
    glDepthMask(GL_FALSE);
    glDepthMask(GL_TRUE);
    // A query is recorded with its result. The value is kept here so that the expected text does
    // not assume whether lighting is on.
    const bool on = glIsEnabled(GL_LIGHTING);
    gltrace::EndCapture();
    glDeleteTextures(1, &texture);
    const gltrace::Frame& frame = gltrace::Captured();
    const std::vector<std::string> expected = {
        "glBindTexture(GL_TEXTURE_2D, " + std::to_string(texture) + ")",
        "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)",
        "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000)",
        "glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE)",
        "glLightfv(GL_LIGHT1, GL_AMBIENT, {0.5, 0.5, 0.5, 1})",
        "glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT)",
        "glPopAttrib()",
        "glMatrixMode(GL_PROJECTION)",
        "gluPerspective(45, 1.333, 0.1, 100)",
        "glMatrixMode(GL_MODELVIEW)",
        "glColor4ub(255, 128, 0, 255)",
        "glDepthMask(GL_FALSE)",
        "glDepthMask(GL_TRUE)",
        std::string("glIsEnabled(GL_LIGHTING) = ") + (on ? "GL_TRUE" : "GL_FALSE"),
    };
    ASSERT_EQ(frame.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(gltrace::FormatCall(frame, frame.calls[i]), expected[i]);
    // The recorded path is relative to the source root, the form SourceLine expects.
    EXPECT_EQ(std::string(frame.calls[0].file), "tests/host/inspect_gl_test.cpp");
}

TEST_F(InspectTest, AFrameKeepsAtMostItsBoundAndSaysSo) {
    ASSERT_TRUE(StartLesson("01"));
    gltrace::BeginCapture();
    // Ten calls past the bound: the size must stop at the limit and the truncated flag must tell
    // that something is missing.
    for (size_t i = 0; i < gltrace::kMaxCallsPerFrame + 10; ++i) glColor3f(1, 1, 1);
    gltrace::EndCapture();
    EXPECT_EQ(gltrace::Captured().calls.size(), gltrace::kMaxCallsPerFrame);
    EXPECT_TRUE(gltrace::Captured().truncated);
}

TEST_F(InspectTest, AReplayOfAFrameCutShortLeavesNoPushOpen) {
    ASSERT_TRUE(StartLesson("01"));
    // The depths before the capture are the baseline that the replays must come back to.
    GLint matrices = 0, attributes = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrices);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributes);
    // As a frame that reached its bound ends: pushes and a list never closed.
    gltrace::BeginCapture();
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_FOG);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glColor3f(1, 0, 0);
    gltrace::EndCapture();
    // The live state is closed outside the capture, so the recorded frame stays unbalanced. The
    // list must end first: under GL_COMPILE the two pops would be stored in the list and not
    // carried out.
    glEndList();
    glPopAttrib();
    glPopMatrix();
    // Index 0 replays only the matrix push, 2 adds the attribute push and the fog, and 99 lies
    // past the end, so the whole frame runs, including the list that is never closed.
    for (size_t last : {size_t(0), size_t(2), size_t(99)})
        gltrace::Replay(gltrace::Captured(), last, false, View());
    GLint matricesAfter = 0, attributesAfter = 0, listMode = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matricesAfter);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributesAfter);
    // GL_LIST_INDEX is 0 when no list is being compiled.
    glGetIntegerv(GL_LIST_INDEX, &listMode);
    EXPECT_EQ(matricesAfter, matrices);
    EXPECT_EQ(attributesAfter, attributes);
    EXPECT_EQ(listMode, 0) << "no list is left compiling";
    // The live fog went with glPopAttrib above, so fog found on here would come from a replay.
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    glDeleteLists(list, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(InspectTest, DroppingSkipsTheGlWorkWhileTheLessonStillAdvances) {
    ASSERT_TRUE(StartLesson("05"));
    const float pyramid = lesson05::state.pyramidAngle;
    auto place = [] { glTranslatef(-1.5f, 0, -6); };
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // Paints the buffer about (51, 102, 153), a colour that shows whether the dropped draw cleared
    // or covered it. The lesson's clear colour is put back at once, so its later draw clears as
    // usual.
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    const Rgb before = PixelAtObject(place, 0, -0.3, 0.8);
    gltrace::SetDropping(true);
    DrawOnly();
    // Dropping must end before the pixel is looked up, since the translation in place is a GL call
    // too and would be skipped.
    gltrace::SetDropping(false);
    EXPECT_EQ(PixelAtObject(place, 0, -0.3, 0.8), before) << "nothing was drawn or cleared";
    EXPECT_NE(lesson05::state.pyramidAngle, pyramid) << "the lesson's own state advanced";
    DrawOnly();
    EXPECT_NE(PixelAtObject(place, 0, -0.3, 0.8), before) << "drawn again afterwards";
}

TEST_F(InspectTest, DisplayListsKeepTheCallsCompiledIntoThem) {
    ASSERT_TRUE(StartLesson("12"));  // its init compiles the box and its top
    gltrace::Frame frame = CaptureDraw();
    long called = -1;
    // CalledList gives a negative number for a call that runs no list, so the loop stops at the
    // first one that does, and called stays negative if there is none.
    for (const gltrace::Call& c : frame.calls)
        if ((called = gltrace::CalledList(frame, c)) >= 0) break;
    ASSERT_GE(called, 0) << "the frame calls a list";
    const gltrace::Frame* list = gltrace::CompiledList(static_cast<uint32_t>(called));
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->calls.empty());
    // A call is formatted with the frame it belongs to, here the list's own and not the frame that
    // calls the list.
    EXPECT_EQ(gltrace::FormatCall(*list, list->calls[0]).rfind("glBegin(GL_QUADS)", 0), 0u);
    EXPECT_EQ(std::string(list->calls[0].file).rfind("lessons/", 0), 0u) << list->calls[0].file;

    // Compiled while dropping, a list is still made: what it draws shows.
    gltrace::SetDropping(true);
    const GLuint name = glGenLists(1);
    glNewList(name, GL_COMPILE);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glEndList();
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);  // dropped
    gltrace::SetDropping(false);
    // Running the list sets green as the clear colour, and the clear then makes it visible. Had
    // the list come out empty, the clear would use whatever colour was set before.
    glCallList(name);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(PixelAt(10, host::ViewBottom() + 10), (Rgb{0, 255, 0}));
    glDeleteLists(name, 1);
    EXPECT_EQ(gltrace::CompiledList(name), nullptr) << "a deleted list is forgotten";
}

TEST_F(InspectTest, InspectingLesson04For200StepsLeavesItWhereItWas) {
    ASSERT_TRUE(StartLesson("04"));
    DrawOnly();
    ASSERT_EQ(host::animationRunning, 1);
    const float triangle = lesson04::state.triangleAngle, square = lesson04::state.squareAngle;
    // Opening only pauses the lesson; the next lesson pass records the frame and shows the window,
    // so the chosen call can be read only after that pass.
    host::OpenFrameInspector();
    EXPECT_EQ(host::animationRunning, 0) << "the inspector pauses the lesson";
    host::DrawLessonPass(false);  // records the frame and opens the window
    ASSERT_TRUE(platform::ui::InspectorWindowOpen());
    const size_t last = platform::ui::InspectorChosenCall();
    EXPECT_GT(last, 10u) << "the frame's last call is chosen first";
    for (int step = 0; step < 200; ++step) {
        // A hundred steps of -1 and then a hundred of +3 end where they began only because the
        // choice stops at both ends. With last at 30 it reaches 0 after 30 steps, is back at 30
        // after ten more forward, and stays there.
        platform::ui::StepInspector(step < 100 ? -1 : 3);
        host::DrawLessonPass(false);
    }
    EXPECT_EQ(platform::ui::InspectorChosenCall(), last) << "stepped down to the first and back";
    host::CloseFrameInspector();
    EXPECT_FALSE(platform::ui::InspectorWindowOpen());
    EXPECT_EQ(host::animationRunning, 1) << "playing again, as before";
    EXPECT_FLOAT_EQ(lesson04::state.triangleAngle, triangle);
    EXPECT_FLOAT_EQ(lesson04::state.squareAngle, square);
    DrawOnly();
    // One draw turns the triangle by 0.2, so the inspector's passes added nothing of their own.
    EXPECT_FLOAT_EQ(lesson04::state.triangleAngle, triangle + 0.2f) << "and turning on from there";
}

}  // namespace
