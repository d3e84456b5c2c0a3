// Korvex's view in a real context: the resize rule, the scene spin that only
// real frames advance, the picture, and the full-screen switch there and back.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "korvex/app/hooks.h"
#include "korvex/app/run.h"
#include "korvex/app/state.h"
#include "korvex/scene/figure.h"
#include "platform/files/files.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keys.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_internal.h"
#include "platform/window/clock.h"
#include "platform/window/screenshot.h"
#include "platform/window/test_input.h"
#include "platform/window/window.h"
#include "resources/korvex_resources.h"
#include "shell/options.h"
#include "tests/support/host_fixture.h"

namespace {

using Rgb = std::array<int, 3>;
namespace res = korvex_resources;

class KorvexViewGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = platform::CurrentDirectory();
        platform::UseBackend(platform::Backend::Sdl);
        platform::ChangeDirectory(testing_support::StageDirectory() + "/DemoLessons/lessonX5");
        clock.Set(1000);
        platform::SetClock(&clock);
        platform::SetMessagePresenter(&messages);
        korvex::ResetKorvexForTests();
        ASSERT_TRUE(korvex::theApp.InitInstance());
        window = korvex::theFrame.window;
    }
    void TearDown() override {
        korvex::theApp.ExitInstance();
        platform::ShutdownWindows();
        platform::SetClock(nullptr);
        platform::SetMessagePresenter(nullptr);
        platform::ChangeDirectory(home);
    }
    void Pump() {
        platform::Message m;
        while (platform::PeekMessage(m)) {
            if (m.kind == platform::MessageKind::Quit) break;
            platform::DispatchMessage(m);
        }
    }
    static Rgb Pixel(int x, int y) {
        unsigned char p[3] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    // With KORVEX_SHOTS=DIR, the whole window as it stands, for looking at.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("KORVEX_SHOTS");
        if (!dir) return;
        korvex::PaintSceneOnly();
        platform::ui::RunPass(window);
        platform::WriteFramebufferPng(std::string(dir) + "/" + name + ".png", window->ClientWidth(),
                                      window->ClientHeight());
        platform::SwapBuffers(window);
    }

    std::string home;
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    platform::Window* window = nullptr;
};

TEST_F(KorvexViewGlTest, ResizeTakesAZeroHeightAsOne) {
    korvex::ResizeSceneView(320, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 1);
    korvex::ResizeSceneView(window->ClientWidth(), window->ClientHeight());
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], window->ClientHeight());
}

TEST_F(KorvexViewGlTest, TheSceneSpinsOnRealFramesOnlyAndStandsStillWhenPaused) {
    clock.Advance(15);
    Pump();
    ASSERT_EQ(korvex::playing, 1);
    korvex::autoSpin = 1;
    korvex::sceneSpin = 0.0f;
    for (int i = 0; i < 5; ++i) korvex::RedrawFrame();
    EXPECT_EQ(korvex::sceneSpin, 0.0f) << "redraws for the interface do not spin the scene";
    korvex::RenderFrame();
    EXPECT_FLOAT_EQ(korvex::sceneSpin, 0.2f);
    // Sent, not pumped: other programs' windows on the same display would add
    // expose repaints of their own.
    platform::SendMessage(window, platform::MessageKind::Paint);
    EXPECT_FLOAT_EQ(korvex::sceneSpin, 0.4f) << "a repaint is a real frame";
    // Stopped: a thousand redraws leave the picture as it was.
    korvex::StopAnimation();
    korvex::autoSpin = 0;
    korvex::PaintSceneOnly();
    const Rgb before = Pixel(window->ClientWidth() / 2, window->ClientHeight() / 2 - 40);
    for (int i = 0; i < 20; ++i) {
        clock.Advance(15);
        Pump();
        korvex::RedrawFrame();
    }
    korvex::PaintSceneOnly();
    EXPECT_EQ(Pixel(window->ClientWidth() / 2, window->ClientHeight() / 2 - 40), before);
}

TEST_F(KorvexViewGlTest, TheRingIsDrawnAndTheFrameComesBackFromFullScreen) {
    korvex::PaintSceneOnly();
    // The ring's floor lies below the middle of the picture; the top corner is the black sky.
    Rgb floor = Pixel(window->ClientWidth() / 2, window->ClientHeight() / 2 - 120);
    EXPECT_GT(floor[2], 120) << "the blue ring floor";
    EXPECT_LT(floor[0], floor[2]);
    Rgb sky = Pixel(10, window->ClientHeight() - 120);
    EXPECT_EQ(sky, (Rgb{0, 0, 0}));
    ASSERT_TRUE(korvex::theFrame.toolbarShown && korvex::theFrame.statusBarShown);

    korvex::ToggleFullScreen();
    EXPECT_TRUE(korvex::frameFullScreen);
    EXPECT_TRUE(window->IsBorderlessMaximised());
    EXPECT_FALSE(korvex::theFrame.toolbarShown);
    EXPECT_FALSE(korvex::theFrame.statusBarShown);
    korvex::ToggleFullScreen();
    EXPECT_FALSE(korvex::frameFullScreen);
    EXPECT_FALSE(window->IsBorderlessMaximised());
    EXPECT_TRUE(korvex::theFrame.toolbarShown);
    EXPECT_TRUE(korvex::theFrame.statusBarShown);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(KorvexViewGlTest, TheWindowKeepsRoomForItsBarsAndAFewRowsOfView) {
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    for (const auto& [width, height] : {std::pair{800, 60}, std::pair{40, 600}, std::pair{1, 1}}) {
        test_input::ResizeWindow(*window, width, height);
        int w = 0, h = 0;
        test_input::WindowSize(*window, w, h);
        EXPECT_GE(h, bars.menuBar + bars.toolbar + bars.statusBar + 40) << width << "x" << height;
        EXPECT_GE(w, 300) << width << "x" << height;
    }
    test_input::ResizeWindow(*window, 800, 60);
    Pump();
    korvex::theFrame.LayoutView();
    // The status bar stays below the toolbar: the view between them has rows.
    EXPECT_GE(korvex::viewArea.height, 40);
    EXPECT_GE(korvex::viewArea.bottom, bars.statusBar);
}

TEST_F(KorvexViewGlTest, TheViewLiesBetweenTheBarsAndTakesTheRoomOfAHiddenOne) {
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    struct Case {
        const char* what;
        int command;  // toggles a bar, 0 for none
        int bottom, height;
    };
    const int client = window->ClientHeight();
    const Case cases[] = {
        {"both bars", 0, bars.statusBar, client - bars.menuBar - bars.toolbar - bars.statusBar},
        {"no toolbar", res::kCmdToolbar, bars.statusBar, client - bars.menuBar - bars.statusBar},
        {"no bars", res::kCmdStatusBar, 0, client - bars.menuBar},
        {"no status bar", res::kCmdToolbar, 0, client - bars.menuBar - bars.toolbar},
        {"both again", res::kCmdStatusBar, bars.statusBar,
         client - bars.menuBar - bars.toolbar - bars.statusBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.command) korvex::RouteCommand(c.command);
        Shot(std::string("korvex_bars_") + c.what);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], c.bottom);
        EXPECT_EQ(viewport[2], window->ClientWidth());
        EXPECT_EQ(viewport[3], c.height);
        // The aspect follows the view: x is scaled by height / width more than y.
        GLfloat projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        EXPECT_NEAR(projection[5] / projection[0], double(viewport[2]) / viewport[3], 1e-4);
        // The picture follows the view: the ring's blue floor below its middle.
        korvex::PaintSceneOnly();
        const Rgb floor = Pixel(viewport[2] / 2, c.bottom + c.height / 2 - c.height / 5);
        EXPECT_GT(floor[2], 120) << "the blue ring floor";
    }
    EXPECT_EQ(korvex::viewArea.height, cases[4].height);
}

// The frame as a person uses it, with real pointer and key events.
class KorvexPointerGlTest : public KorvexViewGlTest {
  protected:
    uint32_t Id() const { return test_input::WindowId(*window); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Pump();
            korvex::RedrawFrame();
        }
    }
    void PushButton(int x, int y, bool down) { test_input::PushLeftButton(Id(), x, y, down); }
    void MovePointer(int x, int y) { test_input::MovePointer(*window, x, y); }
    void Click(int x, int y) {
        MovePointer(x, y);
        Frames(3);
        PushButton(x, y, true);
        Frames(2);
        PushButton(x, y, false);
        Frames(3);
    }
    void Press(int key) {
        test_input::PushKey(Id(), key, true);
        Frames(2);
        test_input::PushKey(Id(), key, false);
        Frames(2);
    }
    void ShiftF1() {
        platform::PostMessage(window, platform::MessageKind::KeyDown, platform::vk::F1,
                              platform::KeyMessageParam(platform::mod::Shift));
        Frames(2);
    }
};

// Shift+F1 changes the pointer, a click on the Play button or a chosen menu
// item shows its prompt instead of playing, Esc leaves the mode.
TEST_F(KorvexPointerGlTest, ShiftF1ShowsACommandsHelpInPlaceOfRunningIt) {
    clock.Advance(15);  // the first poll takes the start-up's play request
    Frames(3);
    ASSERT_EQ(korvex::playRequest, 0);
    ShiftF1();
    EXPECT_TRUE(platform::ui::InContextHelp());
    EXPECT_TRUE(platform::ui::HelpPointerShown());
    EXPECT_EQ(korvex::KeysDialog(), nullptr) << "Shift+F1 is not F1";
    // The toolbar's second button is Play (after the grip and the first button).
    const int playX = 4 + 8 + 24 + 11, buttonY = platform::ui::MeasureBars().menuBar + 3 + 11;
    Click(playX, buttonY);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Play 3-D Korvex");
    EXPECT_EQ(messages.entries[0].caption, "BoxMan");
    EXPECT_EQ(korvex::playRequest, 0) << "help, not play";
    EXPECT_FALSE(platform::ui::InContextHelp());
    EXPECT_FALSE(platform::ui::HelpPointerShown());
    // Out of the mode the same click plays.
    Click(playX, buttonY);
    EXPECT_EQ(korvex::playRequest, 1);
    korvex::playRequest = 0;

    // A menu item chosen from the keyboard: F10 opens "File", X is "Exit".
    ShiftF1();
    Press(platform::vk::F10);
    Press('X');
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[1].text, "Quit the application");
    EXPECT_FALSE(korvex::EndRequested());

    // Esc leaves the mode and asks nothing.
    ShiftF1();
    platform::PostMessage(window, platform::MessageKind::KeyDown, platform::vk::Escape);
    Frames(2);
    EXPECT_FALSE(platform::ui::InContextHelp());
    EXPECT_FALSE(platform::ui::HelpPointerShown());
    EXPECT_EQ(messages.entries.size(), 2u) << "no exit question";
}

// The wheel over the keys list scrolls the meanings with it: a key stays
// beside its own meaning.
TEST_F(KorvexPointerGlTest, TheKeysDialogsTwoListsScrollAsOne) {
    Frames(2);
    korvex::ShowKeysDialog();
    Frames(3);
    platform::Dialog* d = korvex::KeysDialog();
    ASSERT_NE(d, nullptr);
    const uint32_t id = platform::ui::DialogWindowId(d);
    ASSERT_NE(id, 0u);
    test_input::PushPointerMotion(id, 80, 200);
    Frames(2);
    for (int i = 0; i < 4; ++i) {
        test_input::PushWheel(id, -3);
        Frames(2);
    }
    Frames(4);
    const float keys = platform::ui_internal::ListScrolled(*d, res::kKeyList);
    const float meanings = platform::ui_internal::ListScrolled(*d, res::kMeaningList);
    EXPECT_GT(keys, 0.0f) << "the keys list scrolled";
    EXPECT_EQ(meanings, keys);
}

// The toolbar docks where its grip is dragged, and the view takes the rest.
TEST_F(KorvexPointerGlTest, TheToolbarDocksOnEachSideOrFloatsAndTheViewTakesTheRest) {
    using platform::ui::Dock;
    Frames(3);
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    const int width = window->ClientWidth(), height = window->ClientHeight();
    const int areaHeight = height - bars.menuBar - bars.statusBar,
              middle = bars.menuBar + areaHeight / 2;
    struct Case {
        const char* what;
        int x, y;  // where the grip is let go
        Dock dock;
        korvex::ViewArea view;
    };
    const int t = bars.toolbar;
    const Case cases[] = {
        {"left", 8, middle, Dock::Left, {t, bars.statusBar, width - t, areaHeight}},
        {"bottom",
         width / 2,
         height - bars.statusBar - 6,
         Dock::Bottom,
         {0, bars.statusBar + t, width, areaHeight - t}},
        {"right", width - 8, middle, Dock::Right, {0, bars.statusBar, width - t, areaHeight}},
        {"floating", width / 2, middle, Dock::Floating, {0, bars.statusBar, width, areaHeight}},
        {"top", width / 2, bars.menuBar + 6, Dock::Top, {0, bars.statusBar, width, areaHeight - t}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::ui::Rect bar = platform::ui::ToolbarRect(
            res::kKorvexToolbar, korvex::theFrame.toolbarPlace, korvex::theFrame.ToolbarArea());
        const bool vertical = bar.height > bar.width;
        const int gripX = bar.x + (vertical ? 15 : 6), gripY = bar.y + (vertical ? 6 : 14);
        MovePointer(gripX, gripY);
        Frames(3);
        PushButton(gripX, gripY, true);
        Frames(2);
        MovePointer((gripX + c.x) / 2, (gripY + c.y) / 2);
        Frames(2);
        MovePointer(c.x, c.y);
        Frames(2);
        PushButton(c.x, c.y, false);
        Frames(3);
        Shot(std::string("korvex_toolbar_") + c.what);
        EXPECT_EQ(korvex::theFrame.toolbarPlace.dock, c.dock);
        using Four = std::array<int, 4>;
        const Four expected{c.view.left, c.view.bottom, c.view.width, c.view.height};
        const korvex::ViewArea& v = korvex::viewArea;
        EXPECT_EQ((Four{v.left, v.bottom, v.width, v.height}), expected);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ((Four{viewport[0], viewport[1], viewport[2], viewport[3]}), expected);
        const platform::ui::Rect moved = platform::ui::ToolbarRect(
            res::kKorvexToolbar, korvex::theFrame.toolbarPlace, korvex::theFrame.ToolbarArea());
        if (c.dock == Dock::Floating) {
            EXPECT_NEAR(moved.x, c.x - (gripX - bar.x), 1);  // where it was let go
            EXPECT_NEAR(moved.y, c.y - (gripY - bar.y), 1);
        }
    }
    EXPECT_TRUE(messages.entries.empty()) << "a drag runs no command";
    EXPECT_EQ(korvex::KeysDialog(), nullptr);

    // Floating, it has a caption with its name over its buttons, and the
    // caption's close box hides it as View > Toolbar does.
    korvex::theFrame.toolbarPlace = {Dock::Floating, width / 2, middle};
    Frames(3);
    const platform::ui::Rect bar = platform::ui::ToolbarRect(
        res::kKorvexToolbar, korvex::theFrame.toolbarPlace, korvex::theFrame.ToolbarArea());
    EXPECT_GT(bar.height, t) << "room for the caption";
    unsigned char caption[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(bar.x + 2, height - (bar.y + 2) - 1, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, caption);
    EXPECT_GT(caption[2], 80) << "the caption's blue";
    EXPECT_LT(caption[0], 60);
    const int captionHeight = bar.height - t;
    Click(bar.x + bar.width - captionHeight / 2, bar.y + captionHeight / 2);
    EXPECT_FALSE(korvex::theFrame.toolbarShown);
    EXPECT_TRUE(korvex::theFrame.statusBarShown);
    korvex::RouteCommand(res::kCmdToolbar);
    EXPECT_TRUE(korvex::theFrame.toolbarShown) << "View > Toolbar shows it again";
}

// The figure walked out to the rope in the running program: it stays at
// x = 6 and slides along, its heading its own, for three seconds.
TEST_F(KorvexViewGlTest, TheFigureSlidesAlongTheRopeForSeconds) {
    clock.Advance(15);
    Pump();
    ASSERT_EQ(korvex::playing, 1);
    korvex::CMyGLObject* figure = korvex::figure;
    ASSERT_NE(figure, nullptr);
    figure->pos.x = 5.0f;
    figure->pos.z = 4.0f;
    figure->ang.y = 15.0f;      // out towards +x and a little along -z
    figure->cycleCount = -100;  // no random turn in these seconds
    float lastZ = figure->pos.z;
    for (int second = 0; second <= 3; ++second) {
        for (int tick = 0; tick < 66; ++tick) {
            clock.Advance(15);
            Pump();
        }
        Shot("korvex_rope_" + std::to_string(second));
        EXPECT_FLOAT_EQ(figure->pos.x, 6.0f) << "second " << second;
        EXPECT_LT(figure->pos.z, lastZ) << "second " << second;
        EXPECT_FLOAT_EQ(figure->ang.y, 15.0f);
        lastZ = figure->pos.z;
    }
}

// The view opens at its first size with the bars around it; the screenshot
// is the view alone, or with --screenshot-window the whole window.
std::array<int, 2> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(KorvexScreenshotGlTest, ScreenshotIsTheViewAndTheWindowEachToItsFile) {
    const std::string home = platform::CurrentDirectory();
    platform::UseBackend(platform::Backend::Sdl);
    platform::ChangeDirectory(testing_support::StageDirectory() + "/DemoLessons/lessonX5");
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    const std::string dir = std::filesystem::temp_directory_path().string() + "/korvex-shot-" +
                            std::to_string(::getpid());
    struct Case {
        bool view, window;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.view) + std::to_string(c.window));
        korvex::ResetKorvexForTests();
        shell::RunSettings settings;
        settings.frames = 3;
        settings.fixedStepMs = 15;
        if (c.view) settings.screenshot = dir + "-view.png";
        if (c.window) settings.screenshotWindow = dir + "-window.png";
        EXPECT_EQ(korvex::RunKorvex(settings), 0);
        if (c.view) {
            EXPECT_EQ(PngSize(settings.screenshot), (std::array<int, 2>{800, 600}));
        }
        if (c.window) {
            EXPECT_EQ(
                PngSize(settings.screenshotWindow),
                (std::array<int, 2>{800, 600 + bars.menuBar + bars.toolbar + bars.statusBar}));
        }
        EXPECT_EQ(std::filesystem::exists(dir + "-view.png"), c.view);
        EXPECT_EQ(std::filesystem::exists(dir + "-window.png"), c.window);
        std::filesystem::remove(dir + "-view.png");
        std::filesystem::remove(dir + "-window.png");
    }
    platform::ShutdownWindows();
    platform::ChangeDirectory(home);
}

// Whether the interface had the window when each message came.
class InterfaceWitness : public platform::MessagePresenter {
  public:
    platform::MessageAnswer Show(const std::string& text, const std::string&, platform::MessageIcon,
                                 platform::MessageButtons) override {
        texts.push_back(text);
        attached.push_back(platform::ui::Attached());
        return platform::MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
    std::vector<bool> attached;
};

TEST(KorvexStartUpGlTest, ReadingProblemsComeInTheInterfacesBoxWhichFitsTheWindow) {
    namespace fs = std::filesystem;
    const std::string home = platform::CurrentDirectory();
    const fs::path tree = fs::temp_directory_path() / ("korvex-bad-" + std::to_string(::getpid()));
    fs::create_directories(tree / "Data/BoxData");
    {
        // Records nested without an end, each with a long name: the report
        // names the innermost, a long line.
        std::ofstream ring(tree / "Data/BoxData/Ring.txt");
        for (int i = 0; i < 40; ++i)
            ring << "<GLObject>\n<name> <" << std::string(400, char('a' + i % 26))
                 << ">\n<numChilds> 1\n";
    }
    platform::ManualClock clock;
    InterfaceWitness witness;
    struct Cleanup {
        std::string home;
        fs::path tree;
        ~Cleanup() {
            platform::SetModalDriver(nullptr);
            korvex::theApp.ExitInstance();
            platform::ShutdownWindows();
            platform::SetClock(nullptr);
            platform::SetMessagePresenter(nullptr);
            platform::ChangeDirectory(home);
            fs::remove_all(tree);
        }
    } cleanup{home, tree};
    platform::UseBackend(platform::Backend::Sdl);
    platform::ChangeDirectory(tree.string());
    clock.Set(1000);
    platform::SetClock(&clock);
    platform::SetMessagePresenter(&witness);
    korvex::ResetKorvexForTests();
    ASSERT_TRUE(korvex::theApp.InitInstance());
    const auto report = std::find_if(witness.texts.begin(), witness.texts.end(),
                                     [](auto& t) { return t.find("Ring.txt") != t.npos; });
    ASSERT_NE(report, witness.texts.end());
    // (Else the real box below would be the system's, waiting for a click.)
    ASSERT_TRUE(witness.attached[report - witness.texts.begin()])
        << "the start-up report must come after the interface has the window";

    // The interface's box for that report, a window of its own: on the screen,
    // its text in a scrolling box.
    platform::SetMessagePresenter(nullptr);
    int bottom = 0, right = 0;
    bool scrolls = false;
    platform::SetModalDriver([&](platform::Dialog& d) {
        for (const auto& c : d.Controls()) {
            bottom = std::max(bottom, c.def->y + c.def->height);
            right = std::max(right, c.def->x + c.def->width);
            scrolls = scrolls || c.def->kind == platform::ControlKind::EditBox;
        }
        d.End(platform::kIdOk);
    });
    std::string longReport;
    for (int i = 0; i < 20; ++i) longReport += *report;
    platform::ShowMessage(longReport, "Error:", platform::MessageIcon::Warning);
    EXPECT_TRUE(scrolls);
    EXPECT_GT(bottom, 0);
    int screenX = 0, screenY = 0, screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(test_input::UsableScreen(*korvex::theFrame.window, screenX, screenY, screenWidth,
                                         screenHeight));
    EXPECT_LE(bottom + 40, screenHeight) << "with its title bar";
    EXPECT_LE(right, screenWidth);
}

}  // namespace
