/*
 * Brings the host up before each test and takes it down after. SetUp moves into the staged tree,
 * resets the host's globals, points the host at a scratch folder and installs the fixture's clock
 * and message recorder; TearDown undoes this. In between, a test opens a lesson, feeds it keys
 * through the message queue and steps frames by hand. The GL helpers project object points to
 * window pixels and read colours back.
 */
#include "tests/support/host_fixture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/host.h"
#include "host/lesson_names.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "platform/files/files.h"

namespace testing_support {

std::string StageDirectory() {
    const char* stage = std::getenv("VISTREL_STAGE");
    // The environment wins over the path compiled in.
    return stage ? stage : VISTREL_STAGE_DIR;
}

std::string HostTestBase::ScratchDirectory() const {
    return (std::filesystem::temp_directory_path() / "host-scratch").string();
}

void HostTestBase::SetUp() {
    // Saved before the change of directory, since TearDown returns here.
    startDirectory = platform::CurrentDirectory();
    platform::ChangeDirectory(StageDirectory());
    host::ResetHostStateForTests();
    host::ClearLessonCatalogue();
    host::Hooks() = host::HostHooks{};
    host::SetRegistry(host::VistrelLessons());
    host::hostMode = 1;
    // The last-lesson file goes to a folder of the test process's own, never
    // into the staged tree that other tests read. A switch works from that
    // folder, so it links to the staged data as the stage itself holds it.
    std::filesystem::create_directories(ScratchDirectory());
    for (const char* shared : {"Data", "HelpText", "DemoLessons"}) {
        std::error_code ignored;
        // A failure, such as a link that already exists, is dropped and the setup goes on.
        std::filesystem::create_directory_symlink(StageDirectory() + "/" + shared,
                                                  ScratchDirectory() + "/" + shared, ignored);
    }
    host::startDirectory = ScratchDirectory();
    clock.Set(1000);
    platform::SetClock(&clock);
    platform::SetMessagePresenter(&messages);
}

void HostTestBase::TearDown() {
    // Ended as a switch ends a lesson: what its init made (quadrics, lists,
    // textures) is released before the next test resets the lesson's state.
    if (host::mainWindow) {
        // The lesson goes first, while its window still exists.
        host::KillCurrentLesson();
        host::CloseMainWindow();
    }
    platform::ShutdownWindows();
    platform::Faults() = platform::HeadlessFaults{};
    // The clock and recorder are members of this fixture, so the platform must let go of both
    // pointers before the object dies.
    platform::SetClock(nullptr);
    platform::SetMessagePresenter(nullptr);
    platform::ChangeDirectory(startDirectory);
    // Runs after leaving the folder, which a switch may have made current. remove_all deletes the
    // symbolic links themselves and doesn't follow them, so the staged data stays.
    std::filesystem::remove_all(ScratchDirectory());
}

bool HostTestBase::StartLesson(const char* id) {
    // strncpy writes no terminator when id has two or more characters, hence the explicit zero; a
    // longer id is cut to two.
    std::strncpy(host::currentLessonId, id, 2);
    host::currentLessonId[2] = 0;
    return host::OpenMainWindow("GL Window", host::viewWidth, host::viewHeight, 32,
                                host::fullScreenMode) == 1;
}

void HostTestBase::PumpMessages() {
    platform::Message m;
    while (platform::PeekMessage(m)) {
        // Quit ends the pumping; messages queued behind it stay there.
        if (m.kind == platform::MessageKind::Quit) break;
        platform::DispatchMessage(m);
    }
}

void HostTestBase::KeyDown(int virtualKey) {
    platform::PostMessage(host::mainWindow, platform::MessageKind::KeyDown, virtualKey);
    PumpMessages();
}

void HostTestBase::KeyUp(int virtualKey) {
    platform::PostMessage(host::mainWindow, platform::MessageKind::KeyUp, virtualKey);
    PumpMessages();
}

void HostTestBase::IdlePass() {
    // An inactive window skips the draw, but the swap and the frame commands still run.
    if (host::windowActive) host::DrawCurrentLesson();
    platform::SwapBuffers(host::mainWindow);
    host::ProcessFrameCommands();
}

void HeadlessHostTest::SetUp() {
    // The backend is picked before the shared setup makes its platform calls.
    platform::UseBackend(platform::Backend::Headless);
    HostTestBase::SetUp();
}

void GlHostTest::DrawOnly() {
    host::DrawCurrentLesson();
}

GlHostTest::Rgb GlHostTest::PixelAt(int x, int y) {
    Rgb rgb{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads what was drawn but not yet swapped; after a swap the back buffer's contents are
    // undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

std::array<int, 2> GlHostTest::Project(const std::function<void()>& transform, double x, double y,
                                       double z) {
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    transform();
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Popped while the modelview stack is still selected; restoring the caller's mode first could
    // pop a different stack.
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(mode));
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    // Rounded to whole pixels: 319.6 gives 320.
    return {static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(wy))};
}

GlHostTest::Rgb GlHostTest::PixelAtObject(const std::function<void()>& transform, double x,
                                          double y, double z) {
    auto p = Project(transform, x, y, z);
    return PixelAt(p[0], p[1]);
}

::testing::AssertionResult GlHostTest::ColourNear(Rgb actual, Rgb expected, int tolerance) {
    // The first channel out of range fails the whole colour: with tolerance 2, 128 against 126
    // passes and 129 doesn't.
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
            return ::testing::AssertionFailure()
                   << "colour (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                   << int(actual[2]) << "), expected (" << int(expected[0]) << ", "
                   << int(expected[1]) << ", " << int(expected[2]) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
