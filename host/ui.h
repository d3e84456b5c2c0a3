// The host's user interface around the GL picture: menu 102, the toolbar and
// the status bar, the command table, the window title, and the hooks that
// put them into the shell.
#pragma once
#include <cstdint>

namespace platform {
class Window;
}

namespace host {

extern int32_t toolbarVisible;  // applied after each window creation
extern int32_t statusBarVisible;

// Installs the user interface into the shell's hooks (the programs call it).
void InstallHostUi();

void CreateBars(platform::Window& owner);
void DestroyBars();
void ShowBarsByFlags();
bool ToolbarShown();
bool StatusBarShown();

// Menu, toolbar and accelerator commands.
void RunCommand(platform::Window& window, int commandId);
void SetMainTitle();
// The menu's check mark of a command.
bool CommandChecked(int command);

}  // namespace host
