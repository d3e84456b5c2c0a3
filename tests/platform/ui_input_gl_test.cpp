// Input routing of the UI layer with real SDL events: keys typed into a modal
// dialog move the dialog and never reach keyState; keys on the picture do;
// a click on the menu bar never reaches the lesson, a click on the picture does.
#include <SDL.h>

#include "host/catalogue.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/ui.h"
#include "platform/window_internal.h"
#include "resources/host_resources.h"
#include "tests/support/host_fixture.h"

namespace {

// Drives the real interface in a GL window. The Push helpers queue SDL events, PumpMessages routes
// them, and Frames also draws, so the interface can act on what it was given. Tests then read
// host::keyState and host::leftButtonDown to see whether the input got through to the lesson.
class UiInputTest : public testing_support::GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        host::InstallHostUi();
        host::BuildLessonCatalogue();
    }
    void TearDown() override {
        // The drivers are lambdas that capture a test's locals by reference, so none may stay
        // installed once the test body has returned.
        platform::SetModalDriver(nullptr);
        GlHostTest::TearDown();
    }
    // Looks the window up afresh on each call, so no SDL pointer is kept if host::mainWindow
    // changes.
    SDL_Window* Sdl() const {
        return static_cast<SDL_Window*>(platform::NativeWindow(*host::mainWindow));
    }
    void PushKey(SDL_Scancode scancode, SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Names the main window as the one the key is meant for; an event left with ID 0 would
        // belong to no window.
        e.key.windowID = SDL_GetWindowID(Sdl());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        // SDL copies the event into its queue, so the local may go out of scope at once.
        SDL_PushEvent(&e);
    }
    // Queues a press or release of the left button at window coordinates. It doesn't move the
    // pointer, so callers warp it there first and draw some frames.
    void PushButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(Sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Moves SDL's own pointer instead of queuing a made-up motion event, then runs two frames so
    // that the interface has seen the new place before a button follows.
    void PushMotion(int x, int y) {
        SDL_WarpMouseInWindow(Sdl(), x, y);
        Frames(2);
    }
    // One frame with the interface, left unswapped so its pixels can be read
    // (top-left origin, as the interface lays out).
    void FrameForReading() {
        platform::ShowWholeNext(host::mainWindow);  // its bars drawn into the back buffer
        PumpMessages();
        DrawOnly();
        // The interface is painted over the finished scene. Callers swap the buffers themselves
        // after reading, as the back buffer is no longer dependable after a swap.
        host::Hooks().uiPass();
    }
    // Counts the dark pixels in x0..x1 and y0..y1, the end values excluded, in coordinates from
    // the top left.
    int DarkPixels(int x0, int y0, int x1, int y1) {
        const int h = host::mainWindow->ClientHeight();
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // GL counts rows from the bottom, so the row is turned over: in a window 600 high,
                // y = 70 is read from row 529.
                Rgb c = PixelAt(x, h - 1 - y);
                // All three channels must be below 90, so a strong colour such as pure blue
                // doesn't count as dark text.
                dark += c[0] < 90 && c[1] < 90 && c[2] < 90;
            }
        return dark;
    }
    // Runs whole frames in the order the interface needs: messages first, then the lesson, the
    // interface on top, and the swap.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            PumpMessages();
            DrawOnly();
            host::Hooks().uiPass();
            platform::SwapBuffers(host::mainWindow);
        }
    }
};

TEST_F(UiInputTest, KeysInAModalDialogMoveItAndNeverReachKeyState) {
    ASSERT_TRUE(StartLesson("05"));
    Frames(2);
    // Both start at -1 so that a driver that never ran fails the test: the check after the dialog
    // would then compare -1 with 0.
    int selectionBefore = -1, selectionAfter = -1;
    bool endedByEscape = false;
    // Runs while ShowSelectLessonDialog is still under way, with the dialog open. It leaves what
    // it saw in the locals, to be checked after that call returns.
    platform::SetModalDriver([&](platform::Dialog& d) {
        selectionBefore = d.ListSelection(resources::kLessonList);
        PushKey(SDL_SCANCODE_DOWN, SDLK_DOWN, true);
        PushKey(SDL_SCANCODE_DOWN, SDLK_DOWN, false);
        PushKey(SDL_SCANCODE_F, SDLK_f, true);
        Frames(2);
        // keyState is indexed by virtual key code: 40 is Down, and letters use their capital's
        // character code.
        EXPECT_EQ(host::keyState[40], 0) << "Down went to the dialog";
        EXPECT_EQ(host::keyState['F'], 0) << "F went to the dialog";
        selectionAfter = d.ListSelection(resources::kLessonList);
        PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
        Frames(2);
        // Noted while the dialog still exists; the reference d is not to be used after the driver
        // returns.
        endedByEscape = d.Ended() && d.Result() == platform::kIdCancel;
        EXPECT_EQ(host::keyState[27], 0) << "Esc closes the dialog, not the program";
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_EQ(selectionAfter, selectionBefore + 1);
    EXPECT_TRUE(endedByEscape);
    // Without a dialog the same key reaches the lesson's key state.
    PushKey(SDL_SCANCODE_DOWN, SDLK_DOWN, true);
    PumpMessages();
    EXPECT_EQ(host::keyState[40], 1);
}

TEST_F(UiInputTest, ClicksOnTheMenuBarStayWithTheInterface) {
    ASSERT_TRUE(StartLesson("05"));
    // An empty stretch of the menu bar: no menu opens (an open menu would
    // take the next click too, to close itself).
    SDL_WarpMouseInWindow(Sdl(), 300, 8);
    // Lets the interface notice that the pointer is over its bar before the press comes.
    Frames(3);
    PushButton(300, 8, true);
    // Pumps without drawing, so whether the press goes to the bar or the lesson is settled by what
    // the earlier frames found under the pointer.
    PumpMessages();
    EXPECT_EQ(host::leftButtonDown, 0) << "a click on the menu bar";
    // The press must be ended before the next one, or the click on the picture would begin with
    // the button still held.
    PushButton(300, 8, false);
    Frames(2);
    SDL_WarpMouseInWindow(Sdl(), 400, 300);
    Frames(3);
    PushButton(400, 300, true);
    PumpMessages();
    EXPECT_EQ(host::leftButtonDown, 1) << "a click on the picture";
}

TEST_F(UiInputTest, FocusedHelpDialogTakesArrowKeysOnly) {
    ASSERT_TRUE(StartLesson("05"));
    host::ShowHelpDialog();
    Frames(3);  // shown and focused
    platform::Dialog* help = host::HelpDialog();
    // The checks below go through this pointer, so the test has to stop here if the dialog isn't
    // there.
    ASSERT_NE(help, nullptr);
    PushKey(SDL_SCANCODE_UP, SDLK_UP, true);
    Frames(2);
    EXPECT_EQ(host::keyState[38], 0);
    EXPECT_EQ(help->ListSelection(resources::kKeyList), 3) << "from Ctrl + L up to F1";
    // The two lists are columns of one table: moving the selection in the keys moves it in the
    // meanings too.
    EXPECT_EQ(help->ListSelection(resources::kMeaningList), 3);
    // Neither key may close the dialog, and neither may leak to the lesson either, so both are
    // looked for in keyState below.
    PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    Frames(2);
    EXPECT_TRUE(help->Visible()) << "Esc does nothing in the help dialog";
    EXPECT_EQ(host::keyState[13], 0);
    EXPECT_EQ(host::keyState[27], 0);
}

TEST_F(UiInputTest, AModelessDialogThatGaveUpFocusLeavesKeysWithThePicture) {
    ASSERT_TRUE(StartLesson("05"));
    // The template holds a pointer to this array, so both are static and outlast the panel built
    // from them.
    static constexpr platform::ControlTemplate kControls[] = {
        {platform::ControlKind::PushButton, 1001, "Fore", 8, 8, 52, 24}};
    static const platform::DialogTemplate kTemplate = {900, "", 80, 40, kControls, 1};
    platform::Dialog* panel = platform::CreateModeless(
        kTemplate, [](platform::Dialog&, platform::DialogEvent, int, int) { return 0; },
        host::mainWindow);
    ASSERT_NE(panel, nullptr);
    // Called before the panel is first hidden and shown again, so the test also covers that the
    // choice survives that round trip.
    panel->WantsFocus();  // as a button panel beside the picture does
    panel->SetVisible(false);
    Frames(2);
    panel->SetVisible(true);  // shown again later, as on a second request
    Frames(3);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    PushKey(SDL_SCANCODE_LEFT, SDLK_LEFT, true);
    // No frame is drawn between the keys and the checks, so the routing must already be right from
    // the frames before.
    PumpMessages();
    EXPECT_EQ(host::keyState[27], 1) << "Esc reaches the host while the panel is shown";
    EXPECT_EQ(host::keyState[37], 1);
    // The panel belongs to this test alone, so it is taken down here and can't hold keys or cover
    // the picture later.
    platform::DestroyModeless(panel);
}

TEST_F(UiInputTest, EscClosesAnOpenMenuThenTheMenuBarsFocusBeforeItReachesTheHost) {
    ASSERT_TRUE(StartLesson("05"));
    SDL_WarpMouseInWindow(Sdl(), 62, 10);  // "View"
    Frames(3);
    // Press and release go into separate frames, since the interface looks at the button's state
    // once a frame and must see it both down and up.
    PushButton(62, 10, true);
    Frames(2);
    PushButton(62, 10, false);
    Frames(2);
    ASSERT_TRUE(platform::ui::MenuOpen()) << "a click on View opens its menu";
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    Frames(2);
    EXPECT_EQ(host::keyState[27], 0) << "the first Esc closes the menu";
    EXPECT_FALSE(platform::ui::MenuOpen());
    // The key is let go before it is pressed again, so the second Esc counts as a new press and
    // not as the first one still held.
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    Frames(2);
    EXPECT_EQ(host::keyState[27], 0) << "the second leaves the menu bar";
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    // The third Esc finds neither an open menu nor a focused bar, and a pump is enough for it to
    // reach keyState.
    PumpMessages();
    EXPECT_EQ(host::keyState[27], 1) << "with nothing open Esc reaches the host";
}

TEST_F(UiInputTest, AButtonClickInAModelessDialogHandsTheKeyboardBack) {
    ASSERT_TRUE(StartLesson("05"));
    static int clicks = 0;
    // The static keeps its value when the test is repeated in one process, so the count starts
    // over here.
    clicks = 0;
    static constexpr platform::ControlTemplate kControls[] = {
        {platform::ControlKind::PushButton, 1001, "Fore", 8, 8, 52, 24}};
    static const platform::DialogTemplate kTemplate = {901, "", 80, 40, kControls, 1};
    platform::Dialog* panel = platform::CreateModeless(
        kTemplate,
        [](platform::Dialog&, platform::DialogEvent e, int id, int) {
            // The handler captures nothing and so counts in the static. Other events and other
            // controls are passed over.
            if (e == platform::DialogEvent::Command && id == 1001) ++clicks;
            return 0;
        },
        host::mainWindow);
    ASSERT_NE(panel, nullptr);
    panel->SetVisible(true);
    Frames(3);  // shown, and it took the focus
    PushKey(SDL_SCANCODE_LEFT, SDLK_LEFT, true);
    Frames(1);
    // Without this the last check would prove nothing: the panel must first have the keys for the
    // click to hand them back.
    ASSERT_EQ(host::keyState[37], 0) << "the focused panel holds the keys";
    PushKey(SDL_SCANCODE_LEFT, SDLK_LEFT, false);
    Frames(1);
    // Its button, where the centred panel puts it (title bar of one frame height).
    const int w = host::mainWindow->ClientWidth(), h = host::mainWindow->ClientHeight();
    const int title = platform::ui::MeasureBars().menuBar - 1;
    // The panel is 80 by 40 plus its title, centred; the button lies at 8, 8 and measures 52 by
    // 24, so its middle is 26 and 12 further in. Thus x is w / 2 - 6. With a title of 19, y is h /
    // 2 - 29 + 19 + 20, which is h / 2 + 10.
    const int x = w / 2 - 40 + 8 + 26, y = h / 2 - (40 + title) / 2 + title + 8 + 12;
    SDL_WarpMouseInWindow(Sdl(), x, y);
    Frames(2);
    PushButton(x, y, true);
    Frames(2);
    PushButton(x, y, false);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "the button was clicked";
    // Left was released earlier, so this is a fresh press, the same key that the panel kept to
    // itself before the click.
    PushKey(SDL_SCANCODE_LEFT, SDLK_LEFT, true);
    PumpMessages();
    EXPECT_EQ(host::keyState[37], 1) << "the next key reaches the picture";
    platform::DestroyModeless(panel);
}

TEST_F(UiInputTest, RealModalLoopRunsUntilEscape) {
    ASSERT_TRUE(StartLesson("05"));
    Frames(2);
    // The modal loop's own pump picks these up: the timer first falls due,
    // then Esc closes the readme dialog.
    clock.Advance(100);
    // Queued before the command runs, because with no driver installed RunCommand doesn't return
    // until the dialog has closed.
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    host::RunCommand(*host::mainWindow, resources::kCmdAbout);
    // A message box here would mean that the command failed; the recorded text is looked up just
    // when the check fails, so an empty list is never read.
    EXPECT_TRUE(messages.entries.empty()) << messages.entries.front().text;
    EXPECT_EQ(host::keyState[27], 0) << "Esc closed the dialog and did not reach the lesson";
    EXPECT_EQ(platform::TopModal(), nullptr);
    // The timer is still the main window's: it fires again after the dialog.
    clock.Advance(100);
    platform::Message m;
    bool timer = false;
    // Takes messages off the queue without dispatching them and reads on to the end, so the timer
    // is found whatever comes before it.
    while (platform::PeekMessage(m))
        timer |= m.kind == platform::MessageKind::Timer && m.wParam == host::kLessonTimerId;
    EXPECT_TRUE(timer);
}

TEST_F(UiInputTest, F10AndAltLettersOpenMenusAndMnemonicsChooseTheirItems) {
    ASSERT_TRUE(StartLesson("05"));
    // Puts the pointer over the picture, away from the menu bar, so the keys alone can have opened
    // the menus.
    SDL_WarpMouseInWindow(Sdl(), 400, 300);
    Frames(2);
    PushKey(SDL_SCANCODE_F10, SDLK_F10, true);
    PushKey(SDL_SCANCODE_F10, SDLK_F10, false);
    Frames(3);
    EXPECT_TRUE(platform::ui::MenuOpen()) << "F10 opens the first menu";
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
    Frames(2);
    ASSERT_FALSE(platform::ui::MenuOpen());
    // Alt+V: the View menu; its "&Toolbar" answers T.
    ASSERT_TRUE(host::ToolbarShown());
    // Alt is given as the modifier of the V event; no event for the Alt key itself is sent.
    PushKey(SDL_SCANCODE_V, SDLK_v, true, KMOD_LALT);
    PushKey(SDL_SCANCODE_V, SDLK_v, false, KMOD_LALT);
    Frames(3);
    EXPECT_TRUE(platform::ui::MenuOpen()) << "Alt+V opens View";
    EXPECT_EQ(host::keyState['V'], 0) << "an Alt combination never reaches the lesson";
    PushKey(SDL_SCANCODE_T, SDLK_t, true);
    PushKey(SDL_SCANCODE_T, SDLK_t, false);
    Frames(3);
    EXPECT_EQ(host::keyState['T'], 0) << "a key typed in an open menu stays with it";
    EXPECT_FALSE(host::ToolbarShown()) << "T chose View > Toolbar";
    EXPECT_FALSE(platform::ui::MenuOpen()) << "choosing an item closes the menu";
    // A letter with no menu open is the lesson's again.
    PushKey(SDL_SCANCODE_T, SDLK_t, true);
    PumpMessages();
    EXPECT_EQ(host::keyState['T'], 1);
    host::RunCommand(*host::mainWindow,
                     resources::kCmdToolbar);  // the bars are the host's, kept between tests
}

TEST_F(UiInputTest, ViewMenuChecksTheBarsShown) {
    ASSERT_TRUE(StartLesson("05"));
    // Dark pixels in the check column of the View menu's Toolbar and Status
    // Bar rows (the menu opens below "View", 200 pixels wide).
    auto checks = [&] {
        PushKey(SDL_SCANCODE_V, SDLK_v, true, KMOD_LALT);
        Frames(3);
        EXPECT_TRUE(platform::ui::MenuOpen());
        FrameForReading();
        // Two boxes of 32 by 17 pixels, one for each row, with a gap of two pixel rows so that
        // neither counts the other's mark.
        std::array<int, 2> dark = {DarkPixels(210, 70, 242, 87), DarkPixels(210, 89, 242, 106)};
        // FrameForReading left the frame unswapped; this finishes it before further frames are
        // drawn.
        platform::SwapBuffers(host::mainWindow);
        PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
        PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
        PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);  // and leave the menu bar
        Frames(2);
        return dark;
    };
    ASSERT_TRUE(host::ToolbarShown() && host::StatusBarShown());
    // Keeps the pointer well below both rows, so no hover highlight changes the pixels counted.
    SDL_WarpMouseInWindow(Sdl(), 400, 500);
    Frames(2);
    std::array<int, 2> shown = checks();
    // An unchecked row gives exactly 0, as the hidden Status Bar shows below, so a handful of dark
    // pixels is enough to tell a check mark.
    EXPECT_GT(shown[0], 5) << "Toolbar checked";
    EXPECT_GT(shown[1], 5) << "Status Bar checked";
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
    std::array<int, 2> hidden = checks();
    EXPECT_GT(hidden[0], 5) << "Toolbar still checked";
    EXPECT_EQ(hidden[1], 0) << "Status Bar unchecked once hidden";
    EXPECT_EQ(host::keyState[27], 0);
    // The command toggles, so a second run shows the status bar again for the tests that follow.
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
}

TEST_F(UiInputTest, InterfaceMessageBoxIsCentredOnTheWindowWithItsCaption) {
    ASSERT_TRUE(StartLesson("05"));
    Frames(2);
    platform::SetMessagePresenter(nullptr);  // the real one: the window draws it
    const int w = host::mainWindow->ClientWidth(), h = host::mainWindow->ClientHeight();
    platform::ui::Rect frame;
    bool drawn = false;
    std::string caption;
    int titleDark = 0;
    platform::SetModalDriver([&](platform::Dialog& d) {
        caption = d.Caption();
        // Gives the box two full frames to appear before the one whose pixels are read.
        Frames(2);
        FrameForReading();
        drawn = platform::ui::DialogFrame(&d, frame);
        // Without a frame the rectangle would hold no usable position. The strip read leaves out 4
        // pixels on the left and 24 on the right, and covers rows 2 to 17 of the title.
        if (drawn)  // the caption's letters on the title bar
            titleDark =
                DarkPixels(frame.x + 4, frame.y + 2, frame.x + frame.width - 24, frame.y + 18);
        platform::SwapBuffers(host::mainWindow);
        // Handed straight to the dialog and not through SDL, so this test is about the answer and
        // the drawing, not the routing of keys.
        d.Key(platform::NavKey::Enter);  // the default button
    });
    platform::MessageAnswer answer =
        platform::ShowMessage("Completed ?", "Sure ?", platform::MessageIcon::Question,
                              platform::MessageButtons::YesNoCancel);
    // The fixture's recorder goes back in before any check, since a failing ASSERT leaves the test
    // at once.
    platform::SetMessagePresenter(&messages);
    EXPECT_EQ(answer, platform::MessageAnswer::Yes) << "Enter answers with the default Yes";
    ASSERT_TRUE(drawn) << "the interface drew the box";
    EXPECT_EQ(caption, "Sure ?");
    EXPECT_GT(titleDark, 10) << "the caption is written on the title bar";
    // One pixel of slack for halving whole numbers: a box 301 wide in a window of 800 may start at
    // 249, and 249 + 150 is 399, not 400.
    EXPECT_NEAR(frame.x + frame.width / 2, w / 2, 1);
    EXPECT_NEAR(frame.y + frame.height / 2, h / 2, 1);
    EXPECT_GE(frame.width, 3 * 88) << "room for its three buttons";
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(UiInputTest, ADialogDraggedByItsTitleBarMovesAndStaysInTheWindow) {
    ASSERT_TRUE(StartLesson("05"));
    host::ShowHelpDialog();
    Frames(3);
    platform::Dialog* help = host::HelpDialog();
    ASSERT_NE(help, nullptr);
    platform::ui::Rect before, after, pushed;
    ASSERT_TRUE(platform::ui::DialogFrame(help, before));
    // Beside the picture's centre where it fits: here against the right edge.
    EXPECT_EQ(before.x + before.width, host::mainWindow->ClientWidth() - 4);
    // Eight pixels below the top edge is inside the title bar, the part a dialog is dragged by.
    const int grabX = before.x + 100, grabY = before.y + 8;
    PushMotion(grabX, grabY);
    PushButton(grabX, grabY, true);
    Frames(2);
    // The drag is made in two steps, both measured from the grab point, so the dialog must end 250
    // left and 60 down and not at the sum of the steps.
    PushMotion(grabX - 150, grabY + 40);
    PushMotion(grabX - 250, grabY + 60);
    PushButton(grabX - 250, grabY + 60, false);
    Frames(2);
    ASSERT_TRUE(platform::ui::DialogFrame(help, after));
    EXPECT_EQ(after.x, before.x - 250);
    EXPECT_EQ(after.y, before.y + 60);
    EXPECT_EQ(host::leftButtonDown, 0) << "the drag never reached the lesson";
    // Dragged far past the bottom-left corner it stops at the window's edges.
    PushMotion(after.x + 100, after.y + 8);
    PushButton(after.x + 100, after.y + 8, true);
    Frames(2);
    // The grab was 100 in and 8 down, so this asks for a left edge at 2 - 100 = -98 and a top 10
    // above the window's bottom. The dialog must stop at 0 and with its lower edge on the
    // window's.
    PushMotion(2, host::mainWindow->ClientHeight() - 2);
    PushButton(2, host::mainWindow->ClientHeight() - 2, false);
    Frames(2);
    ASSERT_TRUE(platform::ui::DialogFrame(help, pushed));
    EXPECT_EQ(pushed.x, 0);
    EXPECT_EQ(pushed.y + pushed.height, host::mainWindow->ClientHeight());
}

}  // namespace
