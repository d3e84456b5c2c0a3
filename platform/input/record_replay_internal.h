// Where the window layer, dialogs and message boxes meet recording and replay.
#pragma once
#include <string>

#include "platform/ui/message_box.h"
#include "platform/window/window.h"

namespace platform {

class Dialog;

// Recording: a message the program took from the queue (only input is kept).
void NoteTakenMessage(const Message& message, const Window* mainWindow);
// Recording: a control's command on its way to the dialog's procedure.
void NoteDialogCommand(const Dialog& dialog, int id, int notification);
// Recording: what is asked inside a message box is its answer alone.
void BeginMessageBox();
void EndMessageBox(MessageAnswer answer);
// Replay: the recorded answer to this box (a stray or missing one is reported).
MessageAnswer ReplayedAnswer(const std::string& text, const std::string& caption,
                             MessageButtons buttons);

enum class ReplayStep { Nothing, Message, Applied };
// Replay: the next recorded event due by now. A message is given back for
// the queue (addressed to mainWindow); a dialog command is carried out.
ReplayStep NextReplayStep(Window* mainWindow, Message& out);

}  // namespace platform
