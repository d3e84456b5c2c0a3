/*
 * Puts a message in front of the user and turns whatever ends the box into one of four answers. A
 * call to ShowMessage goes first to the session, which may answer from its recording, then to the
 * current presenter or, once the program is ending, to standard error. The default presenter tries
 * three ways in turn: a dialog drawn by the interface, the SDL system box, then a line on standard
 * error. The session and presenter are plain pointers shared by all calls and not owned here, so
 * whoever installs one keeps it alive while it is set.
 */
#include "platform/ui/message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/ui/dialog.h"
#include "platform/ui/ui_images.h"
#include "platform/ui/ui_internal.h"
#include "platform/window/ending_signal.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {

// The answer given when nobody is asked: Ok for an OK box, Yes for both YesNo and YesNoCancel.
MessageAnswer FirstButton(MessageButtons buttons) {
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
}

constexpr int kIdYes = 6, kIdNo = 7;

// Ends the dialog with the pressed button's id, which RunModal hands back through InterfaceBox for
// Show to translate.
int BoxProc(Dialog& d, DialogEvent event, int id, int) {
    if (event == DialogEvent::Command &&
        (id == kIdOk || id == kIdCancel || id == kIdYes || id == kIdNo))
        d.End(id);
    return 1;
}

// The box drawn by the interface, in its look, in a window of its own
// centred on the program's window and never past the screen; a text taller
// than the screen scrolls. kModalFailed without a window to draw in.
int InterfaceBox(const std::string& text, const std::string& caption, MessageIcon icon,
                 MessageButtons buttons) {
    int roomWidth = 0, roomHeight = 0;
    // Both checks come before any layout, since the sizes below depend on the room; Show takes
    // kModalFailed as the cue to use the system box.
    if (!ui_internal::CanRunModal(nullptr) || !ui_internal::DialogRoom(roomWidth, roomHeight))
        return kModalFailed;
    constexpr int kPad = 16, kButtonWidth = 88, kButtonHeight = 26, kButtonGap = 8;
    const Picture* picture = ui_images::MessageIconPicture(icon);
    const int iconSpace = picture ? picture->size + 12 : 0;
    const int count = buttons == MessageButtons::YesNoCancel ? 3
                      : buttons == MessageButtons::YesNo     ? 2
                                                             : 1;
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    // The row of buttons wins over a narrow screen: three buttons take 3 * 88 + 2 * 8 = 280, so
    // with padding the limit is never below 312 for YesNoCancel.
    const int maxWidth = std::max(buttonsWidth + 2 * kPad, std::min(560, roomWidth));
    float textWidth = 0, textHeight = 0;
    // Wraps the text at the widest the box may be, less padding, icon and 8 spare pixels. The
    // width below adds the same amounts back, so a change to one must be made to the other.
    ui_internal::TextSize(text.c_str(), static_cast<float>(maxWidth - 2 * kPad - 8 - iconSpace),
                          textWidth, textHeight);
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires:
    // in a room 200 wide an OK box gets 200 for both, not 260 and 200.
    const int width =
        std::clamp(static_cast<int>(textWidth) + 2 * kPad + 8 + iconSpace,
                   std::min(std::max(260, buttonsWidth + 2 * kPad), maxWidth), maxWidth);
    // Leaves out the three paddings and the button row, 74 pixels in all. A room 600 high gives
    // 526 for the text, and the height below then comes to 526 + 70 = 596, which still fits.
    const int room = std::max(40, roomHeight - 3 * kPad - kButtonHeight);
    const bool scrolls = static_cast<int>(textHeight) + 4 > room;
    // Without scrolling the area is at least as tall as the icon, so the buttons stay below it
    // even under a single line of text.
    const int textBoxHeight =
        scrolls ? room : std::max(static_cast<int>(textHeight) + 4, picture ? picture->size : 0);
    const int height = kPad + textBoxHeight + kPad + kButtonHeight + kPad / 2 + 4;
    const int buttonTop = kPad + textBoxHeight + kPad;
    int left = (width - buttonsWidth) / 2;
    std::vector<ControlTemplate> controls;
    if (picture)
        controls.push_back({ControlKind::Icon, -1, nullptr, kPad, kPad, picture->size,
                            picture->size, 0u, picture});
    // A short text sits level with the middle of the icon.
    const int textTop = !scrolls && picture && textHeight + 4 < picture->size
                            ? kPad + (picture->size - static_cast<int>(textHeight)) / 2
                            : kPad;
    // A text that fits is plain static text; a longer one goes into a bordered edit box of the
    // full room height, which can scroll.
    controls.push_back({scrolls ? ControlKind::EditBox : ControlKind::StaticText, -1, text.c_str(),
                        kPad + iconSpace, textTop, width - 2 * kPad - iconSpace,
                        scrolls ? textBoxHeight : static_cast<int>(textHeight) + 4,
                        scrolls ? cs::Border : 0u});
    // Each call places one button and moves `left` on, so the order of the calls is the order on
    // screen. For Yes and No in a box 260 wide they land at 38 and 134.
    auto button = [&](int id, const char* label, bool isDefault) {
        controls.push_back({ControlKind::PushButton, id, label, left, buttonTop, kButtonWidth,
                            kButtonHeight, isDefault ? cs::Default : 0u});
        left += kButtonWidth + kButtonGap;
    };
    if (buttons == MessageButtons::Ok) {
        button(kIdOk, "OK", true);
    } else {
        button(kIdYes, "Yes", true);
        button(kIdNo, "No", false);
        if (buttons == MessageButtons::YesNoCancel) button(kIdCancel, "Cancel", false);
    }
    // Built only after the last push_back, which could move the array. The template points into
    // `controls`, `caption` and `text`, all of which outlive the blocking RunModal.
    const DialogTemplate box = {0,      caption.c_str(), width,
                                height, controls.data(), static_cast<int>(controls.size())};
    return RunModal(box, BoxProc, nullptr);
}

class SdlPresenter : public MessagePresenter {
  public:
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override {
        // With a window, the interface asks; the system box only before there is one.
        const int result = InterfaceBox(text, caption, icon, buttons);
        if (result != kModalFailed) {
            // An OK box has one answer however it was ended, so the id is not looked at.
            if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
            if (result == kIdYes) return MessageAnswer::Yes;
            // Esc and the close box answer as the system box's Esc does.
            return result == kIdNo || buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                                       : MessageAnswer::Cancel;
        }
        // SDL has no question or plain style, so Question and None appear as information.
        Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
        if (icon == MessageIcon::Warning) flags = SDL_MESSAGEBOX_WARNING;
        if (icon == MessageIcon::Error) flags = SDL_MESSAGEBOX_ERROR;
        const SDL_MessageBoxButtonData okButtons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
             "OK"}};
        // The ids 1, 2 and 3 stand for Yes, No and Cancel, and the tests on `hit` below rely on
        // them.
        const SDL_MessageBoxButtonData yesNoButtons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
        const SDL_MessageBoxButtonData yesNoCancelButtons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            {0, 2, "No"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 3, "Cancel"}};
        SDL_MessageBoxData data{};
        data.flags = flags;
        data.window = static_cast<SDL_Window*>(NativeMainWindow());
        data.title = caption.c_str();
        data.message = text.c_str();
        data.numbuttons = buttons == MessageButtons::YesNoCancel ? 3
                          : buttons == MessageButtons::YesNo     ? 2
                                                                 : 1;
        data.buttons = buttons == MessageButtons::YesNoCancel ? yesNoCancelButtons
                       : buttons == MessageButtons::YesNo     ? yesNoButtons
                                                              : okButtons;
        // Stays -1 if the box closes without a button; that reads as No for YesNo and Cancel for
        // YesNoCancel.
        int hit = -1;
        int shown;
        {
            // The toolkit's box runs in a process of its own that the program waits for.
            ChildEndsWithProgram box;
            shown = SDL_ShowMessageBox(&data, &hit);
        }
        if (shown != 0) {
            // No way to show a box (no display), or it was ended with the
            // program: say it on the terminal instead.
            return StderrPresenter().Show(text, caption, icon, buttons);
        }
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        if (hit == 1) return MessageAnswer::Yes;
        // Closing the box answers as Esc does.
        return hit == 2 || buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                            : MessageAnswer::Cancel;
    }
};

SdlPresenter sdlPresenter;
// Never null, because SetMessagePresenter swaps null for the SDL presenter; ShowMessage relies on
// that and calls it unchecked.
MessagePresenter* presenter = &sdlPresenter;
// Null means neither recording nor replaying.
MessageBoxSession* session = nullptr;

}  // namespace

MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) {
    // Returns before Begin, so a replayed box reaches neither Begin nor End.
    if (session && session->Replaying()) return session->Replayed(text, caption, buttons);
    if (session) session->Begin();
    // Once the program is asked to end, nobody waits for an answer: the
    // message goes to standard error.
    StderrPresenter ending;
    // Chosen after Begin, so a message diverted to standard error is still recorded with its
    // answer.
    MessagePresenter* shows = EndingSignal() ? &ending : presenter;
    const MessageAnswer answer = shows->Show(text, caption, icon, buttons);
    if (session) session->End(answer);
    return answer;
}

void SetMessageBoxSession(MessageBoxSession* s) {
    session = s;
}

void SetMessagePresenter(MessagePresenter* p) {
    presenter = p ? p : &sdlPresenter;
}

// For example, caption "Error:" and text "File\nnot found\n" give "Error: File not found". With
// one part blank the other stands alone, though a caption still gets its colon.
std::string OneLine(const std::string& text, const std::string& caption) {
    auto flatten = [](std::string t) {
        for (char& c : t)
            if (c == '\n' || c == '\r') c = ' ';
        while (!t.empty() && t.back() == ' ') t.pop_back();
        // Finds nothing when the text is empty or was all spaces and line breaks, and substr would
        // throw on npos.
        size_t start = t.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : t.substr(start);
    };
    std::string head = flatten(caption), body = flatten(text);
    // Captions such as "Error:" bring their own colon.
    if (!head.empty() && head.back() != ':') head += ':';
    if (head.empty()) return body;
    return body.empty() ? head : head + " " + body;
}

MessageAnswer StderrPresenter::Show(const std::string& text, const std::string& caption,
                                    MessageIcon, MessageButtons buttons) {
    std::fprintf(stderr, "%s\n", OneLine(text, caption).c_str());
    return FirstButton(buttons);
}

MessageAnswer MessageRecorder::Show(const std::string& text, const std::string& caption,
                                    MessageIcon icon, MessageButtons buttons) {
    entries.push_back({text, caption, icon, buttons});
    // Scripted answers are used in order, one a box, and returned without regard to `buttons`, so
    // a test queues answers that suit the boxes it expects.
    if (next_ < script_.size()) return script_[next_++];
    return FirstButton(buttons);
}

}  // namespace platform
