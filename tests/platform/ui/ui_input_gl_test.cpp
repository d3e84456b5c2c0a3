// Input routing of the UI layer with real SDL events: keys typed into a modal
// dialog move the dialog and never reach keyState; keys on the picture do;
// a click on the menu bar never reaches the lesson, a click on the picture does.
#include <GL/gl.h>
#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "flight/flight.h"
#include "flight/view_dialog.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "host/lesson_names.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_internal.h"
#include "platform/window/test_input.h"
#include "platform/window/window_internal.h"
#include "resources/host_resources.h"
#include "tests/support/host_fixture.h"

namespace {

class UiInputTest : public testing_support::GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        host::InstallHostUi();
        host::BuildLessonCatalogue();
    }
    void TearDown() override {
        platform::SetModalDriver(nullptr);
        GlHostTest::TearDown();
    }
    SDL_Window* Sdl() const {
        return static_cast<SDL_Window*>(platform::NativeWindow(*host::mainWindow));
    }
    // On the main window, or on the window with this ID (a dialog's).
    void PushKey(int key, bool down, unsigned modifiers = platform::mod::None,
                 uint32_t window = 0) {
        test_input::PushKey(window ? window : test_input::WindowId(*host::mainWindow), key, down,
                            modifiers);
    }
    void PushButton(int x, int y, bool down, uint32_t window = 0) {
        test_input::PushLeftButton(window ? window : test_input::WindowId(*host::mainWindow), x, y,
                                   down);
    }
    void PushMotion(int x, int y) {
        test_input::MovePointer(*host::mainWindow, x, y);
        Frames(2);
    }
    // One frame with the interface, left unswapped so its pixels can be read
    // (top-left origin, as the interface lays out).
    void FrameForReading() {
        platform::ShowWholeNext(host::mainWindow);  // its bars drawn into the back buffer
        PumpMessages();
        DrawOnly();
        host::Hooks().uiPass();
    }
    int DarkPixels(int x0, int y0, int x1, int y1) {
        const int h = host::mainWindow->ClientHeight();
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = PixelAt(x, h - 1 - y);
                dark += c[0] < 90 && c[1] < 90 && c[2] < 90;
            }
        return dark;
    }
    // The window that has the keyboard, once the X server has said so.
    SDL_Window* KeyboardWindow() {
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            SDL_Delay(5);
        }
        return SDL_GetKeyboardFocus();
    }
    static SDL_Window* DialogSdl(const platform::Dialog* d) {
        return SDL_GetWindowFromID(platform::ui::DialogWindowId(d));
    }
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
    int selectionBefore = -1, selectionAfter = -1;
    bool endedByEscape = false;
    platform::SetModalDriver([&](platform::Dialog& d) {
        selectionBefore = d.ListSelection(resources::kLessonList);
        PushKey(platform::vk::Down, true);
        PushKey(platform::vk::Down, false);
        PushKey('F', true);
        Frames(2);
        EXPECT_EQ(host::keyState[40], 0) << "Down went to the dialog";
        EXPECT_EQ(host::keyState['F'], 0) << "F went to the dialog";
        selectionAfter = d.ListSelection(resources::kLessonList);
        PushKey(platform::vk::Escape, true);
        Frames(2);
        endedByEscape = d.Ended() && d.Result() == platform::kIdCancel;
        EXPECT_EQ(host::keyState[27], 0) << "Esc closes the dialog, not the program";
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_EQ(selectionAfter, selectionBefore + 1);
    EXPECT_TRUE(endedByEscape);
    // Without a dialog the same key reaches the lesson's key state.
    PushKey(platform::vk::Down, true);
    PumpMessages();
    EXPECT_EQ(host::keyState[40], 1);
}

TEST_F(UiInputTest, ClicksOnTheMenuBarStayWithTheInterface) {
    ASSERT_TRUE(StartLesson("05"));
    // An empty stretch of the menu bar: no menu opens (an open menu would
    // take the next click too, to close itself).
    test_input::MovePointer(*host::mainWindow, 300, 8);
    Frames(3);
    PushButton(300, 8, true);
    PumpMessages();
    EXPECT_EQ(host::leftButtonDown, 0) << "a click on the menu bar";
    PushButton(300, 8, false);
    Frames(2);
    test_input::MovePointer(*host::mainWindow, 400, 300);
    Frames(3);
    PushButton(400, 300, true);
    PumpMessages();
    EXPECT_EQ(host::leftButtonDown, 1) << "a click on the picture";
}

// Pixels of the focus mark's blue in a dialog's window.
int FocusMarkPixels(const platform::Dialog* d) {
    int marked = -1;
    platform::ui_internal::ReadDialogWindow(d, [&](int w, int h) {
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        marked = 0;
        for (size_t i = 0; i < rgb.size(); i += 3)
            marked += std::abs(rgb[i] - 40) < 30 && std::abs(rgb[i + 1] - 90) < 30 &&
                      std::abs(rgb[i + 2] - 200) < 30;
    });
    return marked;
}

TEST_F(UiInputTest, FocusedHelpDialogAnswersTheKeyboardAndKeepsItFromTheLesson) {
    ASSERT_TRUE(StartLesson("05"));
    host::ShowHelpDialog();
    Frames(3);  // shown and focused
    platform::Dialog* help = host::HelpDialog();
    ASSERT_NE(help, nullptr);
    const Uint32 id = platform::ui::DialogWindowId(help);
    ASSERT_NE(id, 0u) << "the help has a window of its own";
    EXPECT_EQ(KeyboardWindow(), DialogSdl(help)) << "and the keyboard, at once";
    auto type = [&](int key, unsigned modifiers = platform::mod::None) {
        PushKey(key, true, modifiers, id);
        PushKey(key, false, modifiers, id);
        Frames(2);
    };
    type(platform::vk::Up);
    EXPECT_EQ(host::keyState[38], 0);
    EXPECT_EQ(help->ListSelection(resources::kKeyList), 3) << "from Ctrl + L up to F1";
    EXPECT_EQ(help->ListSelection(resources::kMeaningList), 3);
    // Tab moves between the controls, with a mark on the one that has the keyboard.
    EXPECT_EQ(help->FocusedControl(), resources::kKeyList);
    EXPECT_GT(FocusMarkPixels(help), 100) << "the key list's focus mark";
    type(platform::vk::Tab);
    EXPECT_EQ(help->FocusedControl(), resources::kMeaningList);
    type(platform::vk::Tab);
    EXPECT_EQ(help->FocusedControl(), platform::kIdOk);
    EXPECT_GT(FocusMarkPixels(help), 100) << "Ok's focus mark";
    type(platform::vk::Tab, platform::mod::Shift);
    type(platform::vk::Tab, platform::mod::Shift);
    ASSERT_EQ(help->FocusedControl(), resources::kKeyList);
    // Letters choose a line by its key and never reach the lesson.
    type('A');
    EXPECT_EQ(help->ListText(resources::kKeyList, help->ListSelection(resources::kKeyList)),
              "Alt + F4       ");
    SDL_Delay(1100);  // a new search
    type('C');
    EXPECT_EQ(help->ListText(resources::kKeyList, help->ListSelection(resources::kKeyList)),
              "Ctrl + P         ");
    for (int key : {int('A'), int('C'), int('P'), 9}) EXPECT_EQ(host::keyState[key], 0) << key;
    // Enter performs the selected line, Esc hides the dialog.
    type(platform::vk::Return);
    EXPECT_EQ(host::keyState['P'], 1) << "Ctrl + P performed";
    EXPECT_EQ(host::ctrlHeld, 1);
    EXPECT_EQ(host::keyState[13], 0);
    type(platform::vk::Escape);
    EXPECT_FALSE(help->Visible()) << "Esc hides the help";
    EXPECT_EQ(host::keyState[27], 0) << "and does not end the program";
    EXPECT_EQ(KeyboardWindow(), Sdl()) << "the window has the keyboard back";
}

TEST_F(UiInputTest, AModelessDialogThatGaveUpFocusLeavesKeysWithThePicture) {
    ASSERT_TRUE(StartLesson("05"));
    static constexpr platform::ControlTemplate kControls[] = {
        {platform::ControlKind::PushButton, 1001, "Fore", 8, 8, 52, 24}};
    static const platform::DialogTemplate kTemplate = {900, "", 80, 40, kControls, 1};
    platform::Dialog* panel = platform::CreateModeless(
        kTemplate, [](platform::Dialog&, platform::DialogEvent, int, int) { return 0; },
        host::mainWindow);
    ASSERT_NE(panel, nullptr);
    panel->WantsFocus();  // as a button panel beside the picture does
    panel->SetVisible(false);
    Frames(2);
    panel->SetVisible(true);  // shown again later, as on a second request
    Frames(3);
    EXPECT_NE(platform::ui::DialogWindowId(panel), 0u);
    EXPECT_EQ(KeyboardWindow(), Sdl()) << "the window keeps the keyboard";
    PushKey(platform::vk::Escape, true);
    PushKey(platform::vk::Left, true);
    PumpMessages();
    EXPECT_EQ(host::keyState[27], 1) << "Esc reaches the host while the panel is shown";
    EXPECT_EQ(host::keyState[37], 1);
    platform::DestroyModeless(panel);
}

TEST_F(UiInputTest, EscClosesAnOpenMenuThenTheMenuBarsFocusBeforeItReachesTheHost) {
    ASSERT_TRUE(StartLesson("05"));
    test_input::MovePointer(*host::mainWindow, 62, 10);  // "View"
    Frames(3);
    PushButton(62, 10, true);
    Frames(2);
    PushButton(62, 10, false);
    Frames(2);
    ASSERT_TRUE(platform::ui::MenuOpen()) << "a click on View opens its menu";
    PushKey(platform::vk::Escape, true);
    Frames(2);
    EXPECT_EQ(host::keyState[27], 0) << "the first Esc closes the menu";
    EXPECT_FALSE(platform::ui::MenuOpen());
    PushKey(platform::vk::Escape, false);
    PushKey(platform::vk::Escape, true);
    Frames(2);
    EXPECT_EQ(host::keyState[27], 0) << "the second leaves the menu bar";
    PushKey(platform::vk::Escape, false);
    PushKey(platform::vk::Escape, true);
    PumpMessages();
    EXPECT_EQ(host::keyState[27], 1) << "with nothing open Esc reaches the host";
}

TEST_F(UiInputTest, AButtonClickInAModelessDialogHandsTheKeyboardBack) {
    ASSERT_TRUE(StartLesson("05"));
    static int clicks = 0;
    clicks = 0;
    static constexpr platform::ControlTemplate kControls[] = {
        {platform::ControlKind::PushButton, 1001, "Fore", 8, 8, 52, 24}};
    static const platform::DialogTemplate kTemplate = {901, "", 80, 40, kControls, 1};
    platform::Dialog* panel = platform::CreateModeless(
        kTemplate,
        [](platform::Dialog&, platform::DialogEvent e, int id, int) {
            if (e == platform::DialogEvent::Command && id == 1001) ++clicks;
            return 0;
        },
        host::mainWindow);
    ASSERT_NE(panel, nullptr);
    panel->SetVisible(true);
    Frames(3);  // shown, and it took the focus
    const Uint32 panelId = platform::ui::DialogWindowId(panel);
    PushKey(platform::vk::Left, true, platform::mod::None, panelId);
    Frames(1);
    ASSERT_EQ(host::keyState[37], 0) << "the focused panel holds the keys";
    PushKey(platform::vk::Left, false, platform::mod::None, panelId);
    Frames(1);
    // Its button, in the panel's own window.
    const Uint32 id = platform::ui::DialogWindowId(panel);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(KeyboardWindow(), DialogSdl(panel));
    PushButton(8 + 26, 8 + 12, true, id);
    Frames(2);
    PushButton(8 + 26, 8 + 12, false, id);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "the button was clicked";
    EXPECT_EQ(KeyboardWindow(), Sdl()) << "the click handed the keyboard back";
    PushKey(platform::vk::Left, true);
    PumpMessages();
    EXPECT_EQ(host::keyState[37], 1) << "the next key reaches the picture";
    platform::DestroyModeless(panel);
}

// The flight's view panel has no caption: wherever it is clicked, on its
// buttons or between them, the flight keys go on working.
TEST_F(UiInputTest, NoClickOnTheFlightViewPanelLeavesTheFlightKeysDead) {
    ASSERT_TRUE(StartLesson("X4"));
    flight::state.selectedTarget = 0;
    flight::ShowViewDialog();
    ASSERT_NE(flight::ViewDialog(), nullptr);
    Frames(3);
    const int w = host::mainWindow->ClientWidth(), h = host::mainWindow->ClientHeight();
    const int left = w / 2 - 88, top = h / 2 - 50;  // the centred 176 x 100 panel
    struct Spot {
        const char* what;
        int x, y;
    } spots[] = {
        {"its top edge, where a title bar would be", left + 20, top + 3},
        {"its top right corner, where a close box would be", left + 168, top + 4},
        {"between its buttons", left + 20, top + 90},
        {"the Fore button", left + 84, top + 20},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        test_input::MovePointer(*host::mainWindow, spot.x, spot.y);
        Frames(2);
        PushButton(spot.x, spot.y, true);
        Frames(2);
        PushButton(spot.x, spot.y, false);
        Frames(2);
        ASSERT_NE(flight::ViewDialog(), nullptr);
        EXPECT_TRUE(flight::ViewDialog()->Visible());
        PushKey(platform::vk::Left, true);
        PumpMessages();
        EXPECT_EQ(host::keyState[37], 1) << "the flight key reaches the picture";
        PushKey(platform::vk::Left, false);
        Frames(1);
    }
    flight::DestroyViewDialog();
}

TEST_F(UiInputTest, RealModalLoopRunsUntilEscape) {
    ASSERT_TRUE(StartLesson("05"));
    Frames(2);
    // The modal loop's own pump picks these up: the timer first falls due,
    // then Esc closes the readme dialog.
    clock.Advance(100);
    PushKey(platform::vk::Escape, true);
    host::RunCommand(*host::mainWindow, resources::kCmdAbout);
    EXPECT_TRUE(messages.entries.empty()) << messages.entries.front().text;
    EXPECT_EQ(host::keyState[27], 0) << "Esc closed the dialog and did not reach the lesson";
    EXPECT_EQ(platform::TopModal(), nullptr);
    // The timer is still the main window's: it fires again after the dialog.
    clock.Advance(100);
    platform::Message m;
    bool timer = false;
    while (platform::PeekMessage(m))
        timer |= m.kind == platform::MessageKind::Timer && m.wParam == host::kLessonTimerId;
    EXPECT_TRUE(timer);
}

// The readme's text box has the keyboard: Ctrl+A selects it all and Ctrl+C
// copies it to the desktop's clipboard, as it reads and without the spaces
// that centre its lines.
TEST_F(UiInputTest, TheReadmeTextIsSelectedAndCopiedWithTheKeyboard) {
    ASSERT_TRUE(StartLesson("07"));
    Frames(2);
    SDL_SetClipboardText("");
    // SDL numbers windows in turn: the dialog's is the next one made.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    const Uint32 dialogId = SDL_GetWindowID(probe) + 1;
    SDL_DestroyWindow(probe);
    std::atomic<bool> closed{false};
    std::thread person([&] {
        SDL_Delay(400);  // the dialog is open
        PushKey('A', true, platform::mod::Ctrl, dialogId);
        PushKey('A', false, platform::mod::Ctrl, dialogId);
        SDL_Delay(100);
        PushKey('C', true, platform::mod::Ctrl, dialogId);
        PushKey('C', false, platform::mod::Ctrl, dialogId);
        for (int i = 0; i < 100 && !closed; ++i) {
            SDL_Delay(100);
            PushKey(platform::vk::Escape, true, platform::mod::None, dialogId);
        }
    });
    host::RunCommand(*host::mainWindow, resources::kCmdAbout);
    closed = true;
    person.join();
    std::string text, error;
    ASSERT_TRUE(host::ReadReadmeText("07", text, error)) << error;
    std::string expected;
    for (char c : text)
        if (c != '\r') expected += c;
    char* copied = SDL_GetClipboardText();
    ASSERT_NE(copied, nullptr);
    std::string got = copied;
    SDL_free(copied);
    EXPECT_EQ(got, expected);
    EXPECT_NE(got.find("\nL            lighting on and off"), std::string::npos)
        << "the key table as written";
}

TEST_F(UiInputTest, F10AndAltLettersOpenMenusAndMnemonicsChooseTheirItems) {
    ASSERT_TRUE(StartLesson("05"));
    test_input::MovePointer(*host::mainWindow, 400, 300);
    Frames(2);
    PushKey(platform::vk::F10, true);
    PushKey(platform::vk::F10, false);
    Frames(3);
    EXPECT_TRUE(platform::ui::MenuOpen()) << "F10 opens the first menu";
    PushKey(platform::vk::Escape, true);
    PushKey(platform::vk::Escape, false);
    Frames(2);
    ASSERT_FALSE(platform::ui::MenuOpen());
    // Alt+V: the View menu; its "&Toolbar" answers T.
    ASSERT_TRUE(host::ToolbarShown());
    PushKey('V', true, platform::mod::Alt);
    PushKey('V', false, platform::mod::Alt);
    Frames(3);
    EXPECT_TRUE(platform::ui::MenuOpen()) << "Alt+V opens View";
    EXPECT_EQ(host::keyState['V'], 0) << "an Alt combination never reaches the lesson";
    PushKey('T', true);
    PushKey('T', false);
    Frames(3);
    EXPECT_EQ(host::keyState['T'], 0) << "a key typed in an open menu stays with it";
    EXPECT_FALSE(host::ToolbarShown()) << "T chose View > Toolbar";
    EXPECT_FALSE(platform::ui::MenuOpen()) << "choosing an item closes the menu";
    // A letter with no menu open is the lesson's again.
    PushKey('T', true);
    PumpMessages();
    EXPECT_EQ(host::keyState['T'], 1);
    host::RunCommand(*host::mainWindow,
                     resources::kCmdToolbar);  // the bars are the host's, kept between tests
}

TEST_F(UiInputTest, ViewMenuChecksTheBarsShown) {
    ASSERT_TRUE(StartLesson("05"));
    // Dark pixels in the check column of the View menu's Toolbar and Status
    // Bar rows (the menu opens below "View", about 230 pixels wide).
    auto checks = [&] {
        PushKey('V', true, platform::mod::Alt);
        Frames(3);
        EXPECT_TRUE(platform::ui::MenuOpen());
        FrameForReading();
        std::array<int, 2> dark = {DarkPixels(210, 70, 270, 87), DarkPixels(210, 89, 270, 106)};
        platform::SwapBuffers(host::mainWindow);
        PushKey(platform::vk::Escape, true);
        PushKey(platform::vk::Escape, false);
        PushKey(platform::vk::Escape, true);  // and leave the menu bar
        Frames(2);
        return dark;
    };
    ASSERT_TRUE(host::ToolbarShown() && host::StatusBarShown());
    test_input::MovePointer(*host::mainWindow, 400, 500);
    Frames(2);
    std::array<int, 2> shown = checks();
    EXPECT_GT(shown[0], 5) << "Toolbar checked";
    EXPECT_GT(shown[1], 5) << "Status Bar checked";
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
    std::array<int, 2> hidden = checks();
    EXPECT_GT(hidden[0], 5) << "Toolbar still checked";
    EXPECT_EQ(hidden[1], 0) << "Status Bar unchecked once hidden";
    EXPECT_EQ(host::keyState[27], 0);
    host::RunCommand(*host::mainWindow, resources::kCmdStatusBar);
}

// A toolbar button under the pointer shows its tip beside it, and the status
// bar its prompt instead of its own text while it is there.
TEST_F(UiInputTest, AButtonUnderThePointerShowsItsTipAndTheStatusBarItsPrompt) {
    ASSERT_TRUE(StartLesson("05"));
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    const int h = host::mainWindow->ClientHeight();
    auto statusDark = [&] { return DarkPixels(4, h - bars.statusBar + 2, 200, h - 2); };
    // The tip's text, below right of the pointer and past the toolbar's images.
    auto tipDark = [&](int x, int y) {
        return DarkPixels(75, y + 2, x + 180, bars.menuBar + bars.toolbar - 2);
    };
    test_input::MovePointer(*host::mainWindow, 400, 300);
    Frames(3);
    FrameForReading();
    const int idleStatus = statusDark(), idleTip = tipDark(14, bars.menuBar + 14);
    platform::SwapBuffers(host::mainWindow);
    // The first button: Select Lesson.
    const int x = 14, y = bars.menuBar + 14;
    test_input::MovePointer(*host::mainWindow, x, y);
    Frames(40);  // tips wait a moment before they show
    FrameForReading();
    EXPECT_EQ(platform::ui::HoveredCommand(), resources::kCmdSelectLesson);
    const int hoverStatus = statusDark(), hoverTip = tipDark(x, y);
    platform::SwapBuffers(host::mainWindow);
    EXPECT_GT(hoverTip, idleTip + 40) << "the tip beside the pointer";
    EXPECT_GT(hoverStatus, idleStatus + 20) << "the longer prompt in the status bar";
    const char* prompt = resources::CommandPrompt(resources::kCmdSelectLesson);
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(std::string(prompt).find('\n'), std::string::npos) << "a prompt and a tip";
    // A prompt longer than the bar's 200 px part has the whole bar while it shows.
    auto pastPart = [&] { return DarkPixels(204, h - bars.statusBar + 2, 500, h - 2); };
    SDL_WarpMouseInWindow(Sdl(), 400, 300);
    Frames(3);
    FrameForReading();
    EXPECT_EQ(pastPart(), 0) << "the bar's own text fits its part";
    platform::SwapBuffers(host::mainWindow);
    SDL_WarpMouseInWindow(Sdl(), 40, y);  // the second button: Play/Stop
    Frames(40);
    FrameForReading();
    EXPECT_EQ(platform::ui::HoveredCommand(), resources::kCmdPlayStop);
    EXPECT_GT(pastPart(), 40) << "the prompt goes on past the part";
    platform::SwapBuffers(host::mainWindow);
}

// A message box is a window of its own centred on the program's window, with
// its caption as the window's title and its icon; it has the keyboard at
// once, so Enter and Esc answer it without a click.
TEST_F(UiInputTest, InterfaceMessageBoxIsAWindowCentredOnTheOwnerAndAnswersEnterAndEsc) {
    ASSERT_TRUE(StartLesson("05"));
    Frames(2);
    platform::SetMessagePresenter(nullptr);  // the real one: the interface draws it
    int mx = 0, my = 0, mw = 0, mh = 0;
    SDL_GetWindowPosition(Sdl(), &mx, &my);
    SDL_GetWindowSize(Sdl(), &mw, &mh);
    struct Case {
        int key;
        platform::MessageAnswer answer;
    };
    const Case cases[] = {{platform::vk::Return, platform::MessageAnswer::Yes},
                          {platform::vk::Escape, platform::MessageAnswer::Cancel}};
    for (const Case& c : cases) {
        platform::ui::Rect frame;
        bool drawn = false, keyboard = false;
        std::string title;
        int iconBlue = 0;
        platform::SetModalDriver([&](platform::Dialog& d) {
            Frames(2);
            drawn = platform::ui::DialogFrame(&d, frame);
            keyboard = KeyboardWindow() == DialogSdl(&d);
            if (SDL_Window* box = DialogSdl(&d)) title = SDL_GetWindowTitle(box);
            platform::ui_internal::ReadDialogWindow(&d, [&](int, int h) {
                // The question mark's blue disc, top left.
                std::vector<unsigned char> rgb(32 * 32 * 3);
                glReadPixels(16, h - 48, 32, 32, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
                for (size_t i = 0; i < rgb.size(); i += 3)
                    iconBlue += rgb[i + 2] > 150 && rgb[i] < 100;
            });
            PushKey(c.key, true, platform::mod::None, platform::ui::DialogWindowId(&d));
            Frames(2);
        });
        const platform::MessageAnswer answer =
            platform::ShowMessage("Completed ?", "Sure ?", platform::MessageIcon::Question,
                                  platform::MessageButtons::YesNoCancel);
        EXPECT_EQ(answer, c.answer);
        ASSERT_TRUE(drawn) << "the box has a window of its own";
        EXPECT_TRUE(keyboard) << "with the keyboard";
        EXPECT_EQ(title, "Sure ?");
        EXPECT_GT(iconBlue, 300) << "the question icon";
        EXPECT_NEAR(frame.x + frame.width / 2, mx + mw / 2, 1);
        EXPECT_NEAR(frame.y + frame.height / 2, my + mh / 2, 1);
        EXPECT_GE(frame.width, 3 * 88) << "room for its three buttons";
        EXPECT_EQ(KeyboardWindow(), Sdl()) << "closed, it gives the keyboard back";
        EXPECT_EQ(host::keyState[13] + host::keyState[27], 0);
    }
    platform::SetMessagePresenter(&messages);
    EXPECT_TRUE(messages.entries.empty());
}

// The second line of a message starts where the first does, not clipped at
// the box's edge; a text taller than the screen scrolls in a box that fits.
TEST_F(UiInputTest, MessageLinesStartAtTheTextsEdgeAndTheBoxFitsTheScreen) {
    ASSERT_TRUE(StartLesson("05"));
    Frames(2);
    platform::SetMessagePresenter(nullptr);
    int firstLeft = -1, secondLeft = -1;
    platform::SetModalDriver([&](platform::Dialog& d) {
        Frames(2);
        platform::ui_internal::ReadDialogWindow(&d, [&](int w, int h) {
            std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
            // Rows from the top: the first line from 16, the second one line lower.
            auto left = [&](int top, int bottom) {
                for (int x = 0; x < w; ++x)
                    for (int y = top; y < bottom; ++y) {
                        const unsigned char* p = &rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3];
                        if (p[0] < 90 && p[1] < 90 && p[2] < 90) return x;
                    }
                return -1;
            };
            // The UI font's line: a menu bar less its frame padding.
            const int line = platform::ui::MeasureBars().menuBar - 6;
            firstLeft = left(18, 16 + line);
            secondLeft = left(18 + line, 16 + 2 * line);
        });
        d.Key(platform::NavKey::Enter);
    });
    platform::ShowMessage("No Path Exist:\nlesson05", "Error", platform::MessageIcon::Error);
    EXPECT_GE(firstLeft, 16 + 32) << "the text starts right of the icon";
    EXPECT_GE(secondLeft, 16 + 32) << "the second line is not clipped at the box's edge";
    EXPECT_NEAR(secondLeft, firstLeft, 3);

    SDL_Rect screen{};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(Sdl()), &screen);
    std::string tall;
    for (int i = 0; i < 300; ++i) tall += "A line of a long message\n";
    platform::ui::Rect frame;
    platform::SetModalDriver([&](platform::Dialog& d) {
        Frames(2);
        EXPECT_TRUE(platform::ui::DialogFrame(&d, frame));
        d.Key(platform::NavKey::Enter);
    });
    platform::ShowMessage(tall, "Long", platform::MessageIcon::Information);
    EXPECT_GT(frame.height, 0);
    EXPECT_GE(frame.y, screen.y);
    EXPECT_LE(frame.y + frame.height, screen.y + screen.h);
    platform::SetMessagePresenter(&messages);
}

// While a modal dialog runs it has the keyboard, and a click on its owner
// never reaches the lesson; when it ends the owner has the keyboard again.
TEST_F(UiInputTest, AModalDialogWindowBlocksItsOwnerAndGivesTheKeyboardBack) {
    ASSERT_TRUE(StartLesson("05"));
    Frames(2);
    bool keyboard = false;
    platform::SetModalDriver([&](platform::Dialog& d) {
        keyboard = KeyboardWindow() == DialogSdl(&d);
        PushMotion(400, 300);
        PushButton(400, 300, true);
        Frames(2);
        EXPECT_EQ(host::leftButtonDown, 0) << "the owner's click went nowhere";
        PushButton(400, 300, false);
        d.End(platform::kIdCancel);
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_TRUE(keyboard) << "the lesson dialog took the keyboard";
    EXPECT_EQ(KeyboardWindow(), Sdl()) << "and gave it back";
}

// The key help opens beside its window where the screen has room, and a
// dialog never reaches past the screen.
TEST_F(UiInputTest, TheKeyHelpOpensBesideTheWindowWhereTheScreenHasRoom) {
    ASSERT_TRUE(StartLesson("05"));
    SDL_Rect screen{};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(Sdl()), &screen);
    SDL_SetWindowSize(Sdl(), 640, 480);
    SDL_SetWindowPosition(Sdl(), screen.x, screen.y + 40);
    Frames(3);
    host::ShowHelpDialog();
    Frames(3);
    platform::ui::Rect frame;
    ASSERT_TRUE(platform::ui::DialogFrame(host::HelpDialog(), frame));
    int mx = 0, my = 0, mw = 0, mh = 0;
    SDL_GetWindowPosition(Sdl(), &mx, &my);
    SDL_GetWindowSize(Sdl(), &mw, &mh);
    EXPECT_GE(frame.x, mx + mw) << "right of the window, the view uncovered";
    EXPECT_LE(frame.x + frame.width, screen.x + screen.w);
    EXPECT_EQ(frame.y, my) << "level with its top";
    host::CloseHelpDialog();
    SDL_SetWindowSize(Sdl(), 800, host::mainWindow->ClientHeight());
}

TEST(DialogPlacement, BesideWhereThereIsRoomElseCoveringLeastAndNeverPastTheScreen) {
    using platform::ui::Rect;
    const Rect screen{0, 0, 1280, 1024}, noFrame{}, frame{1, 20, 2, 21};
    struct Case {
        Rect owner;
        int width, height;
        bool beside;
        Rect border, expected;
    };
    const Case cases[] = {
        {{100, 100, 800, 600}, 400, 300, false, noFrame, {300, 250, 400, 300}},  // centred
        {{0, 40, 640, 480}, 480, 404, true, noFrame, {648, 40, 480, 404}},       // right
        {{700, 0, 500, 400}, 480, 404, true, noFrame, {212, 0, 480, 404}},       // left
        // No room on either side: against the screen's right edge, covering least.
        {{240, 174, 800, 676}, 480, 404, true, noFrame, {800, 174, 480, 404}},
        // Bigger than the screen: as big as it, at its corner.
        {{240, 174, 800, 676}, 2000, 1500, false, noFrame, {0, 0, 1280, 1024}},
        // A window manager's frame stays on the screen too.
        {{0, 20, 1278, 1003}, 300, 2000, false, frame, {489, 20, 300, 1003}},
    };
    for (const Case& c : cases) {
        const Rect at = platform::ui_internal::PlaceDialogWindow(c.owner, screen, c.width, c.height,
                                                                 c.beside, c.border);
        EXPECT_EQ(at.x, c.expected.x) << c.owner.x << "," << c.width;
        EXPECT_EQ(at.y, c.expected.y) << c.owner.x << "," << c.width;
        EXPECT_EQ(at.width, c.expected.width) << c.owner.x << "," << c.width;
        EXPECT_EQ(at.height, c.expected.height) << c.owner.x << "," << c.width;
    }
    // No room on either side, a little less of the owner hidden on its left:
    // still on its right, where the menu and the buttons (kept clear) are not.
    const Rect owner{401, 282, 800, 676}, wide{0, 0, 1600, 1200};
    const Rect menuAndButtons{owner.x, owner.y, 130, 48};
    EXPECT_EQ(platform::ui_internal::PlaceDialogWindow(owner, wide, 460, 386, true, noFrame).x, 0);
    const Rect at = platform::ui_internal::PlaceDialogWindow(owner, wide, 460, 386, true, noFrame,
                                                             menuAndButtons);
    EXPECT_EQ(at.x, 1600 - 460);
    EXPECT_EQ(at.y, owner.y);
}

}  // namespace
