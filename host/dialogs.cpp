#include "host/dialogs.h"

#include <cstdio>
#include <cstring>

#include "host/catalogue.h"
#include "host/host.h"
#include "host/launch.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "resources/host_resources.h"

namespace host {

using platform::Dialog;
using platform::DialogEvent;
using platform::MessageIcon;
using platform::ShowMessage;
namespace res = resources;

std::string chosenLesson;

namespace {

Dialog* helpDialog = nullptr;
std::string readmeLessonId;

std::string FirstTwo(const std::string& text) {
    return text.substr(0, std::min<size_t>(2, text.size()));
}

// --- lesson selection ----------------------------------------------------------------

void FillLessonList(Dialog& d) {
    d.ListReset(res::kLessonList);
    const std::vector<std::string>& names = russianNamesShown ? russianNames : englishNames;
    // Each entry carries its catalogue index, so the sorted list and the
    // catalogue order never disagree.
    for (int i = 0; i < lessonCount; ++i)
        d.ListAdd(res::kLessonList, names[static_cast<size_t>(i)], i);
    int current = CurrentLessonIndex();
    if (current != -1)
        for (int p = 0; p < d.ListCount(res::kLessonList); ++p)
            if (d.ListData(res::kLessonList, p) == current) d.ListSelect(res::kLessonList, p);
    d.Enable(platform::kIdOk, false);
}

void AcceptSelection(Dialog& d) {
    int selected = d.ListSelection(res::kLessonList);
    if (selected < 0) return;
    chosenLesson = platform::TruncateUtf8(d.ListText(res::kLessonList, selected), 255);
    d.End(platform::kIdOk);
}

// --- help ---------------------------------------------------------------------------------

constexpr const char* kHostKeyLines[] = {
    "Ctrl + Enter  :Full Screen/Normal Screen",
    "Alt + F4       :Exit",
    "Ctrl + P         :Play/Stop",
    "F1               :This Help",
    "Ctrl + L         :Select Lesson",
};

void SelectBoth(Dialog& d, int position) {
    d.ListSelect(res::kKeyList, position);
    d.ListSelect(res::kMeaningList, position);
}

int HelpProc(Dialog& d, DialogEvent event, int id, int notification) {
    if (event == DialogEvent::Init) return 1;
    switch (id) {
        case platform::kIdOk:
            ActOnHelpLine(d);
            break;
        case platform::kIdCancel:
            d.SetVisible(false);
            break;
        case res::kKeyList:
        case res::kMeaningList: {
            int other = id == res::kKeyList ? res::kMeaningList : res::kKeyList;
            d.ListSelect(other, d.ListSelection(id));
            if (notification == platform::kDoubleClick) ActOnHelpLine(d);
            break;
        }
        case res::kAboutButton:
            ShowReadmeDialog(mainWindow, currentLessonId);
            break;
        default:
            break;
    }
    return 1;
}

// --- readme -----------------------------------------------------------------------------

constexpr size_t kReadmeBufferSize = 4096;  // terminating zero included
constexpr size_t kReadmeLineChars = 127;

// Two lines of credit, 80 characters with their line ends.
constexpr char kCredit[] =
    "Vistrel: small OpenGL scenes to watch, steer and learn from.\r\n"
    "Made anew by us.\r\n";
static_assert(sizeof kCredit - 1 == 80, "the credit lines take 80 characters");

int ReadmeProc(Dialog& d, DialogEvent event, int id, int) {
    if (event == DialogEvent::Init) {
        char caption[64];
        std::snprintf(caption, sizeof caption, "About Lesson No %s:", readmeLessonId.c_str());
        d.SetCaption(caption);
        d.SetText(res::kLessonTitleText, LessonDisplayName(readmeLessonId.c_str()));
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
    keyState['L'] = 0;
    ctrlHeld = 0;
    int result = platform::RunModal(res::kSelectLessonDialog, SelectLessonProc, &owner);
    if (result == platform::kModalFailed) {
        ShowMessage("Dialog failed!", "Error", MessageIcon::Information);
        return;
    }
    if (result != platform::kIdOk) return;
    std::string newId = FirstTwo(chosenLesson);
    if (!hostMode) {
        if (LaunchExternalLesson(newId)) keyState[platform::vk::Escape] = 1;
        return;
    }
    if (!IsSeparateProgram(newId)) {
        SwitchLesson(chosenLesson);
        return;
    }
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

std::vector<HelpLine> SplitHelpText(const std::string& fileText) {
    std::vector<HelpLine> lines;
    size_t start = 0;
    int lineNumber = 0;
    while (start < fileText.size()) {
        size_t end = fileText.find('\n', start);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (++lineNumber <= 2) continue;  // the display names
        line = platform::TruncateUtf8(line, 255);
        if (line.empty()) continue;
        HelpLine entry;
        size_t colon = line.find(':');
        entry.key = line.substr(0, colon);
        while (!entry.key.empty() && entry.key.back() == ' ') entry.key.pop_back();
        if (colon != std::string::npos) entry.meaning = line.substr(colon + 1);
        lines.push_back(std::move(entry));
    }
    return lines;
}

void FillHelpDialog(Dialog& d) {
    d.SetCaption(lessonTitle);
    d.SetText(res::kLessonTitleText, lessonTitle);
    if (!d.HasControl(res::kKeyList) || !d.HasControl(res::kMeaningList)) return;
    std::string fileName = std::string(currentLessonId) + "_GLhelp.txt";
    std::string remembered = platform::CurrentDirectory();
    FindHelpTextDirectory();
    d.ListReset(res::kKeyList);
    d.ListReset(res::kMeaningList);
    for (const char* line : kHostKeyLines) {
        const char* colon = std::strchr(line, ':');
        d.ListAdd(res::kKeyList, std::string(line, colon));
        d.ListAdd(res::kMeaningList, colon + 1);
    }
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) {
        platform::ChangeDirectory(remembered);
        return;
    }
    std::string text;
    char buffer[4096];
    size_t n;
    // Help files are small; a runaway file is cut rather than read whole.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() < (1u << 20))
        text.append(buffer, n);
    std::fclose(f);
    for (const HelpLine& line : SplitHelpText(text)) {
        d.ListAdd(res::kKeyList, line.key);
        d.ListAdd(res::kMeaningList, line.meaning);
    }
    SelectBoth(d, 4);
    platform::ChangeDirectory(remembered);
}

bool ActOnKeyText(const std::string& text, platform::Window* owner) {
    struct Row {
        const char* contained;
        int key;    // keyState entry
        bool ctrl;  // also ctrlHeld
    };
    // In this order: the first text contained wins.
    static const Row kRows[] = {
        {"Ctrl + P", 'P', true},   {"Ctrl + Enter", 13, true}, {"Alt + F4", 27, false},
        {"Page Up", 33, false},    {"Page Down", 34, false},   {"Up Arrow", 38, false},
        {"Down Arrow", 40, false}, {"Right Arrow", 39, false}, {"Left Arrow", 37, false},
        {"+", 107, false},         {"-", 109, false},          {"Space", 32, false},
        {"F2", 113, false},        {"F3", 114, false},
    };
    if (text.find("Ctrl + L") != std::string::npos) {
        if (owner) ShowSelectLessonDialog(*owner);
        return true;
    }
    for (const Row& row : kRows)
        if (text.find(row.contained) != std::string::npos) {
            keyState[row.key] = 1;
            if (row.ctrl) ctrlHeld = 1;
            return true;
        }
    if (text.size() == 1) {
        keyState[static_cast<unsigned char>(text[0])] = 1;
        return true;
    }
    return false;
}

void ActOnHelpLine(Dialog& d) {
    int selected = d.ListSelection(res::kKeyList);
    if (selected < 0) return;
    ActOnKeyText(d.ListText(res::kKeyList, selected), mainWindow);
}

void ShowHelpDialog() {
    platform::KillTimer(mainWindow, kLessonTimerId);
    if (!platform::DialogAlive(helpDialog))
        helpDialog = platform::CreateModeless(res::kHelpDialog, HelpProc, mainWindow);
    if (helpDialog) {
        FillHelpDialog(*helpDialog);
        helpDialog->SetVisible(true);
        helpDialog->RequestFocus();
    } else {
        ShowMessage("CreateHelpDialog returned NULL", "Warning!", MessageIcon::Information);
    }
    if (!platform::SetTimer(mainWindow, kLessonTimerId, kLessonTimerPeriodMs))
        ShowMessage("Could not SetTimer()!", "Error", MessageIcon::Warning);
}

void CloseHelpDialog() {
    if (platform::DialogAlive(helpDialog)) platform::DestroyModeless(helpDialog);
    helpDialog = nullptr;
}

Dialog* HelpDialog() {
    return platform::DialogAlive(helpDialog) ? helpDialog : nullptr;
}

// --- readme ---------------------------------------------------------------------------------

const std::string& ReadmeHeader() {
    static const std::string header =
        std::string(kCredit) +
        "Original ReadMe as follows:\r\n-------------------------------\r\n"
        "Tavo's ReadMe:\r\n-------------------------------\r\n";
    return header;
}

bool ReadReadmeText(const std::string& lessonId, std::string& text, std::string& error) {
    text.clear();
    std::string fileName = "Readme_" + lessonId + ".txt";
    std::string remembered = platform::CurrentDirectory();
    std::string displayName = LessonDisplayName(lessonId.c_str());
    if (!FindHelpTextDirectory())
        error = "HelpText Path not Found";
    else if (!platform::ChangeDirectory("ReadMe"))
        error = "Readme Path not Found";
    else if (!FileExists(fileName))
        error = "No File Exist:\n" + fileName;
    std::FILE* f = error.empty() ? std::fopen(fileName.c_str(), "rb") : nullptr;
    if (!f) {
        if (error.empty()) error = "No File Exist:\n" + fileName;
        platform::ChangeDirectory(remembered);
        return false;
    }
    const size_t limit = kReadmeBufferSize - 1;
    if (displayName.find('X') == std::string::npos) text = ReadmeHeader();
    // Lines longer than the line buffer come in pieces, none lost.
    std::string line;
    auto flush = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        while (!line.empty()) {
            std::string piece = platform::TruncateUtf8(line, kReadmeLineChars);
            if (piece.empty()) piece = line.substr(0, 1);
            text += piece + "\r\n";
            line.erase(0, piece.size());
        }
    };
    int c;
    while (text.size() < limit && (c = std::fgetc(f)) != EOF) {
        if (c == '\n')
            flush();
        else
            line += static_cast<char>(c);
    }
    flush();
    std::fclose(f);
    text = platform::TruncateUtf8(text, limit);
    platform::ChangeDirectory(remembered);
    return true;
}

void ShowReadmeDialog(platform::Window* owner, const std::string& lessonId) {
    readmeLessonId = lessonId;
    if (platform::RunModal(res::kReadmeDialog, ReadmeProc, owner) == platform::kModalFailed)
        ShowMessage("Dialog Info About failed!", "Error", MessageIcon::Information);
}

}  // namespace host
