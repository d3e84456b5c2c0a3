// Modal message boxes with a text, a caption, an icon and OK, Yes/No or
// Yes/No/Cancel.
// The presenter is replaceable: tests record and answer, unattended runs
// print one line to standard error and take the first button.
#pragma once
#include <string>
#include <vector>

namespace platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class MessagePresenter {
  public:
    virtual ~MessagePresenter() = default;
    virtual MessageAnswer Show(const std::string& text, const std::string& caption,
                               MessageIcon icon, MessageButtons buttons) = 0;
};

// Blocks until the user answers. Returns the answer (Ok for an OK box).
MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                          MessageIcon icon = MessageIcon::Information,
                          MessageButtons buttons = MessageButtons::Ok);

// nullptr restores the real (SDL) presenter. The presenter must outlive its use.
void SetMessagePresenter(MessagePresenter* presenter);

// Recording and replay: a replay answers every box from its recording (and
// no presenter is asked); a recording is told when a box opens and keeps
// its answer alone.
class MessageBoxSession {
  public:
    virtual ~MessageBoxSession() = default;
    virtual bool Replaying() const = 0;
    virtual MessageAnswer Replayed(const std::string& text, const std::string& caption,
                                   MessageButtons buttons) = 0;
    virtual void Begin() = 0;
    virtual void End(MessageAnswer answer) = 0;
};
void SetMessageBoxSession(MessageBoxSession* session);

// A message as one line: "caption: text", line breaks as spaces, one colon
// after the caption however it ends.
std::string OneLine(const std::string& text, const std::string& caption);

// OneLine on standard error, answers with the first button.
class StderrPresenter : public MessagePresenter {
  public:
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;
};

// Keeps every message; answers from a script, then with the first button.
class MessageRecorder : public MessagePresenter {
  public:
    struct Entry {
        std::string text, caption;
        MessageIcon icon;
        MessageButtons buttons;
    };
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;
    void Answer(MessageAnswer answer) { script_.push_back(answer); }
    std::vector<Entry> entries;

  private:
    std::vector<MessageAnswer> script_;
    size_t next_ = 0;
};

// Installs a presenter for the lifetime of the object (tests).
class ScopedMessagePresenter {
  public:
    explicit ScopedMessagePresenter(MessagePresenter* p) { SetMessagePresenter(p); }
    ~ScopedMessagePresenter() { SetMessagePresenter(nullptr); }
};

}  // namespace platform
