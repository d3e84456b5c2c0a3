/*
 * Runs the lesson selection, the key help and the readme dialog, and turns what is picked in them
 * into a lesson change or into key presses. The two modal dialogs pass data through variables at
 * namespace level: the selection leaves its line in chosenLesson, and the readme takes its id from
 * readmeLessonId, set before it opens. The key help is modeless and one instance is reused. Acting
 * on one of its lines mostly just sets keyState and ctrlHeld, which the main loop reads on its
 * next idle pass as if the keys were held.
 */
#include "host/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "host/lesson_names.h"
#include "host/registry.h"
#include "host/separate_lessons.h"
#include "host/shared_state.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "resources/host_resources.h"
#include "shell/help_text.h"
#include "shell/key_lists.h"
#include "shell/readme.h"
#include "shell/search.h"

namespace host {

using platform::Dialog;
using platform::DialogEvent;
using platform::MessageIcon;
using platform::ShowMessage;
namespace res = resources;

// Unchanged by a cancelled dialog, so it belongs to the present choice only after the dialog has
// ended with kIdOk.
std::string chosenLesson;

namespace {

// May still be set when the dialog itself is gone, so a null test is not enough: ask DialogAlive
// before reusing it.
Dialog* helpDialog = nullptr;
std::string readmeLessonId;

// A list line begins with the two-character lesson id, so "03 Something" gives "03". Shorter text
// comes back whole.
std::string FirstTwo(const std::string& text) {
    return text.substr(0, std::min<size_t>(2, text.size()));
}

// --- lesson selection ----------------------------------------------------------------

void FillLessonList(Dialog& d) {
    // The list is filled again at each language change; without the reset the names of both
    // languages would pile up.
    d.ListReset(res::kLessonList);
    const std::vector<std::string>& names = russianNamesShown ? russianNames : englishNames;
    // Each entry carries its catalogue index, so the sorted list and the
    // catalogue order never disagree.
    for (int i = 0; i < lessonCount; ++i)
        d.ListAdd(res::kLessonList, names[static_cast<size_t>(i)], i);
    // A lesson's position can differ between the two languages, so the current one is found again
    // by its stored index. With -1 no line gets selected.
    int current = CurrentLessonIndex();
    if (current != -1)
        for (int p = 0; p < d.ListCount(res::kLessonList); ++p)
            if (d.ListData(res::kLessonList, p) == current) d.ListSelect(res::kLessonList, p);
    // The line selected here is the lesson already running, so OK waits until a different one is
    // picked.
    d.Enable(platform::kIdOk, false);
}

void AcceptSelection(Dialog& d) {
    int selected = d.ListSelection(res::kLessonList);
    if (selected < 0) return;
    // Stored before End, because ShowSelectLessonDialog reads it as soon as the modal run returns.
    // The cut at 255 cannot harm the id, which stands at the front.
    chosenLesson = platform::TruncateUtf8(d.ListText(res::kLessonList, selected), 255);
    d.End(platform::kIdOk);
}

// --- help ---------------------------------------------------------------------------------

constexpr shell::KeyLists kHelpLists{res::kKeyList, res::kMeaningList};

int HelpProc(Dialog& d, DialogEvent event, int id, int notification) {
    if (event == DialogEvent::Init) return 1;
    switch (id) {
        case platform::kIdOk:
            ActOnHelpLine(d);
            break;
        case platform::kIdCancel:
            // Hidden, not destroyed: the next ShowHelpDialog finds the dialog alive and only
            // refills it.
            d.SetVisible(false);
            break;
        case res::kAboutButton:
            ShowReadmeDialog(mainWindow, currentLessonId);
            break;
        default:
            // FollowKeyLists stands first so that it runs for every notification of the lists, not
            // just for a double-click.
            if (shell::FollowKeyLists(d, kHelpLists, id) && notification == platform::kDoubleClick)
                ActOnHelpLine(d);
            break;
    }
    return 1;
}

// --- readme -----------------------------------------------------------------------------

int ReadmeProc(Dialog& d, DialogEvent event, int id, int) {
    if (event == DialogEvent::Init) {
        char caption[64];
        std::snprintf(caption, sizeof caption, "About Lesson No %s:", readmeLessonId.c_str());
        d.SetCaption(caption);
        d.SetText(res::kLessonTitleText, LessonDisplayName(readmeLessonId.c_str()));
        // A failed read is reported, yet the dialog still opens, showing whatever the read left in
        // text.
        std::string text, error;
        if (!ReadReadmeText(readmeLessonId, text, error))
            ShowMessage(error, "Error:", MessageIcon::Information);
        d.SetText(res::kReadmeText, text);
        return 1;
    }
    if (id == platform::kIdOk || id == platform::kIdCancel) d.End(id);
    return 1;
}

}  // namespace

// --- lesson selection ----------------------------------------------------------------------

int SelectLessonProc(Dialog& d, DialogEvent event, int id, int notification) {
    if (event == DialogEvent::Init) {
        FillLessonList(d);
        if (Hooks().setMainTitle) Hooks().setMainTitle();
        d.Check(res::kEnglishRadio, russianNamesShown == 0);
        d.Check(res::kRussianRadio, russianNamesShown == 1);
        d.Enable(platform::kIdOk, false);
        return 1;
    }
    switch (id) {
        case platform::kIdOk:
            AcceptSelection(d);
            break;
        case platform::kIdCancel:
            d.End(platform::kIdCancel);
            break;
        case res::kEnglishRadio:
            // A click on the language already shown must not refill the list, since that would
            // move the selection back to the current lesson.
            if (russianNamesShown) {
                russianNamesShown = 0;
                FillLessonList(d);
            }
            break;
        case res::kRussianRadio:
            if (!russianNamesShown) {
                russianNamesShown = 1;
                FillLessonList(d);
            }
            break;
        case res::kLessonList: {
            int selected = d.ListSelection(res::kLessonList);
            int index = d.ListData(res::kLessonList, selected);
            // With no selection the first test already keeps OK disabled, so the index fetched
            // above does not matter then.
            d.Enable(platform::kIdOk, selected >= 0 && index != CurrentLessonIndex());
            if (notification == platform::kDoubleClick) AcceptSelection(d);
            break;
        }
        case res::kAboutButton: {
            int selected = d.ListSelection(res::kLessonList);
            if (selected >= 0)
                ShowReadmeDialog(d.Owner(), FirstTwo(d.ListText(res::kLessonList, selected)));
            break;
        }
        default:
            break;
    }
    return 1;
}

void ShowSelectLessonDialog(platform::Window& owner) {
    // The frame pass opens this dialog while L and Ctrl read as held. Both are cleared before the
    // modal run, or the same key press could open it again afterwards.
    keyState['L'] = 0;
    ctrlHeld = 0;
    const uint8_t languageBefore = russianNamesShown;
    int result = platform::RunModal(res::kSelectLessonDialog, SelectLessonProc, &owner);
    if (russianNamesShown != languageBefore) {
        // The language chosen in the dialog lasts: the title (and the menu's
        // check) follow it also when the dialog is cancelled.
        lessonTitle = LessonDisplayName(currentLessonId);
        if (Hooks().setMainTitle) Hooks().setMainTitle();
    }
    if (result == platform::kModalFailed) {
        ShowMessage("Dialog failed!", "Error", MessageIcon::Information);
        return;
    }
    if (result != platform::kIdOk) return;
    std::string newId = FirstTwo(chosenLesson);
    if (!hostMode) {
        // Outside host mode the chosen lesson runs as another program. Escape then ends this one's
        // main loop, but only after a successful launch, so a failed one leaves the present lesson
        // running.
        if (LaunchExternalLesson(newId)) keyState[platform::vk::Escape] = 1;
        return;
    }
    if (!IsSeparateProgram(newId)) {
        // The whole line is passed on; SwitchLesson takes the id from its first two characters.
        SwitchLesson(chosenLesson);
        return;
    }
    // The search for the demo lessons may change the current directory, so both ways out below
    // restore it.
    std::string remembered = platform::CurrentDirectory();
    if (!FindDemoLessonsDirectory()) {
        ShowMessage("Lesson not Available at the Moment", "Sorry:", MessageIcon::Information);
        platform::ChangeDirectory(remembered);
        return;
    }
    LaunchExternalLesson(newId);
    platform::ChangeDirectory(remembered);
}

// --- help -----------------------------------------------------------------------------------

void FillHelpDialog(Dialog& d) {
    d.SetCaption(lessonTitle);
    d.SetText(res::kLessonTitleText, lessonTitle);
    // A dialog without both lists gets its titles only.
    if (!d.HasControl(res::kKeyList) || !d.HasControl(res::kMeaningList)) return;
    std::string fileName = std::string(currentLessonId) + "_GLhelp.txt";
    shell::DirectoryKeeper keeper;
    FindHelpTextDirectory();
    shell::ResetKeyLists(d, kHelpLists);
    // The host's own keys go in before the file is read, so they are listed even for a lesson that
    // has no help file.
    for (const HelpLine& line : shell::HostKeyLines(false)) shell::AddKeyRow(d, kHelpLists, line);
    std::string text;
    if (!shell::ReadHelpFile(fileName, text)) return;
    for (const HelpLine& line : SplitHelpText(text)) shell::AddKeyRow(d, kHelpLists, line);
    shell::SelectKeyRow(d, kHelpLists, 4);
}

bool ActOnKeyText(const std::string& text, platform::Window* owner) {
    struct Row {
        const char* contained;
        int key;    // keyState entry
        bool ctrl;  // also ctrlHeld
    };
    // In this order: the first text contained wins.
    static const Row kRows[] = {
        {"Ctrl + P", 'P', true},
        {"Ctrl + Enter", 13, true},
        {"Alt + F4", 27, false},
        {"Page Up", 33, false},
        {"Page Down", 34, false},
        {"Up Arrow", 38, false},
        {"Down Arrow", 40, false},
        {"Right Arrow", 39, false},
        {"Left Arrow", 37, false},
        {"+", 107, false},
        {"-", 109, false},
        {"Space", 32, false},
        {"F2", 113, false},
        {"F3", 114, false},
        // The further key names the lessons' help files use.
        {"Enter", 13, false},
        {"Tab", 9, false},
        {"Home", 36, false},
        {"End", 35, false},
        {"Numpad 0", 96, false},
        {"Numpad 1", 97, false},
        {"Numpad 2", 98, false},
        {"Numpad 3", 99, false},
        {"Numpad 4", 100, false},
        {"Numpad 5", 101, false},
        {"Numpad 6", 102, false},
        {"Numpad 7", 103, false},
        {"Numpad 8", 104, false},
        {"Numpad 9", 105, false},
    };
    // Must come before the table: "Ctrl + L" also contains "+", and that row would press key 107
    // instead. For the same reason the table's Ctrl and Alt rows precede "+", and "Ctrl + Enter"
    // precedes "Enter". Without an owner the text still counts as understood, but no dialog opens.
    if (text.find("Ctrl + L") != std::string::npos) {
        if (owner) ShowSelectLessonDialog(*owner);
        return true;
    }
    for (const Row& row : kRows)
        if (text.find(row.contained) != std::string::npos) {
            keyState[row.key] = 1;
            // The frame commands tell Ctrl+P from a plain P by ctrlHeld, so the key entry alone
            // would not stop or start the animation.
            if (row.ctrl) ctrlHeld = 1;
            return true;
        }
    // A letter or digit has its character code as key code: "A" sets entry 65. A lone "+" or "-"
    // never gets here, as the table has already matched it.
    if (text.size() == 1) {
        keyState[static_cast<unsigned char>(text[0])] = 1;
        return true;
    }
    return false;
}

void ActOnHelpLine(Dialog& d) {
    int selected = d.ListSelection(res::kKeyList);
    if (selected < 0) return;
    // Only the key column is read, so a double-click on a meaning relies on FollowKeyLists having
    // run first.
    ActOnKeyText(d.ListText(res::kKeyList, selected), mainWindow);
}

void PlaceBesideView(platform::Dialog& dialog) {
    if (!mainWindow) return;
    // Beside the picture's centre, so the scene its keys act on stays in view;
    // where the screen has no room for that, it keeps off the menu and toolbar.
    int top = 0, bottom = 0;
    if (Hooks().barInsets) Hooks().barInsets(false, top, bottom);
    // The centre is that of the lesson's view, not of the client area: with 800 by 660 pixels, a
    // top inset of 40 and a bottom inset of 20, it is x 400 and y 40 + 600 / 2 = 340.
    dialog.PlaceBeside(mainWindow->ClientWidth() / 2,
                       top + (mainWindow->ClientHeight() - top - bottom) / 2);
    dialog.KeepClear(0, 0,
                     std::max(platform::ui::MenuBarLength(res::kMainMenu),
                              platform::ui::ToolbarButtonsLength(res::kMainToolbar)),
                     top);
}

void ShowHelpDialog() {
    platform::KillTimer(mainWindow, kLessonTimerId);
    if (!platform::DialogAlive(helpDialog))
        helpDialog = platform::CreateModeless(res::kHelpDialog, HelpProc, mainWindow);
    if (helpDialog) {
        // Placed and filled while still hidden if it was closed or new. Filling happens at each
        // call, because the lesson may have changed since the last one.
        PlaceBesideView(*helpDialog);
        FillHelpDialog(*helpDialog);
        helpDialog->SetVisible(true);
        helpDialog->RequestFocus();
    } else {
        ShowMessage("CreateHelpDialog returned NULL", "Warning!", MessageIcon::Information);
    }
    // This also sets animationRunning, so a stopped lesson plays again once the help has been
    // opened.
    StartLessonTimer();  // whatever the play state
}

void CloseHelpDialog() {
    if (platform::DialogAlive(helpDialog)) platform::DestroyModeless(helpDialog);
    // Cleared even when the dialog was already gone, so no stale pointer stays behind.
    helpDialog = nullptr;
}

Dialog* HelpDialog() {
    // A dialog that is merely hidden is still returned; a caller that needs it on screen must
    // check that separately.
    return platform::DialogAlive(helpDialog) ? helpDialog : nullptr;
}

// --- readme ---------------------------------------------------------------------------------

bool ReadReadmeText(const std::string& lessonId, std::string& text, std::string& error) {
    // Every readme but the flight's (a display name with a capital X) has the header.
    bool withHeader = LessonDisplayName(lessonId.c_str()).find('X') == std::string::npos;
    // The shell:: qualifier matters: without it this function would call itself.
    return shell::ReadReadmeText(lessonId, withHeader, text, error);
}

void ShowReadmeDialog(platform::Window* owner, const std::string& lessonId) {
    // Set before the modal run, since ReadmeProc reads it while handling Init and has no parameter
    // for it.
    readmeLessonId = lessonId;
    if (platform::RunModal(res::kReadmeDialog, ReadmeProc, owner) == platform::kModalFailed)
        ShowMessage("Dialog Info About failed!", "Error", MessageIcon::Information);
}

}  // namespace host
