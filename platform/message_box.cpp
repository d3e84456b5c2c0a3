/*
 * Asks the user a question through one replaceable presenter and hands back the answer.
 * ShowMessage passes its call to the current presenter, which is the SDL one until
 * SetMessagePresenter puts another in its place. When SDL cannot show a box, the question goes to
 * the stderr presenter, which prints it and answers with the first button. The recorder shows
 * nothing: it keeps what was asked and answers from its script, then with the first button.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform {

namespace {

// YesNo and YesNoCancel both begin with Yes, so only the Ok set needs a case of its own.
MessageAnswer FirstButton(MessageButtons buttons) {
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
}

class SdlPresenter : public MessagePresenter {
public:
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override {
        Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
        if (icon == MessageIcon::Warning) flags = SDL_MESSAGEBOX_WARNING;
        if (icon == MessageIcon::Error) flags = SDL_MESSAGEBOX_ERROR;
        const SDL_MessageBoxButtonData okButtons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
             "OK"}};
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
        // The count must match the array picked just below, because SDL reads that many entries
        // from it.
        data.numbuttons = buttons == MessageButtons::YesNoCancel ? 3
                          : buttons == MessageButtons::YesNo     ? 2
                                                                 : 1;
        data.buttons = buttons == MessageButtons::YesNoCancel ? yesNoCancelButtons
                       : buttons == MessageButtons::YesNo     ? yesNoButtons
                                                              : okButtons;
        // The ids 1 to 3 are buttons. Any other value falls through the tests below: -1 gives No
        // for YesNo and Cancel for YesNoCancel.
        int hit = -1;
        if (SDL_ShowMessageBox(&data, &hit) != 0) {
            // No way to show a box (no display): say it on the terminal instead.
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
// Never null, since SetMessagePresenter turns null into sdlPresenter. It is not owned, so a
// presenter set here has to live until another replaces it.
MessagePresenter* presenter = &sdlPresenter;

}  // namespace

MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) {
    return presenter->Show(text, caption, icon, buttons);
}

void SetMessagePresenter(MessagePresenter* p) { presenter = p ? p : &sdlPresenter; }

MessageAnswer StderrPresenter::Show(const std::string& text, const std::string& caption,
                                    MessageIcon, MessageButtons buttons) {
    std::string line = caption + ": " + text;
    // Keeps each message on one line of output: a line break written as "\r\n" becomes two spaces.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s\n", line.c_str());
    return FirstButton(buttons);
}

MessageAnswer MessageRecorder::Show(const std::string& text, const std::string& caption,
                                    MessageIcon icon, MessageButtons buttons) {
    // Kept before the answer is chosen, so questions asked after the script has run out are in the
    // list too.
    entries.push_back({text, caption, icon, buttons});
    if (next_ < script_.size()) return script_[next_++];
    return FirstButton(buttons);
}

}  // namespace platform
