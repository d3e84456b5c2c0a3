// The frame inspector's window, a dialog of its own beside the main window:
//  - the calls of a recorded frame as numbered rows, indented by the push and
//    pop calls; a glBegin..glEnd block is one row with its vertex count that
//    opens to its calls; a filter box narrows the rows by name; only the rows
//    in sight are drawn
//  - beside them the source lines around the chosen call, that line marked
//  - the state at the chosen call, with what the call changed marked
// The program owns the frame and answers a chosen row by showing the picture
// after that call and giving the state back (SetInspectorState).
#pragma once
#include <cstddef>
#include <string>

#include "platform/gl_trace/gl_trace.h"
#include "platform/gl_trace/state_report.h"

namespace platform {
class Window;
class Dialog;
}  // namespace platform

namespace platform::ui {

struct InspectorHooks {
    void (*choose)(size_t call) = nullptr;  // a row was chosen (or stepped to)
    void (*close)() = nullptr;              // Esc or the close box
    // The source text of a file as written in the calls (compiled in), or nullptr.
    const char* (*source)(const char* file) = nullptr;
};

// Shows `frame` (kept alive by the caller until the window closes) with call
// `chosen` chosen; the caption names what is inspected.
Dialog* OpenInspectorWindow(Window* owner, const std::string& caption, const gltrace::Frame& frame,
                            size_t chosen, const InspectorHooks& hooks);
void CloseInspectorWindow();
bool InspectorWindowOpen();
size_t InspectorChosenCall();
// Moves the choice as the Up/Down/Page keys do (for the program's own keys).
void StepInspector(int rows);
// The state at the chosen call and just before it (for what it changed).
void SetInspectorState(const gltrace::StateReport& at, const gltrace::StateReport& before);

}  // namespace platform::ui
