// The keys dialog (modeless, template 100) that can perform a key, the
// lesson dialog (modal, template 131) that starts another lesson program,
// the language of the lesson names and the catalogue they come from.
#include <algorithm>
#include <string>

#include "korvex/app/hooks.h"
#include "korvex/app/state.h"
#include "platform/files/files.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "resources/korvex_resources.h"
#include "shell/catalogue.h"
#include "shell/help_text.h"
#include "shell/key_lists.h"
#include "shell/launch.h"
#include "shell/search.h"

namespace korvex {

namespace res = korvex_resources;
using platform::Dialog;
using platform::DialogEvent;

// Compared with the first word of a catalogue name to find the running lesson, and also used to
// build the name of its help file.
std::string currentLessonId = "X5";
std::string lessonTitle;
std::string startDirectory;
uint8_t russianNamesShown = 0;

namespace {

shell::Catalogue catalogue;
Dialog* keysDialog = nullptr;
// A count rather than a flag: if one box opens while another waits, closing the inner one must not
// make the outer one look closed.
int messageBoxesOpen = 0;

// The reference points into the catalogue, so it must not be kept across a rebuild or a clear.
const std::vector<std::string>& ShownNames() {
    return catalogue.Names(russianNamesShown != 0);
}

// --- keys dialog -------------------------------------------------------------------------------

constexpr shell::KeyLists kKeyLists{res::kKeyList, res::kMeaningList};

// Rows come from two sources: the keys common to the host program first, then those of the
// lesson's own help file. When that file cannot be read, the common keys still make a usable list.
void FillKeysDialog(Dialog& d) {
    if (!lessonTitle.empty()) {
        d.SetCaption(lessonTitle);
        d.SetText(res::kLessonTitleText, lessonTitle);
    }
    shell::ResetKeyLists(d, kKeyLists);
    // Done before the help file is read, since that file is asked for by a relative name.
    shell::FindDataDirectory();
    for (const shell::HelpLine& line : shell::HostKeyLines(true))
        shell::AddKeyRow(d, kKeyLists, line);
    std::string text;
    if (shell::ReadHelpFile("HelpText/" + currentLessonId + "_GLhelp.txt", text))
        for (const shell::HelpLine& line :
             shell::SplitHelpText(text, {.namesAreFirstNonEmptyLines = true}))
            shell::AddKeyRow(d, kKeyLists, line);
    // Comparing at position 0 tests how the row begins, so the first row starting with this key is
    // selected. The OK button then normally has something to perform as soon as the dialog opens.
    for (int row = 0; row < d.ListCount(res::kKeyList); ++row)
        if (d.ListText(res::kKeyList, row).rfind("Ctrl + L", 0) == 0) {
            shell::SelectKeyRow(d, kKeyLists, row);
            break;
        }
    d.Enable(platform::kIdOk, d.ListSelection(res::kKeyList) >= 0);
}

// The text of the selected row is the key itself: PerformKeyRow looks it up by exact comparison
// and ignores a row it does not know.
void PerformSelectedKey(Dialog& d) {
    int row = d.ListSelection(res::kKeyList);
    if (row >= 0) PerformKeyRow(d.ListText(res::kKeyList, row));
}

int KeysProc(Dialog& d, DialogEvent event, int id, int notification) {
    if (event == DialogEvent::Init) {
        FillKeysDialog(d);
        return 1;
    }
    switch (id) {
        case platform::kIdOk:
            PerformSelectedKey(d);
            break;
        case platform::kIdCancel:
            // Only hidden, not destroyed, so ShowKeysDialog can bring back the same dialog with
            // its rows and selection.
            d.SetVisible(false);
            break;
        default:
            // The lists are brought into step first, so the OK state and a double click below work
            // on the row just chosen.
            if (!shell::FollowKeyLists(d, kKeyLists, id)) break;
            d.Enable(platform::kIdOk, d.ListSelection(res::kKeyList) >= 0);
            if (notification == platform::kDoubleClick) PerformSelectedKey(d);
            break;
    }
    return 1;
}

// --- lesson dialog
// --------------------------------------------------------------------------------

bool OkAllowedFor(Dialog& d) {
    // OK needs a selected row whose first word is a lesson id other than the running one. With X5
    // running, a row beginning with X5 keeps the button off.
    int selected = d.ListSelection(res::kLessonList);
    if (selected < 0) return false;
    std::string token = shell::FirstToken(d.ListText(res::kLessonList, selected));
    return !token.empty() && token != currentLessonId;
}

// Runs at the start and again after each change of language, so it empties the list before filling
// it; otherwise both languages would be listed together.
void FillLessonDialog(Dialog& d) {
    d.Check(res::kRussianRadio, russianNamesShown != 0);
    d.Check(res::kEnglishRadio, russianNamesShown == 0);
    d.ListReset(res::kLessonList);
    // Switched off first, so an empty catalogue leaves the dialog with nothing to accept.
    d.Enable(platform::kIdOk, false);
    const std::vector<std::string>& names = ShownNames();
    if (names.empty()) return;
    for (const std::string& name : names) d.ListAdd(res::kLessonList, name);
    // The rows are read back from the list instead of reusing the order of the names, so the index
    // found is valid for the list as it is shown.
    std::vector<std::string> shown;
    for (int p = 0; p < d.ListCount(res::kLessonList); ++p)
        shown.push_back(d.ListText(res::kLessonList, p));
    int current = shell::FindByToken(shown, currentLessonId);
    if (current >= 0) d.ListSelect(res::kLessonList, current);
    // When the running lesson was found and selected, this leaves OK off until the user picks
    // another one.
    d.Enable(platform::kIdOk, OkAllowedFor(d));
}

void AcceptLesson(Dialog& d) {
    // Tested again because a double click gets here without passing through the OK button.
    if (!OkAllowedFor(d)) return;
    std::string id =
        shell::FirstToken(d.ListText(res::kLessonList, d.ListSelection(res::kLessonList)));
    shell::DirectoryKeeper keeper;
    const shell::LaunchPolicy policy{.startDirectory = startDirectory,
                                     .refuseInsideHelpText = false};
    // After a failed launch the dialog stays open and this program keeps running, so another
    // lesson can be chosen.
    if (!shell::LaunchExternalLesson(id, policy)) return;  // the launcher has said why
    // Ending with the OK result tells OpenLessonDialog not to resume the animation, as the program
    // is about to end.
    d.End(platform::kIdOk);
    theApp.EndProcess(0);
}

int LessonProc(Dialog& d, DialogEvent event, int id, int notification) {
    if (event == DialogEvent::Init) {
        FillLessonDialog(d);
        return 1;
    }
    switch (id) {
        case platform::kIdOk:
            AcceptLesson(d);
            break;
        case platform::kIdCancel:
            d.End(platform::kIdCancel);
            break;
        case res::kEnglishRadio:
        case res::kRussianRadio: {
            // The button already checked changes nothing.
            uint8_t wanted = id == res::kRussianRadio ? 1 : 0;
            if (russianNamesShown != wanted) {
                russianNamesShown = wanted;
                FillLessonDialog(d);
            }
            break;
        }
        case res::kLessonList:
            d.Enable(platform::kIdOk, OkAllowedFor(d));
            if (notification == platform::kDoubleClick) AcceptLesson(d);
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace

// --- messages
// ----------------------------------------------------------------------------------------

platform::MessageAnswer ShowKorvexMessage(const std::string& text, const std::string& caption,
                                          platform::MessageIcon icon,
                                          platform::MessageButtons buttons) {
    // Raised for as long as the box waits for its answer. ModalOpen then reports true, and neither
    // a row of the keys dialog nor the lesson dialog can be started behind it.
    ++messageBoxesOpen;
    platform::MessageAnswer answer = platform::ShowMessage(text, caption, icon, buttons);
    --messageBoxesOpen;
    return answer;
}

bool ModalOpen() {
    return messageBoxesOpen > 0 || platform::TopModal() != nullptr;
}

// --- keys dialog
// -----------------------------------------------------------------------------------

void ShowKeysDialog() {
    // The dialog may have been destroyed elsewhere, as ExitInstance does, while this pointer still
    // holds the old address. It is therefore checked for life before use and a new dialog is made
    // when needed.
    if (!platform::DialogAlive(keysDialog))
        keysDialog = platform::CreateModeless(res::kKeysDialog, KeysProc, nullptr);
    if (!keysDialog) return;
    // Beside the window, so the figure its keys act on stays in view; where
    // the screen has no room for that, it keeps off the menu and the toolbar.
    keysDialog->PlaceBeside(0, 0);
    const platform::ui::BarHeights bars = platform::ui::MeasureBars();
    keysDialog->KeepClear(0, 0,
                          std::max(platform::ui::MenuBarLength(res::kKorvexMenu),
                                   platform::ui::ToolbarButtonsLength(res::kKorvexToolbar)),
                          bars.menuBar + bars.toolbar);
    keysDialog->SetVisible(true);
    keysDialog->RequestFocus();
}

// Looks for the whole row text first among the direct actions, then among the keys passed on by
// name. The match is exact, so "S" and "Ctrl + S" are separate entries. False means the row is
// unknown or a modal window is open.
bool PerformKeyRow(const std::string& row) {
    // A modal dialog or message box is answered first: nothing from here may
    // open a second one or change the play state behind it.
    if (ModalOpen()) return false;
    struct Action {
        const char* row;
        void (*act)();
    };
    // The lambdas capture nothing, which lets them be stored as plain function pointers in a
    // constant table. Ctrl + P only leaves a request for the poll; the other entries call their
    // function at once.
    static constexpr Action kActions[] = {
        {"Ctrl + Enter", [] { ToggleFullScreen(); }},
        {"Alt + F4", [] { theApp.EndProcess(0); }},
        {"Ctrl + P", [] { playRequest = 1; }},
        {"Ctrl + L", [] { OpenLessonDialog(); }},
        {"F1", [] { ShowKeysDialog(); }},
        // The help file's other keys, each as its key does it.
        {"Esc", [] { RouteCommand(res::kCmdAskExit); }},
        {"Shift + F1", [] { RouteCommand(res::kCmdContextHelp); }},
        {"Ctrl + O", [] { RouteCommand(res::kCmdLesson); }},
        {"Ctrl + N", [] { RouteCommand(res::kCmdNew); }},
        {"Ctrl + S", [] { RouteCommand(res::kCmdSave); }},
    };
    struct Name {
        const char* row;
        const char* keyName;
    };
    // Left is the text as shown in the list, right the name DispatchKeyName receives. Two texts
    // may share one name, as Return and Enter do.
    static constexpr Name kNames[] = {
        {"Space", "VK_SPACE"},
        {"A", "A"},
        {"B", "B"},
        {"C", "C"},
        {"D", "D"},
        {"E", "E"},
        {"F", "F"},
        {"G", "G"},
        {"L", "L"},
        {"R", "R"},
        {"Z", "Z"},
        {"M", "M"},
        {"U", "U"},
        {"1", "1"},
        {"2", "2"},
        {"3", "3"},
        {"4", "4"},
        {"S", "S"},
        {"Up Arrow", "VK_UP"},
        {"Down Arrow", "VK_DOWN"},
        {"Left Arrow", "VK_LEFT"},
        {"Right Arrow", "VK_RIGHT"},
        {"Page Up", "VK_PRIOR"},
        {"Page Down", "VK_NEXT"},
        {"Return", "VK_RETURN"},
        {"Enter", "VK_RETURN"},
        {"Tab", "VK_TAB"},
        {"+", "VK_ADD"},
        {"-", "VK_SUBTRACT"},
        {"T", "T"},
        {"Ctrl + Up Arrow", "VK_UP_CTRL"},
        {"Ctrl + Down Arrow", "VK_DOWN_CTRL"},
    };
    for (const Action& a : kActions)
        if (row == a.row) {
            a.act();
            return true;
        }
    for (const Name& n : kNames)
        if (row == n.row) {
            DispatchKeyName(n.keyName);
            return true;
        }
    return false;
}

// Gives null instead of a stale pointer once the dialog is gone, so ExitInstance does not destroy
// it twice.
platform::Dialog* KeysDialog() {
    return platform::DialogAlive(keysDialog) ? keysDialog : nullptr;
}

// --- lesson dialog
// ----------------------------------------------------------------------------------

void OpenLessonDialog() {
    if (ModalOpen()) return;
    // Paused at once and resumed at once: a request for the poll would be
    // undone by the second one when the dialog closes before the next poll.
    const bool wasPlaying = playing != 0;
    if (wasPlaying) StopAnimation();
    // The dialog's radio buttons write russianNamesShown directly, without SetLanguage, so the
    // change has to be noticed here by comparison. Switching to the other language and back leaves
    // the title alone.
    const uint8_t languageBefore = russianNamesShown;
    int result = platform::RunModal(res::kLessonDialog, LessonProc, theFrame.window);
    // The language chosen in the dialog is the one shown, Cancel or not, so
    // the caption and View > Language agree with it.
    if (russianNamesShown != languageBefore) UpdateDocumentTitle();
    // Resumed only if it was playing before and no other lesson was started; after an accepted
    // lesson this program is ending.
    if (result != platform::kIdOk && wasPlaying) StartAnimation();
}

// --- language and names
// --------------------------------------------------------------------------------

void SetLanguage(bool russian) {
    // The title is rebuilt only on a real change, so choosing the current language again costs
    // nothing.
    uint8_t old = russianNamesShown;
    russianNamesShown = russian ? 1 : 0;
    if (old != russianNamesShown) UpdateDocumentTitle();
}

// Returns the full name, in the language shown, of the first entry whose first word equals the id;
// an id without an entry gives an empty string.
std::string LessonDisplayName(const std::string& lessonId) {
    for (const std::string& name : ShownNames())
        if (shell::FirstToken(name) == lessonId) return name;
    return {};
}

void BuildKorvexCatalogue() {
    // Emptied first so that entries of an earlier build cannot remain beside the new ones.
    catalogue = {};
    shell::BuildCatalogue({.maxEntries = 0, .findDataFirst = true, .emptyLinesAddNothing = true},
                          catalogue);
}

void ClearKorvexCatalogue() {
    catalogue = {};
}

}  // namespace korvex
