// Presenting the view alone under bars that hold still: the window keeps
// showing the bars it was last given whole while only the view's rectangle
// is presented, and an expose, a screenshot or a driver without the means
// brings back whole frames. What the window shows is read from the X server.
#include <GL/gl.h>
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "host/host.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "platform/ui/ui.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "tests/support/host_fixture.h"

namespace {

// RGB rows from the top, three bytes a pixel.
using Rows = std::vector<uint8_t>;

// What the X server shows of the window (empty if it cannot say).
Rows ShownRows(SDL_Window* window, int width, int height);

class PartPresentTest : public testing_support::GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        host::InstallHostUi();
        ASSERT_TRUE(StartLesson("05"));
        const platform::ui::BarHeights bars = platform::ui::MeasureBars();
        top = bars.menuBar + bars.toolbar;
        bottom = bars.statusBar;
        width = host::mainWindow->ClientWidth();
        height = host::mainWindow->ClientHeight();
    }
    void TearDown() override {
        platform::AllowPartPresentation(true);
        GlHostTest::TearDown();
    }
    SDL_Window* Sdl() const {
        return static_cast<SDL_Window*>(platform::NativeWindow(*host::mainWindow));
    }
    // A frame drawn and passed through the interface, not yet presented.
    void Draw() {
        PumpMessages();
        DrawOnly();
        host::Hooks().uiPass();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Draw();
            platform::SwapBuffers(host::mainWindow);
        }
    }
    Rows BackBuffer() {
        std::vector<uint8_t> up(static_cast<size_t>(width) * height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, up.data());
        Rows rows(up.size());
        const size_t stride = static_cast<size_t>(width) * 3;
        for (int y = 0; y < height; ++y)
            std::copy_n(up.data() + (height - 1 - y) * stride, stride, rows.data() + y * stride);
        return rows;
    }
    Rows Shown() { return ShownRows(Sdl(), width, height); }
    // Rows [from, to) of a picture.
    Rows Band(const Rows& rows, int from, int to) const {
        const size_t stride = static_cast<size_t>(width) * 3;
        return Rows(rows.begin() + from * stride, rows.begin() + to * stride);
    }
    Rows Bars(const Rows& rows) const {
        Rows bars = Band(rows, 0, top);
        Rows low = Band(rows, height - bottom, height);
        bars.insert(bars.end(), low.begin(), low.end());
        return bars;
    }
    // Frames until the view alone is presented; false where the driver cannot.
    bool ReachPartPresentation(Rows& wholeBars) {
        Draw();
        wholeBars = Bars(BackBuffer());
        platform::SwapBuffers(host::mainWindow);
        Frames(6);
        return platform::WholeFramesShown(host::mainWindow) > 0;
    }
    int top = 0, bottom = 0, width = 0, height = 0;
};

TEST_F(PartPresentTest, StillBarsStayShownWhileOnlyTheViewIsPresented) {
    Rows whole;
    if (!ReachPartPresentation(whole)) GTEST_SKIP() << "the driver cannot present part";
    ASSERT_GT(top, 0);
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        const Rows drawn = BackBuffer();
        // Lesson 05 clears the whole buffer to black: no bars were drawn over it.
        EXPECT_TRUE(Bars(drawn) != whole) << "frame " << frame << " drew the bars";
        platform::SwapBuffers(host::mainWindow);
        const Rows shown = Shown();
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_TRUE(Bars(shown) == whole) << "the window lost its bars at frame " << frame;
        EXPECT_TRUE(Band(shown, top, height - bottom) == Band(drawn, top, height - bottom))
            << "the window does not show the view of frame " << frame;
    }
}

// What makes the next frame draw and present the whole window again.
TEST_F(PartPresentTest, AnExposeAScreenshotOrNoMeansBringsBackWholeFrames) {
    const struct {
        const char* what;
        std::function<void(SDL_Window*)> make;
    } cases[] = {
        {"an expose",
         [](SDL_Window* sdl) {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             e.window.windowID = SDL_GetWindowID(sdl);
             SDL_PushEvent(&e);
         }},
        {"a screenshot", [](SDL_Window*) { platform::ShowWholeNext(host::mainWindow); }},
        {"no part presentation", [](SDL_Window*) { platform::AllowPartPresentation(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::AllowPartPresentation(true);
        Rows whole;
        if (!ReachPartPresentation(whole)) GTEST_SKIP() << "the driver cannot present part";
        Draw();
        EXPECT_TRUE(Bars(BackBuffer()) != whole) << "the view alone before";
        platform::SwapBuffers(host::mainWindow);
        c.make(Sdl());
        for (int frame = 0; frame < 2; ++frame) {
            Draw();
            EXPECT_TRUE(Bars(BackBuffer()) == whole) << "frame " << frame << " after";
            platform::SwapBuffers(host::mainWindow);
            EXPECT_TRUE(Bars(Shown()) == whole) << "frame " << frame << " after";
        }
    }
}

// The size grip resizes the window inside a frame: the driver's back buffer
// keeps the old size until the frame after a swap, so the swap that follows
// and the frame after it present whole, never a rectangle outside the buffer.
TEST_F(PartPresentTest, ASizeChangeInsideAFrameBringsBackWholeFramesAtTheNewSize) {
    const int grown[][2] = {{0, 150}, {150, 150}, {-150, -150}};
    SDL_SetWindowPosition(Sdl(), 0, 0);  // grown, it stays on the screen
    const int startWidth = width, startHeight = height;
    for (const auto& by : grown) {
        width = startWidth, height = startHeight;
        SDL_SetWindowSize(Sdl(), width, height);
        SCOPED_TRACE(testing::Message() << "+" << by[0] << ",+" << by[1]);
        Rows whole;
        if (!ReachPartPresentation(whole)) GTEST_SKIP() << "the driver cannot present part";
        Draw();
        width += by[0], height += by[1];
        SDL_SetWindowSize(Sdl(), width, height);
        platform::SwapBuffers(host::mainWindow);
        EXPECT_EQ(platform::WholeFramesShown(host::mainWindow), 0u);
        Frames(7);
        ASSERT_EQ(host::mainWindow->ClientWidth(), width);
        ASSERT_EQ(host::mainWindow->ClientHeight(), height);
        EXPECT_GT(platform::WholeFramesShown(host::mainWindow), 0u) << "the size holds";
        Draw();
        const Rows drawn = BackBuffer();
        platform::SwapBuffers(host::mainWindow);
        const Rows shown = Shown();
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_TRUE(Band(shown, top, height - bottom) == Band(drawn, top, height - bottom))
            << "the view at the new size";
    }
}

}  // namespace

// Last, as Xlib's macros clash with names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Rows ShownRows(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Rows rows;
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return rows;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image =
        XGetImage(display, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return rows;
    rows.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            uint8_t* out = &rows[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = (p >> 16) & 0xFF, out[1] = (p >> 8) & 0xFF, out[2] = p & 0xFF;
        }
    XDestroyImage(image);
    return rows;
}

}  // namespace
