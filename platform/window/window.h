// The application window and its message queue: what a window procedure
// expects of the system. SDL events arrive as Messages (kind + two
// parameters); timers come from the same queue, read from CurrentClock().
// A headless back end (no display, no GL) lets tests drive the host's window
// code and inject failures.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class Window;

enum class MessageKind : uint8_t {
    Null,
    Create,      // sent during window creation
    Activate,    // wParam: low word active (0/1), high word minimised (0/1)
    Size,        // lParam: low word client width, high word client height
    Close,       // the user asked to close the window
    KeyDown,     // wParam: virtual-key code
    KeyUp,       // wParam: virtual-key code
    SysKeyDown,  // a key with Alt held, or F10
    SysKeyUp,
    Command,     // wParam: low word command ID
    SysCommand,  // wParam: kSysCommand... request
    Timer,       // wParam: timer ID
    MouseMove,   // lParam: client x (low, signed), y (high, signed); wParam: button bits
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    Quit,   // wParam: exit code
    Paint,  // the window's picture was lost (exposed) and must be drawn again
};

struct Message {
    Window* window = nullptr;
    MessageKind kind = MessageKind::Null;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

// Parameter packing, as window procedures read it.
constexpr uint32_t LowWord(uint64_t v) {
    return static_cast<uint32_t>(v & 0xFFFFu);
}
constexpr uint32_t HighWord(uint64_t v) {
    return static_cast<uint32_t>((v >> 16) & 0xFFFFu);
}
constexpr int SignedLowWord(int64_t v) {
    return static_cast<int16_t>(v & 0xFFFF);
}
constexpr int SignedHighWord(int64_t v) {
    return static_cast<int16_t>((v >> 16) & 0xFFFF);
}
constexpr int64_t MakeParam(int low, int high) {
    return static_cast<int64_t>((static_cast<uint32_t>(low) & 0xFFFFu) |
                                ((static_cast<uint32_t>(high) & 0xFFFFu) << 16));
}
constexpr uint64_t kMouseLeftBit = 0x0001;
constexpr uint64_t kMouseRightBit = 0x0002;
constexpr uint64_t kSysCommandScreenSave = 0xF140;
constexpr uint64_t kSysCommandMonitorPower = 0xF170;

using WindowProc = int64_t (*)(Window& window, const Message& message);

struct PixelFormat {
    int colorBits = 32;
    int depthBits = 16;
    int stencilBits = 1;  // at least 8 are asked of the driver
    bool doubleBuffer = true;
    int samples = 0;  // multisample count asked for, 0 for none; without such a
                      // format the window gets none
};

class Window {
  public:
    struct Impl;
    explicit Window(Impl* impl) : impl_(impl) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetTitle(const std::string& title);
    std::string Title() const;
    void Show();  // show, raise, take the keyboard focus
    int ClientWidth() const;
    int ClientHeight() const;
    void ClientToScreen(int& x, int& y) const;
    void SetPosition(int x, int y);
    // To the front of the desktop's windows, with the keyboard (a click on a
    // window does this by itself only where a window manager runs).
    void Raise();
    // The smallest client area the user can drag the window to.
    void SetMinimumClientSize(int width, int height);
    bool IsFullScreen() const;
    // Without a border and covering the whole display, at the display's own
    // mode (no mode change); false gives back the bordered, resizable window
    // at the size it had.
    void SetBorderlessMaximised(bool on);
    bool IsBorderlessMaximised() const;
    uint64_t SwapCount() const;  // buffer swaps so far (tests)
    Impl* impl() const { return impl_; }

  private:
    Impl* impl_;
};

enum class Backend { Sdl, Headless };
// Chosen before the first window; the default is SDL.
void UseBackend(Backend backend);
Backend CurrentBackend();

// Whether the SDL back end has somewhere to show a window: an X or Wayland
// display, or a video driver the user chose (SDL_VIDEODRIVER). Without one
// SDL still renders off screen, which serves unattended runs.
bool DisplayAvailable();

// Failures the headless back end produces on request (tests of the error paths).
struct HeadlessFaults {
    bool registerClass = false, createWindow = false, choosePixelFormat = false,
         setPixelFormat = false, createContext = false, makeCurrent = false, displayMode = false,
         setTimer = false;
};
HeadlessFaults& Faults();

// Window "classes" pair a name with a procedure, as the host registers them.
bool RegisterWindowClass(const std::string& className, WindowProc proc);
bool UnregisterWindowClass(const std::string& className);

// Creates a window whose client area is width x height. popup: the borderless
// full-screen style (after ChangeDisplayMode). Sends Create before returning.
Window* CreateAppWindow(const std::string& className, const std::string& title, bool popup, int x,
                        int y, int width, int height, const PixelFormat& format);
bool DestroyAppWindow(Window* window);

// Rendering context.
struct GlContext;
int ChoosePixelFormat(Window* window, const PixelFormat& format);  // 0 on failure
bool SetPixelFormat(Window* window, int formatIndex);
GlContext* CreateGlContext(Window* window);
bool MakeCurrent(Window* window, GlContext* context);  // nullptrs: no context current
bool DeleteGlContext(GlContext* context);
bool SwapBuffers(Window* window);
// Presenting part of a frame (the view under bars that did not change),
// where the driver offers it. WholeFramesShown: whole frames presented since
// the window last lost what it showed (created, exposed, resized, or a frame
// presented that did not draw everything), 0 where part presentation is not
// offered. MarkFrameWhole: this frame draws all the window shows.
// PresentPartNext: the next swap presents only this rectangle (client pixels
// from the top left), over a whole frame only. ShowWholeNext: the next frames
// draw and present the whole window (a screenshot of it).
uint64_t WholeFramesShown(Window* window);
void MarkFrameWhole(Window* window);
void PresentPartNext(Window* window, int x, int y, int width, int height);
void ShowWholeNext(Window* window);
void AllowPartPresentation(bool allowed);  // true by default (tests read the back buffer)
void* GetGlProcAddress(const char* name);  // nullptr when absent
bool HasGlExtension(const char* name);     // in the current context's extension list

// Message queue. PeekMessage removes the message it returns: posted and
// input messages first, then a posted quit, then at most one due timer.
bool PeekMessage(Message& out);
int64_t DispatchMessage(const Message& message);
int64_t SendMessage(Window* window, MessageKind kind, uint64_t wParam = 0, int64_t lParam = 0);
void PostMessage(Window* window, MessageKind kind, uint64_t wParam = 0, int64_t lParam = 0);
void PostQuitMessage(int exitCode);
int64_t DefaultWindowProc(Window& window, const Message& message);

// Key messages carry the modifiers held when the key went down (mod:: bits
// of input/keys.h): a queued key keeps its own, whatever is held by the time
// it is read.
unsigned MessageModifiers(const Message& message);
// The lParam of a key message with these modifiers (tests post such messages).
int64_t KeyMessageParam(unsigned modifiers);

// Timers: a Timer message when the period has passed and the queue holds
// nothing else; never more than one pending per timer.
bool SetTimer(Window* window, unsigned id, unsigned periodMs);
bool KillTimer(Window* window, unsigned id);

// Full screen: the display mode the next popup window takes.
bool ChangeDisplayMode(int width, int height, int bitsPerPixel);
void RestoreDisplayMode();
void ShowCursor(bool show);

// Tears everything down (tests, program end).
void ShutdownWindows();

}  // namespace platform
