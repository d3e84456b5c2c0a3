// When the connection to the X display breaks (the server ended or went
// away) the toolkit cannot go on and the run ends at once. Before it does,
// what the run is writing is finished, so a recording keeps its end and a
// film is whole, and one line says what happened.
#pragma once
#include <functional>

namespace platform {

// Installed once the toolkit has the display open (video start-up).
void WatchDisplayConnection();

// While one lives, `finish` runs if the display is lost (the last made runs
// first); it must not draw or touch a window.
class FinishIfDisplayLost {
  public:
    explicit FinishIfDisplayLost(std::function<void()> finish);
    ~FinishIfDisplayLost();
    FinishIfDisplayLost(const FinishIfDisplayLost&) = delete;
    FinishIfDisplayLost& operator=(const FinishIfDisplayLost&) = delete;

  private:
    std::function<void()> finish_;
    FinishIfDisplayLost* below_ = nullptr;
    friend void RunDisplayLostFinishers();
};

// What the loss runs (tests call it without losing a display).
void RunDisplayLostFinishers();

}  // namespace platform
