// The host's dialogs: lesson selection (103), the modeless key help (110)
// that can act on a key line, and the readme of a lesson (113).
#pragma once
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "shell/help_text.h"
#include "shell/readme.h"

namespace host {

void ShowSelectLessonDialog(platform::Window& owner);
int SelectLessonProc(platform::Dialog& dialog, platform::DialogEvent event, int id,
                     int notification);
extern std::string chosenLesson;  // the line accepted last

void ShowHelpDialog();
// Where the key help and the values panel open: beside the window, else
// covering as little of its menu and toolbar as the screen allows.
void PlaceBesideView(platform::Dialog& dialog);
void CloseHelpDialog();
platform::Dialog* HelpDialog();  // nullptr when not created
void FillHelpDialog(platform::Dialog& dialog);
void ActOnHelpLine(platform::Dialog& dialog);

using shell::HelpLine;
using shell::SplitHelpText;
// A key text as the help dialog acts on it; false when the text means nothing.
bool ActOnKeyText(const std::string& keyText, platform::Window* owner);

void ShowReadmeDialog(platform::Window* owner, const std::string& lessonId);
// The readme text of a lesson, header included; false with the message text.
bool ReadReadmeText(const std::string& lessonId, std::string& text, std::string& error);
using shell::ReadmeHeader;

}  // namespace host
