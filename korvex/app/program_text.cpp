/*
 * Gathers the name, summary, version and the key and file tables into one ProgramText, which main
 * hands to the option parser.
 */
#include "korvex/app/run.h"
#include "shell/search.h"

#ifndef VISTREL_VERSION
// Used when the build defines no version; without it the function below would not compile.
#define VISTREL_VERSION "0"
#endif

namespace korvex {

namespace {

// Text only: a key changed in the accelerator table has to be changed here by hand as well.
constexpr shell::TextRow kKeys[] = {
    {"A, B, C, D", "punch and kick"},
    {"Left, Right", "turn the figure"},
    {"Up, Down", "move the view nearer and away"},
    {"Page Up, Page Down", "raise and lower the view"},
    {"Ctrl+Up, Ctrl+Down", "kick"},
    {"T", "spin the whole scene"},
    {"Ctrl+P", "stop or play the animation"},
    {"F1", "list the keys"},
    {"Shift+F1", "the help pointer: the next button or menu item clicked says what it does"},
    {"Ctrl+L", "start another lesson (and end Korvex)"},
    {"Ctrl+Enter", "switch between a window and full screen"},
    {"Esc", "ask, then end the program"},
};
constexpr shell::TextRow kFiles[] = {
    {"Data/BoxData/", "the ring and the figure: Ring.txt and BoxMan.txt"},
    {"Data/", shell::kDataFolderWhere},
    {"HelpText/", shell::kHelpFolderWhere},
};

}  // namespace

shell::ProgramText KorvexProgramText() {
    return {"korvex", "Shows the boxing figure in its ring, lesson X5 as a program of its own.\n",
            VISTREL_VERSION, kKeys, kFiles};
}

}  // namespace korvex
