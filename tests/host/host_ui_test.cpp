// The host's catalogue, last-lesson file, selection dialog, help dialog,
// readme text, commands and program launching, without a display: dialogs
// are driven as a user would drive them.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/dialogs.h"
#include "host/host.h"
#include "host/last_lesson.h"
#include "host/lesson_names.h"
#include "host/registry_tables.h"
#include "host/separate_lessons.h"
#include "host/shared_state.h"
#include "host/ui.h"
#include "platform/files/files.h"
#include "platform/files/process.h"
#include "platform/ui/dialog.h"
#include "resources/host_resources.h"
#include "tests/support/host_fixture.h"
#include "tests/support/temp_tree.h"

namespace {

namespace fs = std::filesystem;
namespace res = resources;
using platform::Dialog;
using platform::NavKey;

// The file is read in binary mode, so the tests compare exact bytes, line breaks included. A file
// that cannot be opened gives an empty string, just as an empty file does, so where the difference
// matters a test needs its own existence check.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One launch request as the host made it: the program and the directory it is to run in, kept
// apart so that a test can check each.
struct Started {
    std::string path, directory;
};
// It stands at namespace level because RecordStart is a free function with no fixture to write to.
// SetUp empties it, since its contents would otherwise carry over from one test to the next.
std::vector<Started> started;
// Takes the place of the real program starter: it notes the request, runs nothing, and returns
// true so that the host goes on as after a successful start.
bool RecordStart(const std::string& path, const std::string& directory) {
    started.push_back({path, directory});
    return true;
}

// Fixture shared by the tests here. The host keeps its state in namespace variables that outlive a
// test, so whatever a test may change is put back to a known value before or after it.
class HostUiTest : public testing_support::HeadlessHostTest {
  protected:
    void SetUp() override {
        // The base fixture goes first, so the host's user interface is installed on top of a
        // prepared headless host.
        HeadlessHostTest::SetUp();
        host::InstallHostUi();
        // Both bars start visible and the names start in English. The toggle tests depend on this:
        // the first toolbar command has to hide the bar, not show it.
        host::toolbarVisible = host::statusBarVisible = 1;
        host::russianNamesShown = 0;
        started.clear();
        platform::SetProgramStarter(RecordStart);
    }
    void TearDown() override {
        // Several drivers are lambdas holding references to locals of the test body. Those locals
        // are gone by now, so the driver is dropped before anything else can call it.
        platform::SetModalDriver(nullptr);
        platform::SetProgramStarter(nullptr);
        // A help dialog left open or merely hidden by a test is closed here, before the base
        // fixture takes down the rest.
        host::CloseHelpDialog();
        host::russianNamesShown = 0;
        HeadlessHostTest::TearDown();
    }
    // The five lessons' help files in tree/HelpText; the tree becomes the start directory.
    void MakeLessonTree() {
        // Each row holds the English and the Russian name of one lesson. Row n becomes list index
        // n in the dialogs, so "04. Rotation" is index 3; the selection tests count on these
        // positions.
        const char* names[][2] = {{"01. Empty Scene", "01. Пустая сцена"},
                                  {"02. Triangle and Square", "02. Треугольник и квадрат"},
                                  {"03. Colour", "03. Цвет"},
                                  {"04. Rotation", "04. Вращение"},
                                  {"05. Solid Shapes", "05. Объёмные фигуры"}};
        // The first two characters of the English name make the file name: "03. Colour" gives
        // HelpText/03_GLhelp.txt. The file then holds the English name, the Russian name and one
        // key line, in that order.
        for (auto& n : names)
            tree.Write(std::string("HelpText/") + std::string(n[0], 2) + "_GLhelp.txt",
                       std::string(n[0]) + "\n" + n[1] + "\nUp Arrow  :Tilt up\n");
        // The directory is changed before the catalogue is built because HelpText is looked for
        // from the current directory.
        platform::ChangeDirectory(tree.Path());
        host::startDirectory = tree.Path();
        host::BuildLessonCatalogue();
    }
    TempTree tree{"vistrel_ui"};
};

// --- catalogue and last-lesson file --------------------------------------------------

TEST_F(HostUiTest, CatalogueTakesTheFirstHundredFilesInNameOrder) {
    // The files are made in falling order, so a catalogue that simply kept the order of creation
    // would fail. There are 120 of them, 20 more than the catalogue takes.
    for (int i = 119; i >= 0; --i) {
        char name[32], line[64];
        std::snprintf(name, sizeof name, "HelpText/%03d_GLhelp.txt", i);
        std::snprintf(line, sizeof line, "%03d. Title\n%03d. Название\n", i, i);
        tree.Write(name, line);
    }
    platform::ChangeDirectory(tree.Path());
    host::BuildLessonCatalogue();
    // This one is fatal, because front(), back() and index 42 below are undefined on a list that
    // is too short.
    ASSERT_EQ(host::lessonCount, 100);
    EXPECT_EQ(host::englishNames.front(), "000. Title");
    // With 000 to 119 on disk and a limit of 100, the last name kept is 099; 100 to 119 are left
    // out.
    EXPECT_EQ(host::englishNames.back(), "099. Title");
    EXPECT_EQ(host::russianNames[42], "042. Название");
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path()) << "the directory comes back";
    // Dropping the surplus files is not treated as an error, so no message box appears.
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(HostUiTest, EmptyCatalogueSaysWhereItLookedAndNamesLessonsUnknown) {
    // The folder exists but holds no help file, which is a different case from a missing folder.
    tree.Dir("HelpText");
    platform::ChangeDirectory(tree.Path());
    host::BuildLessonCatalogue();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].caption, "List Lessons Failed:\n");
    EXPECT_EQ(messages.entries[0].text, tree.Path("HelpText"));
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path());
    // The fallback name is the id joined directly to the text, with no full stop or space. Reading
    // it back from the last-lesson file therefore needs a rule of its own, tested further down.
    EXPECT_EQ(host::LessonDisplayName("43"), "43Unknown Lesson");
    EXPECT_EQ(host::CurrentLessonIndex(), -1);
}

TEST_F(HostUiTest, RussianNameInLastLessonFileGivesBackItsId) {
    MakeLessonTree();
    host::russianNamesShown = 1;
    std::strcpy(host::currentLessonId, "03");
    // The title is what gets written, and it follows the language flag, so the flag has to be set
    // before the name is looked up.
    host::lessonTitle = host::LessonDisplayName("03");
    host::WriteLastLesson();
    EXPECT_EQ(ReadFile(tree.Path("LastNum.txt")), "03. Цвет") << "no line break after the name";
    // A different id is planted first. Without it the final check would pass even if reading the
    // file did nothing.
    std::strcpy(host::currentLessonId, "01");
    host::ReadLastLesson();
    EXPECT_STREQ(host::currentLessonId, "03");
}

TEST_F(HostUiTest, NameWithoutFullStopGivesItsFirstTwoCharacters) {
    // This is the fallback name LessonDisplayName gives for an id outside the catalogue. There is
    // no full stop to end the id, so the first two characters, "43", are taken, while the title
    // keeps the whole text.
    tree.Write("LastNum.txt", "43Unknown Lesson");
    host::startDirectory = tree.Path();
    host::ReadLastLesson();
    EXPECT_STREQ(host::currentLessonId, "43");
    EXPECT_EQ(host::lessonTitle, "43Unknown Lesson");
}

TEST_F(HostUiTest, LastLessonFileThatYieldsNoIdCountsAsMissing) {
    host::startDirectory = tree.Path();
    // Each case puts something unusable where the file should be; the label tells a failure in one
    // case from another.
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::string file = tree.Path("LastNum.txt");
    // The binary case passes its length explicitly because the data contains a zero byte, which
    // would end an ordinary C string after two characters.
    const Case cases[] = {
        {"empty", [&] { tree.Write("LastNum.txt", ""); }},
        {"binary", [&] { tree.Write("LastNum.txt", std::string("\x01\x02\0\x7f", 4)); }},
        {"a folder", [&] { fs::create_directory(file); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"endless", [&] { fs::create_symlink("/dev/zero", file); }},
    };
    for (const Case& c : cases) {
        // The previous case may have left a file, a folder, a FIFO or a link. remove_all copes
        // with each of them, and removes a link itself, not what it points to.
        fs::remove_all(file);
        c.make();
        // "01" acts as a marker: a read that yields no id must leave the current one as it was.
        std::strcpy(host::currentLessonId, "01");
        host::ReadLastLesson();  // returns at once: never blocks, never reads without end
        EXPECT_STREQ(host::currentLessonId, "01") << c.what;
    }
    // The last case leaves a link to an endless device under this name, so it is removed before
    // the fixture is taken down.
    fs::remove_all(file);
}

TEST_F(HostUiTest, AFailedWriteOfTheLastLessonKeepsTheOldFileAndSaysWhy) {
    MakeLessonTree();
    // The old content names another lesson than the one about to be written, so the test can tell
    // a kept file from a replaced one.
    tree.Write("LastNum.txt", "02. Triangle and Square");
    std::strcpy(host::currentLessonId, "03");
    host::lessonTitle = host::LessonDisplayName("03");
    // A full start folder: a file size limit of 0 fails the write as a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the host can handle.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit none = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
    // can raise the soft one again.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    host::WriteLastLesson();
    // The limit covers the whole process, including test output sent to a file, so it is lifted
    // before the first check that might print something.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(ReadFile(tree.Path("LastNum.txt")), "02. Triangle and Square");
    std::vector<std::string> left;
    // The folder is searched for names beginning with "LastNum", so a temporary file left beside
    // the real one under a longer name would show up too.
    for (const auto& entry : fs::directory_iterator(tree.Path()))
        if (entry.path().filename().string().rfind("LastNum", 0) == 0)
            left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"LastNum.txt"}) << "a partial file is left";
    ::testing::internal::CaptureStderr();
    // The same call now succeeds without a word on standard error, which shows that the earlier
    // failure left nothing behind that blocks a later write.
    host::WriteLastLesson();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile(tree.Path("LastNum.txt")), "03. Colour");
    // What cannot be written is said in one line (standard error is the test's
    // file here, so this case fails the write another way).
    fs::remove(tree.Path("LastNum.txt"));
    // A folder under the file's name makes the write fail for a reason that has nothing to do with
    // the size limit, so standard error still works and the message can be captured.
    fs::create_directory(tree.Path("LastNum.txt"));
    ::testing::internal::CaptureStderr();
    host::WriteLastLesson();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "could not write " + host::startDirectory + "/LastNum.txt: Is a directory\n");
    fs::remove(tree.Path("LastNum.txt"));
}

// --- the selection dialog -------------------------------------------------------------

TEST_F(HostUiTest, OkStaysDisabledOnTheCurrentLessonButDoubleClickAcceptsIt) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("02"));
    std::vector<bool> okStates;
    // The driver stands in for the user: it receives the dialog while ShowSelectLessonDialog is
    // running, and the call returns once the driver is done.
    platform::SetModalDriver([&](Dialog& d) {
        EXPECT_EQ(d.ListSelection(res::kLessonList), 1) << "the current lesson is preselected";
        okStates.push_back(d.IsEnabled(platform::kIdOk));
        // Index 3 is lesson 04, not the current one, so OK becomes available. Going back to index
        // 1 must disable it again; a dialog that only ever enabled the button would fail at the
        // third reading.
        d.UserSelect(res::kLessonList, 3);
        okStates.push_back(d.IsEnabled(platform::kIdOk));
        d.UserSelect(res::kLessonList, 1);
        okStates.push_back(d.IsEnabled(platform::kIdOk));
        d.Key(NavKey::Enter);  // the default button is disabled: nothing happens
        EXPECT_FALSE(d.Ended());
        // A double click goes round the disabled button and accepts the entry, even though it is
        // the lesson already running.
        d.DoubleClickEntry(res::kLessonList, 1);
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_EQ(okStates, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(host::chosenLesson, "02. Triangle and Square");
    EXPECT_STREQ(host::currentLessonId, "02");
    // Nothing wrote this file before the dialog, so its presence shows that a full switch took
    // place even though the lesson id did not change.
    EXPECT_EQ(ReadFile(tree.Path("LastNum.txt")), "02. Triangle and Square")
        << "switched to itself";
}

TEST_F(HostUiTest, ArrowKeysAndEnterSwitchToLessonThree) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("01"));
    platform::SetModalDriver([](Dialog& d) {
        // Lesson 01 is preselected at index 0. Two steps down lead to index 2, which is "03.
        // Colour", and Enter accepts it.
        d.Key(NavKey::Down);
        d.Key(NavKey::Down);
        d.Key(NavKey::Enter);
    });
    // A pressed key is a flag in keyState and Ctrl is a separate flag. Setting both and running
    // one frame pass imitates Ctrl + L without a real key event.
    host::keyState['L'] = 1;
    host::ctrlHeld = 1;
    host::ProcessFrameCommands();
    // Both flags are used up by the command, so the next pass would not take the same press for a
    // new one.
    EXPECT_EQ(host::keyState['L'], 0);
    EXPECT_EQ(host::ctrlHeld, 0);
    EXPECT_STREQ(host::currentLessonId, "03");
    EXPECT_EQ(host::mainWindow->Title(), "03. Colour");
    EXPECT_EQ(ReadFile(tree.Path("LastNum.txt")), "03. Colour");
}

TEST_F(HostUiTest, RadioButtonsRefillTheListInTheOtherLanguage) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("01"));
    platform::SetModalDriver([](Dialog& d) {
        EXPECT_TRUE(d.IsChecked(res::kEnglishRadio));
        d.Click(res::kRussianRadio);
        EXPECT_TRUE(d.IsChecked(res::kRussianRadio));
        EXPECT_FALSE(d.IsChecked(res::kEnglishRadio));
        EXPECT_EQ(d.ListText(res::kLessonList, 2), "03. Цвет");
        // Refilling the list must keep the selected lesson. The selection is an index, and both
        // languages list the lessons in the same order.
        EXPECT_EQ(d.ListSelection(res::kLessonList), 0);
        d.UserSelect(res::kLessonList, 4);
        d.Click(platform::kIdOk);
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_STREQ(host::currentLessonId, "05");
    // The language picked in the dialog also decides the name that is saved, so the file now holds
    // the Russian one.
    EXPECT_EQ(ReadFile(tree.Path("LastNum.txt")), "05. Объёмные фигуры");
}

TEST_F(HostUiTest, EscapeCancelsWithoutSwitching) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("01"));
    platform::SetModalDriver([](Dialog& d) {
        // The selection is moved first, so that Escape has a change to throw away.
        d.Key(NavKey::Down);
        d.Key(NavKey::Escape);
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_STREQ(host::currentLessonId, "01");
    // MakeLessonTree does not create this file, so its absence proves that cancelling wrote
    // nothing at all.
    EXPECT_FALSE(fs::exists(tree.Path("LastNum.txt")));
}

TEST_F(HostUiTest, WithoutADisplayTheDialogFailsWithItsMessage) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("01"));
    // No modal driver is installed in this test, so the dialog has no way to run and the host
    // reports the failure in a message box.
    host::ShowSelectLessonDialog(*host::mainWindow);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Dialog failed!");
    EXPECT_EQ(messages.entries[0].caption, "Error");
}

// --- starting lesson programs ----------------------------------------------------------

TEST_F(HostUiTest, ExternalLessonStartsFromTheDemoLessonsTree) {
    MakeLessonTree();
    tree.Write("HelpText/X5_GLhelp.txt", "X5. Boxing Figure\nX5. Боксёр\n");
    // A plain file lies next to the folder with the program, so the search has to pass over it and
    // go down into bin.
    tree.Write("DemoLessons/lessonX5/notes.txt", "not a program");
    tree.Write("DemoLessons/lessonX5/bin/korvex", "#!/bin/sh\n", true);
    // MakeLessonTree built the catalogue before the X5 help file existed, so it is emptied and
    // built once more to take in the sixth lesson.
    host::ClearLessonCatalogue();
    host::BuildLessonCatalogue();
    ASSERT_TRUE(StartLesson("01"));
    tree.Dir("work/deep");
    // The current directory is moved two levels down, away from the lessons tree, so the launch
    // cannot succeed just because it starts in the right place.
    platform::ChangeDirectory(tree.Path("work/deep"));
    platform::SetModalDriver([](Dialog& d) {
        // The letter X sorts after the digits, so X5 is the last entry and End selects it.
        d.Key(NavKey::End);
        d.Key(NavKey::Enter);
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    ASSERT_EQ(started.size(), 1u);
    // The program is given by its bare name, with its own folder as the working directory.
    EXPECT_EQ(started[0].path, "korvex");
    EXPECT_EQ(started[0].directory, tree.Path("DemoLessons/lessonX5/bin"));
    EXPECT_STREQ(host::currentLessonId, "01") << "the host keeps running its lesson";
    // The search changes the current directory on its way; after a successful launch the caller
    // must find it where it was.
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path("work/deep"));
}

TEST_F(HostUiTest, LaunchRulesOnATree) {
    tree.Dir("DemoLessons/lesson00");  // the lessons directory is known by its first entry
    // The five entries cover a plain executable, an ".exe" name, a file without the execute bit, a
    // folder without a program, and a folder whose only program lies below a HelpText folder. Just
    // the first two may start.
    tree.Write("DemoLessons/lesson43", "#!/bin/sh\n", true);
    tree.Write("DemoLessons/lesson44.exe", "#!/bin/sh\n", true);
    tree.Write("DemoLessons/lesson45", "plain text, no execute bit");
    tree.Write("DemoLessons/lesson46/readme.txt", "no program here");
    tree.Write("DemoLessons/lesson47/HelpText/inner/prog", "#!/bin/sh\n", true);
    host::startDirectory = tree.Path();
    struct Case {
        const char* id;
        int result;
        const char* program;  // started, or "" for none
        const char* message;  // shown, or "" for none
    };
    const Case cases[] = {
        {"43", 1, "lesson43", ""},
        {"44", 1, "lesson44.exe", ""},
        {"45", 0, "", "No Path Exist:\nlesson45"},
        {"46", 0, "", "No *.exe File Available in Path:\nlesson46"},
        {"47", 0, "", "No *.exe File Available in Path:\nlesson47"},
    };
    for (const Case& c : cases) {
        // Both records grow with each launch, and the checks below read entry 0, so they are
        // emptied to keep one case from seeing the result of another.
        started.clear();
        messages.entries.clear();
        // Each case begins in the lessons directory, whatever the previous launch did to the
        // current one.
        platform::ChangeDirectory(tree.Path("DemoLessons"));
        EXPECT_EQ(host::LaunchExternalLesson(c.id), c.result) << c.id;
        // An empty record is turned into an empty string, so one comparison covers both "this
        // program was started" and "nothing was started".
        EXPECT_EQ(started.empty() ? "" : started[0].path, std::string(c.program)) << c.id;
        EXPECT_EQ(messages.entries.empty() ? "" : messages.entries[0].text, std::string(c.message))
            << c.id;
    }
}

TEST_F(HostUiTest, AFailedLaunchPutsTheWorkingDirectoryBack) {
    // Data lies beside work, not inside it, so it can be reached only by climbing out of the start
    // directory.
    tree.Dir("Data");
    tree.Dir("work/sub");
    host::startDirectory = tree.Path("work");  // no lessons directory anywhere above
    platform::ChangeDirectory(tree.Path("work/sub"));
    EXPECT_EQ(host::LaunchExternalLesson("05"), 0);
    ASSERT_FALSE(messages.entries.empty());
    // The last message is the one checked, because the search may have reported something before
    // it.
    EXPECT_EQ(messages.entries.back().text, "Failed to Find Dir of Lessons\n");
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path("work/sub"));
    messages.entries.clear();
    // From work/sub the search climbs two levels to the tree's root, the first directory holding
    // Data, and leaves the current directory there. Had the failed launch left it elsewhere, this
    // climb would begin in the wrong place.
    host::FindDataDirectory();  // a later collision sound still finds Data
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path());
}

TEST_F(HostUiTest, NoDemoLessonsTreeIsNotAvailable) {
    MakeLessonTree();
    // Lesson 43 gets a help file, so it can be chosen in the dialog, but there is no DemoLessons
    // folder to start it from.
    tree.Write("HelpText/43_GLhelp.txt", "43. Elsewhere\n43. Где-то\n");
    host::ClearLessonCatalogue();
    host::BuildLessonCatalogue();
    ASSERT_TRUE(StartLesson("01"));
    platform::ChangeDirectory(tree.Path());
    platform::SetModalDriver([](Dialog& d) {
        // "43" sorts after "01" to "05", so End selects it.
        d.Key(NavKey::End);
        d.Key(NavKey::Enter);
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_TRUE(started.empty());
    ASSERT_FALSE(messages.entries.empty());
    EXPECT_EQ(messages.entries.back().text, "Lesson not Available at the Moment");
    EXPECT_EQ(messages.entries.back().caption, "Sorry:");
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path())
        << "the search does not leave us at the root";
}

TEST_F(HostUiTest, FindLessonsDirectoryWalksUp) {
    tree.Dir("DemoLessons/lesson43");
    tree.Dir("DemoLessons/a/b");
    // The search begins two levels below the directory that holds lesson43. On success it leaves
    // the current directory at the one it found, so a caller that wants the old directory must
    // save it beforehand.
    platform::ChangeDirectory(tree.Path("DemoLessons/a/b"));
    EXPECT_EQ(host::FindLessonsDirectory(), 1);
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path("DemoLessons"));
}

// --- help -----------------------------------------------------------------------------

TEST_F(HostUiTest, HelpTextSplitsAtTheFirstColon) {
    // The sample mixes the line forms a help file may have: two name lines, a blank line, a
    // Windows line ending, a missing key, a missing colon, a second colon and an unfinished last
    // line.
    const std::string text =
        "07. Name\n07. Имя\n"
        "A  :Meaning of A\n"
        "\n"
        "No colon here\r\n"
        "   :only a meaning\n"
        "Ctrl + X : Time: now\n"
        "Last line without a break";
    std::vector<host::HelpLine> lines = host::SplitHelpText(text);
    // Eight lines go in and five come out: the two names and the blank line are dropped.
    ASSERT_EQ(lines.size(), 5u);
    // The spaces before the colon are padding and are cut from the key.
    EXPECT_EQ(lines[0].key, "A");
    EXPECT_EQ(lines[0].meaning, "Meaning of A");
    // A line without a colon becomes a key with an empty meaning, and its carriage return is
    // removed.
    EXPECT_EQ(lines[1].key, "No colon here");
    EXPECT_EQ(lines[1].meaning, "");
    EXPECT_EQ(lines[2].key, "");
    EXPECT_EQ(lines[2].meaning, "only a meaning");
    EXPECT_EQ(lines[3].key, "Ctrl + X");
    // Only the first colon divides the line. What follows is kept as it stands, so the leading
    // space and the second colon are both part of the meaning.
    EXPECT_EQ(lines[3].meaning, " Time: now");
    EXPECT_EQ(lines[4].key, "Last line without a break") << "a last line keeps its place";
}

TEST_F(HostUiTest, HelpDialogListsHostKeysThenTheLessonsWithCtrlLSelected) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("03"));
    host::ShowHelpDialog();
    Dialog* help = host::HelpDialog();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(help->Caption(), "03. Colour");
    EXPECT_EQ(help->Text(res::kLessonTitleText), "03. Colour");
    // Five lines belong to the host and one comes from the lesson's help file, so the lesson's own
    // lines begin at index 5.
    ASSERT_EQ(help->ListCount(res::kKeyList), 6);
    // The host's own key texts keep their trailing spaces, unlike keys read from a help file.
    EXPECT_EQ(help->ListText(res::kKeyList, 0), "Ctrl + Enter  ");
    EXPECT_EQ(help->ListText(res::kMeaningList, 0), "Full Screen/Normal Screen");
    EXPECT_EQ(help->ListText(res::kKeyList, 5), "Up Arrow");
    EXPECT_EQ(help->ListText(res::kMeaningList, 5), "Tilt up");
    // Key and meaning are two separate lists that act as rows of one table, so both must have the
    // same index selected.
    EXPECT_EQ(help->ListSelection(res::kKeyList), 4);
    EXPECT_EQ(help->ListText(res::kKeyList, 4), "Ctrl + L         ");
    EXPECT_EQ(help->ListSelection(res::kMeaningList), 4);
    // Arrows move the focused list, the other list follows; Enter acts on the line.
    help->Key(NavKey::Down);
    // Down goes from index 4 to 5, the lesson's "Up Arrow" line. Enter then raises flag 38, the
    // one for that key, as though it had been pressed.
    EXPECT_EQ(help->ListSelection(res::kMeaningList), 5);
    help->Key(NavKey::Enter);
    EXPECT_EQ(host::keyState[38], 1);
    EXPECT_TRUE(help->Visible());
    // "Ok" acts on the line and the dialog stays.
    host::keyState[38] = 0;
    // The flag was cleared just above, so finding it set again can only be the work of this click.
    help->Click(platform::kIdOk);
    EXPECT_EQ(host::keyState[38], 1);
    EXPECT_TRUE(help->Visible());
    help->Key(NavKey::Escape);
    EXPECT_FALSE(help->Visible()) << "Esc hides it";
    // Hiding does not destroy the dialog: the same pointer is shown again here and closed in the
    // second way.
    help->SetVisible(true);
    help->Command(platform::kIdCancel);
    EXPECT_FALSE(help->Visible()) << "the close box hides it";
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path());
}

TEST_F(HostUiTest, HelpWithoutAFileShowsTheHostKeysOnly) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("04"));
    // The file is removed after the catalogue was built and the lesson started, so the lesson
    // keeps its name and only the help text is gone.
    fs::remove(tree.Path("HelpText/04_GLhelp.txt"));
    host::ShowHelpDialog();
    Dialog* help = host::HelpDialog();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->ListCount(res::kKeyList), 5);
    // With no lesson lines there is no preselected line either, unlike in the dialog that has a
    // help file.
    EXPECT_EQ(help->ListSelection(res::kKeyList), -1);
}

TEST_F(HostUiTest, KeyTextsActInTableOrder) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("01"));
    int dialogs = 0;
    // The driver counts the selection dialogs that open and cancels each one, so a case that opens
    // the dialog does not switch the lesson.
    platform::SetModalDriver([&](Dialog& d) {
        ++dialogs;
        d.Key(NavKey::Escape);
    });
    struct Case {
        const char* text;
        int key;  // -1: none
        bool ctrl;
        bool opensSelection;
    };
    // Texts are matched by the part they contain, and the order of the table decides. "Ctrl + Left
    // Arrow" contains "Ctrl + L", so it opens the selection dialog and does not set 37, while
    // plain "Left Arrow" does.
    const Case cases[] = {
        {"Ctrl + L", -1, false, true},
        {"Ctrl + Left Arrow", -1, false, true},
        {"Ctrl + P", 'P', true, false},
        {"Ctrl + Enter", 13, true, false},
        {"Alt + F4", 27, false, false},
        {"Page Up", 33, false, false},
        {"Page Down", 34, false, false},
        {"Up Arrow", 38, false, false},
        {"Shift + Down Arrow", 40, false, false},
        {"Right Arrow", 39, false, false},
        {"Left Arrow", 37, false, false},
        {"+", 107, false, false},
        {"Num -", 109, false, false},
        {"Space", 32, false, false},
        {"F2", 113, false, false},
        {"F3", 114, false, false},
        {"A", 'A', false, false},
        {"5", '5', false, false},
        {"F1", -1, false, false},
        {"Enter", 13, false, false},
        {"Tab", 9, false, false},
        {"Home", 36, false, false},
        {"End", 35, false, false},
        {"Numpad 8", 104, false, false},
        {"Numpad 0", 96, false, false},
        {"Numpad +", 107, false, false},
    };
    for (const Case& c : cases) {
        host::ClearKeyState();
        host::ctrlHeld = 0;
        dialogs = 0;
        host::ActOnKeyText(c.text, host::mainWindow);
        // Every flag is checked, not just the expected one, so a text that sets a second key by
        // accident is caught. For -1 no index matches and all of them must be 0.
        for (int k = 0; k < 256; ++k)
            EXPECT_EQ(host::keyState[k], k == c.key ? 1 : 0) << c.text << " key " << k;
        EXPECT_EQ(host::ctrlHeld, c.ctrl ? 1 : 0) << c.text;
        EXPECT_EQ(dialogs, c.opensSelection ? 1 : 0) << c.text;
    }
}

// --- readme -----------------------------------------------------------------------------

TEST_F(HostUiTest, ReadmeRules) {
    MakeLessonTree();
    tree.Write("HelpText/X4_GLhelp.txt", "X4. Sky Flight\nX4. Полёт\n");
    host::ClearLessonCatalogue();
    host::BuildLessonCatalogue();
    // The text contains doubled blank lines, mixed line endings, a one-letter line and a last line
    // without a break. Blank lines vanish and each remaining line ends in a carriage return and a
    // line feed, the last one included.
    tree.Write("HelpText/ReadMe/Readme_01.txt", "First paragraph.\n\n\nSecond.\r\n\r\nb\nlast");
    tree.Write("HelpText/ReadMe/Readme_X4.txt", "Flight.\n");
    // One line of 5000 characters is longer than the whole limit, so the cut has to fall inside
    // it.
    tree.Write("HelpText/ReadMe/Readme_02.txt", std::string(5000, 'x') + "\n");
    std::string text, error;
    ASSERT_TRUE(host::ReadReadmeText("01", text, error));
    EXPECT_EQ(text, host::ReadmeHeader() + "First paragraph.\r\nSecond.\r\nb\r\nlast\r\n");
    ASSERT_TRUE(host::ReadReadmeText("X4", text, error));
    EXPECT_EQ(text, "Flight.\r\n") << "no header for X4";
    ASSERT_TRUE(host::ReadReadmeText("02", text, error));
    // The limit of 4095 bytes covers the header as well, so the header takes its share and the
    // file's own text is cut sooner.
    EXPECT_EQ(text.size(), 4095u);
    EXPECT_EQ(text.substr(0, host::ReadmeHeader().size()), host::ReadmeHeader());
    EXPECT_EQ(platform::CurrentDirectory(), tree.Path());
    EXPECT_EQ(host::ReadmeHeader().find("Original ReadMe as follows:\r\n"), 80u);
}

TEST_F(HostUiTest, ReadmeCutNeverSplitsACharacter) {
    MakeLessonTree();
    std::string cyrillic;
    // The letter takes two bytes in UTF-8, so a cut at a fixed byte count could land in the middle
    // of one.
    for (int i = 0; i < 60; ++i) cyrillic += "Ж";  // 120 bytes a line
    std::string file;
    // Forty lines of 120 bytes make 4800 bytes before any line breaks, which is enough to pass the
    // limit of 4095.
    for (int i = 0; i < 40; ++i) file += cyrillic + "\n";
    tree.Write("HelpText/ReadMe/Readme_03.txt", file);
    std::string text, error;
    ASSERT_TRUE(host::ReadReadmeText("03", text, error));
    EXPECT_LE(text.size(), 4095u);
    EXPECT_EQ(platform::TruncateUtf8(text, text.size()), text);
    EXPECT_NE(static_cast<unsigned char>(text.back()) & 0xC0, 0x80u) << "ends on a whole character";
}

TEST_F(HostUiTest, ReadmeErrorsSayWhatIsMissing) {
    struct Case {
        // The cases build up the path one folder at a time, so each one gets past the check that
        // stopped the case before it. An empty string creates nothing.
        const char* make;  // directory to create
        const char* expected;
    };
    const Case cases[] = {
        {"", "HelpText Path not Found"},
        {"HelpText", "Readme Path not Found"},
        {"HelpText/ReadMe", "No File Exist:\nReadme_07.txt"},
    };
    for (const Case& c : cases) {
        // Each case has a tree of its own, so folders made for one case cannot be found by
        // another.
        TempTree t{"vistrel_ui"};
        if (*c.make) t.Dir(c.make);
        t.Dir("a/b/c");
        platform::ChangeDirectory(t.Path("a/b/c"));  // three levels below: out of reach
        // When there is a folder to find, the read starts at the tree's root; otherwise it stays
        // down in a/b/c.
        if (*c.make) platform::ChangeDirectory(t.Path());
        // The text starts out filled, so the check for an empty one proves that a failed read
        // clears it and does not leave an older readme in place.
        std::string text = "old", error;
        EXPECT_FALSE(host::ReadReadmeText("07", text, error));
        EXPECT_EQ(error, c.expected);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(platform::CurrentDirectory(), *c.make ? t.Path() : t.Path("a/b/c"));
    }
}

TEST_F(HostUiTest, ReadmeDialogShowsTitleCaptionAndText) {
    MakeLessonTree();
    tree.Write("HelpText/ReadMe/Readme_05.txt", "Shapes.\n");
    ASSERT_TRUE(StartLesson("05"));
    std::string caption, title, body;
    platform::SetModalDriver([&](Dialog& d) {
        // The texts are copied out while the dialog is open and compared after the command has
        // returned.
        caption = d.Caption();
        title = d.Text(res::kLessonTitleText);
        body = d.Text(res::kReadmeText);
        // The readme dialog offers nothing to cancel, so that button is hidden and Enter closes
        // the dialog with the OK result.
        EXPECT_FALSE(d.IsShown(platform::kIdCancel));
        d.Key(NavKey::Enter);
        EXPECT_EQ(d.Result(), platform::kIdOk);
    });
    host::RunCommand(*host::mainWindow, res::kCmdAbout);
    EXPECT_EQ(caption, "About Lesson No 05:");
    EXPECT_EQ(title, "05. Solid Shapes");
    EXPECT_EQ(body, host::ReadmeHeader() + "Shapes.\r\n");
    EXPECT_TRUE(messages.entries.empty());
}

// --- commands and bars ----------------------------------------------------------------------

TEST_F(HostUiTest, ToolbarLeftOffStaysOffAfterALessonSwitch) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("01"));
    EXPECT_TRUE(host::ToolbarShown());
    EXPECT_TRUE(host::StatusBarShown());
    host::RunCommand(*host::mainWindow, res::kCmdToolbar);
    EXPECT_FALSE(host::ToolbarShown());
    EXPECT_EQ(host::toolbarVisible, 0);
    // The switch must not bring back a bar the user has hidden. The status bar, still on, shows
    // that the two settings are kept apart.
    host::SwitchLesson("02. Triangle and Square");
    EXPECT_FALSE(host::ToolbarShown());
    EXPECT_TRUE(host::StatusBarShown());
    host::RunCommand(*host::mainWindow, res::kCmdStatusBar);
    // The toolbar command is a toggle, so its second use shows the bar again, while the status
    // bar's first use hides it.
    host::RunCommand(*host::mainWindow, res::kCmdToolbar);
    EXPECT_TRUE(host::ToolbarShown());
    EXPECT_FALSE(host::StatusBarShown());
    EXPECT_EQ(host::statusBarVisible, 0);
}

TEST_F(HostUiTest, CommandTable) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("03"));
    // The command does not pause anything itself: it raises the same flags as Ctrl + P, and the
    // next frame pass does the work.
    host::RunCommand(*host::mainWindow, res::kCmdPlayStop);
    EXPECT_EQ(host::ctrlHeld, 1);
    EXPECT_EQ(host::keyState['P'], 1);
    host::ProcessFrameCommands();
    EXPECT_EQ(host::animationRunning, 0) << "Play pauses at the next pass";
    host::RunCommand(*host::mainWindow, res::kCmdFullScreen);
    EXPECT_EQ(host::keyState[13], 1);
    EXPECT_EQ(host::ctrlHeld, 1);
    // The full screen request is thrown away unprocessed, so that it does not run later in this
    // test.
    host::ClearKeyState();
    host::ctrlHeld = 0;
    host::RunCommand(*host::mainWindow, res::kCmdRussian);
    EXPECT_EQ(host::mainWindow->Title(), "03. Цвет");
    // Help is opened between the two language commands to show that a dialog already open gets its
    // caption renewed as well.
    host::ShowHelpDialog();
    host::RunCommand(*host::mainWindow, res::kCmdEnglish);
    EXPECT_EQ(host::mainWindow->Title(), "03. Colour");
    EXPECT_EQ(host::HelpDialog()->Caption(), "03. Colour");
    host::RunCommand(*host::mainWindow, 12345);  // unknown: nothing
    host::RunCommand(*host::mainWindow, res::kCmdExit);
    EXPECT_EQ(host::keyState[27], 1);
}

TEST_F(HostUiTest, MenuChecksShowTheStateTheProgramIsIn) {
    MakeLessonTree();
    ASSERT_TRUE(StartLesson("03"));
    // One full play/stop step: the command raises the flags and the frame pass acts on them, so
    // the running state has changed when it returns.
    auto playStop = [] {
        host::RunCommand(*host::mainWindow, res::kCmdPlayStop);
        host::ProcessFrameCommands();
    };
    // Each of these starts the lesson timer again, whatever the play state.
    struct Restart {
        const char* what;
        std::function<void()> run;
    };
    const Restart restarts[] = {
        {"help", [] { host::ShowHelpDialog(); }},
        {"lesson switch", [] { host::SwitchLesson("02. Triangle and Square"); }},
        {"full screen",
         [] {
             host::RunCommand(*host::mainWindow, res::kCmdFullScreen);
             host::ProcessFrameCommands();
         }},
    };
    // In each round the lesson is paused, the action starts it again, and one more step must pause
    // it. If the stored state still said "paused" after the restart, that step would start the
    // lesson a second time.
    for (const Restart& restart : restarts) {
        playStop();
        ASSERT_EQ(host::animationRunning, 0) << restart.what;
        EXPECT_FALSE(host::CommandChecked(res::kCmdPlayStop)) << restart.what;
        restart.run();
        EXPECT_TRUE(host::CommandChecked(res::kCmdPlayStop)) << "playing after " << restart.what;
        playStop();
        EXPECT_EQ(host::animationRunning, 0) << "the next Play stops after " << restart.what;
        clock.Advance(100);
        PumpMessages();
        // The round ends with the lesson playing again, as the first step of the next round
        // expects.
        playStop();
    }

    // The language changes as soon as the radio button is clicked, and cancelling does not take it
    // back. Lesson 02 is current here because of the lesson switch in the loop above.
    platform::SetModalDriver([](Dialog& d) {
        d.Click(res::kRussianRadio);
        d.Click(platform::kIdCancel);
    });
    host::ShowSelectLessonDialog(*host::mainWindow);
    EXPECT_TRUE(host::CommandChecked(res::kCmdRussian));
    EXPECT_FALSE(host::CommandChecked(res::kCmdEnglish));
    EXPECT_EQ(host::mainWindow->Title(), "02. Треугольник и квадрат")
        << "the title is in the language the menu shows checked";
    host::RunCommand(*host::mainWindow, res::kCmdEnglish);
    EXPECT_TRUE(host::CommandChecked(res::kCmdEnglish));
    EXPECT_EQ(host::mainWindow->Title(), "02. Triangle and Square");
}

TEST_F(HostUiTest, HelpKeyLinePausesTheLessonLikeCtrlP) {
    MakeLessonTree();
    // The lesson's own file repeats a key the host already lists, so "Ctrl + P" appears twice in
    // the dialog: at index 2 for the host and at index 5 for the lesson.
    tree.Write("HelpText/03_GLhelp.txt", "03. Colour\n03. Цвет\nCtrl + P  :Pause\n");
    ASSERT_TRUE(StartLesson("03"));
    host::ShowHelpDialog();
    Dialog* help = host::HelpDialog();
    ASSERT_NE(help, nullptr);
    // The double click is made in the meaning list on purpose: the key belonging to that row must
    // be performed, and the key list must follow.
    help->DoubleClickEntry(res::kMeaningList, 2);  // the host's own "Ctrl + P" line
    EXPECT_EQ(help->ListSelection(res::kKeyList), 2);
    // The dialog has only raised the flags, so a frame pass is needed before the pause takes
    // effect.
    host::ProcessFrameCommands();
    EXPECT_EQ(host::animationRunning, 0);
}

}  // namespace

namespace {

// The keys a lesson reads, by its registry row.
std::set<int> HandledKeysOf(const std::string& id) {
    std::set<int> keys;
    // Both registries are searched, and a row without a key function adds nothing. An unknown id
    // gives an empty set, which leaves only the host's own keys acceptable for that lesson.
    for (auto rows : {host::VistrelLessons(), host::SkyrandLessons()})
        for (const host::LessonEntry& row : rows)
            if (id == row.id && row.handledKeys)
                for (int key : row.handledKeys()) keys.insert(key);
    return keys;
}

// Keys the host itself acts on in every lesson.
bool HostKey(int key, bool ctrl) {
    // Key 27 counts with or without Ctrl, but 13 and 'P' count only with it. A help line for plain
    // Enter or plain P is therefore accepted only if the lesson itself reads that key.
    return key == 27 || (ctrl && (key == 13 || key == 'P'));
}

// The help files shipped with the programs: one per lesson, both names, and
// key lines the help dialog can perform.
TEST_F(HostUiTest, EveryLessonHasAHelpFileWhoseKeysCanBePerformed) {
    // 43 and 47 are left out on purpose; the end of the test checks that they have no help file.
    const char* ids[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                         "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24",
                         "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35", "36",
                         "37", "38", "39", "40", "41", "42", "44", "45", "46", "48", "X4", "X5"};
    // Mouse lines are shown for reading: they name no key.
    const std::vector<std::string> mouseLines = {"Left Mouse Button", "Left Mouse Drag",
                                                 "Right Mouse Button"};
    std::string helpText = testing_support::StageDirectory() + "/HelpText/";
    for (const char* id : ids) {
        std::string text = ReadFile(helpText + id + "_GLhelp.txt");
        // A missing file also reads as empty, so this stops the test before the line splitting
        // below.
        ASSERT_FALSE(text.empty()) << id;
        std::string english = text.substr(0, text.find('\n'));
        std::string rest = text.substr(english.size() + 1);
        std::string russian = rest.substr(0, rest.find('\n'));
        // The first four characters must be the id, a full stop and a space, as in "07. ". The id
        // is later taken back from such a name by its full stop.
        EXPECT_EQ(english.substr(0, 4), std::string(id) + ". ") << english;
        EXPECT_EQ(russian.substr(0, 4), std::string(id) + ". ") << russian;
        // 0xD0 is the lead byte of many Cyrillic letters in UTF-8, so finding it shows that the
        // second line is not simply English again.
        EXPECT_NE(russian.find("\xD0"), std::string::npos) << "Cyrillic in " << russian;
        // The search starts at position 2 to skip the id itself, since "X4" and "X5" begin with
        // that letter.
        EXPECT_EQ(english.find('X', 2), std::string::npos) << "a capital X drops the readme header";
        EXPECT_TRUE(fs::exists(helpText + "ReadMe/Readme_" + id + ".txt")) << id;
        for (const host::HelpLine& line : host::SplitHelpText(text)) {
            EXPECT_FALSE(line.meaning.empty()) << id << " " << line.key;
            // The scene application performs its rows itself (its own tests).
            if (std::string(id) == "X5") continue;
            if (std::find(mouseLines.begin(), mouseLines.end(), line.key) != mouseLines.end())
                continue;
            // Performed as the help dialog does it: the flags it sets are keys the lesson reads.
            host::ClearKeyState();
            host::ctrlHeld = 0;
            // No window is passed, because only the flags and the result matter here.
            EXPECT_TRUE(host::ActOnKeyText(line.key, nullptr))
                << id << " has a key line the dialog cannot perform: " << line.key;
            const std::set<int> handled = HandledKeysOf(id);
            // The flags are counted as well as checked, so a line that sets nothing, or two keys
            // at once, fails even if each key is known.
            int set = 0;
            for (int key = 0; key < 256; ++key) {
                if (!host::keyState[key]) continue;
                ++set;
                EXPECT_TRUE(handled.count(key) || HostKey(key, host::ctrlHeld != 0))
                    << id << ": performing " << line.key << " sets key " << key
                    << ", which the lesson does not read";
            }
            // "Ctrl + L" asks for the selection dialog and raises no flag, so it must count 0;
            // each other performed line must count exactly 1.
            const bool opensDialog = line.key.find("Ctrl + L") != std::string::npos;
            EXPECT_EQ(set, opensDialog ? 0 : 1) << id << ": " << line.key;
        }
    }
    EXPECT_FALSE(fs::exists(helpText + "43_GLhelp.txt"));
    EXPECT_FALSE(fs::exists(helpText + "47_GLhelp.txt"));
}

}  // namespace
