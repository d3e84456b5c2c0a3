// The place a re-made window keeps: a lesson switch or a full-screen round
// trip re-creates the host's window where the user left it.
#include <SDL.h>

#include "host/host.h"
#include "host/shared_state.h"
#include "platform/window/window_internal.h"
#include "tests/support/host_fixture.h"

namespace {

using testing_support::GlHostTest;

SDL_Window* Sdl(platform::Window* window) {
    return static_cast<SDL_Window*>(platform::NativeWindow(*window));
}

class KeptPlaceTest : public GlHostTest {
  protected:
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            PumpMessages();
            SDL_Delay(10);
        }
    }
};

// A lesson switch re-creates the window where the user put it, at the size
// the user gave it; so does a full-screen window in between.
TEST_F(KeptPlaceTest, ARecreatedWindowOpensWhereAndAsLargeAsTheUserLeftIt) {
    ASSERT_TRUE(StartLesson("05"));
    SDL_SetWindowPosition(Sdl(host::mainWindow), 37, 61);
    SDL_SetWindowSize(Sdl(host::mainWindow), 700, 540);
    Settle();
    host::SwitchLesson("06. Texture Mapping");
    ASSERT_NE(host::mainWindow, nullptr);
    Settle();
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(Sdl(host::mainWindow), &x, &y);
    SDL_GetWindowSize(Sdl(host::mainWindow), &w, &h);
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 61);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 540);
    EXPECT_EQ(host::mainWindow->ClientWidth(), 700);

    // A full-screen (popup) window of the class leaves the kept place alone.
    host::CloseMainWindow();
    ASSERT_TRUE(platform::RegisterWindowClass("KeptPlace", platform::DefaultWindowProc));
    platform::PixelFormat format;
    platform::Window* bordered =
        platform::CreateAppWindow("KeptPlace", "a", false, 0, 0, 320, 240, format);
    ASSERT_NE(bordered, nullptr);
    bordered->Show();
    SDL_SetWindowPosition(Sdl(bordered), 90, 70);
    Settle();
    platform::DestroyAppWindow(bordered);
    platform::Window* popup =
        platform::CreateAppWindow("KeptPlace", "b", true, 0, 0, 640, 480, format);
    ASSERT_NE(popup, nullptr);
    platform::DestroyAppWindow(popup);
    platform::Window* again =
        platform::CreateAppWindow("KeptPlace", "c", false, 0, 0, 320, 240, format);
    ASSERT_NE(again, nullptr);
    again->Show();
    Settle();
    SDL_GetWindowPosition(Sdl(again), &x, &y);
    EXPECT_EQ(x, 90);
    EXPECT_EQ(y, 70);
    platform::DestroyAppWindow(again);
    platform::UnregisterWindowClass("KeptPlace");
}

}  // namespace
