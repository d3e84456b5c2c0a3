// The shared pieces with each program's policy: the catalogue's limit and
// empty lines, the Data search before it, the token and prefix lookups, the
// help text's name lines, the launch rule's HelpText check and the option
// table behind both the parser and --help.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/process.h"
#include "platform/ui/message_box.h"
#include "shell/catalogue.h"
#include "shell/help_text.h"
#include "shell/launch.h"
#include "shell/options.h"
#include "shell/readme.h"
#include "shell/search.h"

namespace fs = std::filesystem;

namespace {

// Gives a test a temporary folder of its own and a recorder for the messages it provokes. The
// current directory and the message presenter belong to the whole process, so SetUp notes or
// replaces them and TearDown puts things back. Tests may therefore change directory and leave
// early through a failed ASSERT without upsetting the next one.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/shell_test_XXXXXX";
        // mkdtemp overwrites the six X in place, so the pattern must be a writable array and not a
        // literal. The name is copied into root before the array goes out of scope.
        root = mkdtemp(pattern);
        previous = platform::CurrentDirectory();
        platform::SetMessagePresenter(&messages);
    }
    void TearDown() override {
        // The presenter holds the address of a member of this fixture, so it is detached before
        // the fixture is destroyed.
        platform::SetMessagePresenter(nullptr);
        // A test may end with the current directory inside root. Leaving comes before the removal,
        // or the next test would start in a folder that no longer exists.
        platform::ChangeDirectory(previous);
        fs::remove_all(root);
    }
    // Makes a file under root with the folders leading to it. The path must be relative, since
    // joining an absolute one would discard root. Binary mode keeps line ends as given, and the
    // unnamed stream closes at the end of its statement, so the file is complete on return. An
    // empty text still makes a file.
    void Write(const std::string& relative, const std::string& text) {
        fs::path path = fs::path(root) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string root, previous;
    platform::MessageRecorder messages;
};

TEST_F(ShellTest, CataloguePoliciesDifferInLimitAndEmptyLines) {
    for (int i = 0; i < 120; ++i) {
        char name[32];
        // Three padded digits make the order by name the same as the order by number, so the
        // hundredth entry is the file numbered 099.
        std::snprintf(name, sizeof name, "HelpText/%03d_GLhelp.txt", i);
        // Every tenth file has no Russian line.
        Write(name, i % 10 ? "E" + std::to_string(i) + "\nR\n" : "E" + std::to_string(i) + "\n");
    }
    ASSERT_TRUE(platform::ChangeDirectory(root));

    shell::Catalogue host;
    // The limit cuts 120 files down to 100. Both lists keep the same length because a file without
    // a second line fills the gap with its first: file 0 holds just E0, so E0 appears in both.
    ASSERT_TRUE(shell::BuildCatalogue({.maxEntries = 100}, host));
    ASSERT_EQ(host.english.size(), 100u);
    ASSERT_EQ(host.russian.size(), 100u);
    EXPECT_EQ(host.russian[0], "E0");  // the missing line repeats the first
    EXPECT_EQ(host.english[99], "E99");

    shell::Catalogue scene;
    // Here a limit of 0 means no limit. The numbers 0, 10, ... 110 make 12 files without a second
    // line, and these add nothing to the Russian list: 120 - 12 = 108. Under this policy an index
    // into one list need not match the other.
    ASSERT_TRUE(shell::BuildCatalogue({.maxEntries = 0, .emptyLinesAddNothing = true}, scene));
    EXPECT_EQ(scene.english.size(), 120u);
    EXPECT_EQ(scene.russian.size(), 108u);
    // Building reads from HelpText but ends in the directory it began in. The comparison uses the
    // canonical path because the temporary folder may be reached through a link.
    EXPECT_EQ(platform::CurrentDirectory(), fs::canonical(root).string());
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(ShellTest, CatalogueFindsDataFirstAndReturnsWhereItStarted) {
    Write("HelpText/X5_GLhelp.txt", "X5. Boxing\nX5. Boks\n");
    fs::create_directories(fs::path(root) / "Data");
    fs::create_directories(fs::path(root) / "deep/er/est");
    // Made canonical so that it can be compared as text with CurrentDirectory after the search has
    // moved away and come back.
    std::string start = (fs::canonical(root) / "deep/er/est").string();
    ASSERT_TRUE(platform::ChangeDirectory(start));

    shell::Catalogue plain;
    EXPECT_FALSE(shell::BuildCatalogue({}, plain));  // HelpText is three up: not found
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].caption, "List Lessons Failed:\n");

    shell::Catalogue scene;
    // The Data search climbs from deep/er/est to root, where HelpText stands beside Data, so the
    // same start directory that failed above now yields the one entry.
    ASSERT_TRUE(shell::BuildCatalogue({.findDataFirst = true}, scene));
    ASSERT_EQ(scene.english.size(), 1u);
    // Passing true selects the names from the second line of the files: Boks, not Boxing.
    EXPECT_EQ(scene.Names(true)[0], "X5. Boks");
    EXPECT_EQ(platform::CurrentDirectory(), start);
}

TEST(CatalogueLookups, TokenAndPrefixRules) {
    const std::vector<std::string> names = {"01. Triangle", "05_Solids", "X5", "X4-Flight", ""};
    // Leading separators are skipped and the token ends at the next one, so the two dots do not
    // produce an empty token. A text of separators alone has no token.
    EXPECT_EQ(shell::FirstToken("..07. Lighting"), "07");
    EXPECT_EQ(shell::FirstToken(" :_-"), "");
    EXPECT_EQ(shell::FindByToken(names, "05"), 1);
    EXPECT_EQ(shell::FindByToken(names, "X5"), 2);
    EXPECT_EQ(shell::FindByToken(names, "X4"), 3);
    EXPECT_EQ(shell::FindByToken(names, "0"), -1);  // tokens compare whole
    // An empty token finds nothing, although the last name in the table is empty too and would
    // otherwise match at index 4.
    EXPECT_EQ(shell::FindByToken(names, ""), -1);
    // Both 01. Triangle and 05_Solids begin with 0; the first in the list wins. The token lookup
    // above refuses the same text.
    EXPECT_EQ(shell::FindByPrefix(names, "0"), 0);
    EXPECT_EQ(shell::FindByPrefix(names, "X4-"), 3);
    EXPECT_EQ(shell::NameWithoutId("07. Lighting and Filters"), "Lighting and Filters");
    // Without a separator there is no number to strip, so the name stays whole. With one, what
    // follows is returned even when it is empty.
    EXPECT_EQ(shell::NameWithoutId("43"), "43");
    EXPECT_EQ(shell::NameWithoutId("43. "), "");
}

TEST(HelpText, NameLinesByPolicy) {
    // A blank first line: the host still takes two lines as names, the scene
    // application the first two that hold something.
    const std::string text = "\r\n07. Name\r\n07. Imya\r\nA  :Meaning\r\nL:last";
    // The text has five lines. Taking the blank one and 07. Name as the two names leaves three, so
    // the second real name shows up as a key.
    std::vector<shell::HelpLine> host = shell::SplitHelpText(text);
    ASSERT_EQ(host.size(), 3u);
    EXPECT_EQ(host[0].key, "07. Imya");
    // Skipping the blank line first makes both 07 lines names and leaves two entries. The last
    // line counts although no line end follows it.
    std::vector<shell::HelpLine> scene =
        shell::SplitHelpText(text, {.namesAreFirstNonEmptyLines = true});
    ASSERT_EQ(scene.size(), 2u);
    // The file has two spaces between the key and its colon; they are padding and not part of the
    // key.
    EXPECT_EQ(scene[0].key, "A");
    EXPECT_EQ(scene[0].meaning, "Meaning");

    // The flag decides whether the keys keep their trailing padding; the comparison is exact, so
    // the two spaces matter.
    EXPECT_EQ(shell::HostKeyLines(false)[0].key, "Ctrl + Enter  ");
    EXPECT_EQ(shell::HostKeyLines(true)[0].key, "Ctrl + Enter");
    EXPECT_EQ(shell::HostKeyLines(true)[4].key, "Ctrl + L");
    EXPECT_EQ(shell::HostKeyLines(true)[4].meaning, "Select Lesson");
}

TEST_F(ShellTest, HelpFileReadRefusesWhatIsNotAFile) {
    Write("h.txt", "a\nb\nK:k\n");
    ASSERT_TRUE(platform::ChangeDirectory(root));
    std::string text;
    EXPECT_TRUE(shell::ReadHelpFile("h.txt", text));
    EXPECT_EQ(text, "a\nb\nK:k\n");
    EXPECT_FALSE(shell::ReadHelpFile(".", text));
    EXPECT_FALSE(shell::ReadHelpFile("missing.txt", text));
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The reader has
    // to find out that it is no regular file without such a wait, or this test would hang.
    ASSERT_EQ(mkfifo((fs::path(root) / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(shell::ReadHelpFile("fifo", text));  // and does not block
}

TEST_F(ShellTest, ReadmeWithAndWithoutHeader) {
    Write("HelpText/ReadMe/Readme_07.txt", "one\n\ntwo\n");
    ASSERT_TRUE(platform::ChangeDirectory(root));
    std::string text, error;
    // The blank line between the two is dropped and the line ends become CR LF; the flag adds the
    // header in front and changes nothing else.
    ASSERT_TRUE(shell::ReadReadmeText("07", true, text, error));
    EXPECT_EQ(text, shell::ReadmeHeader() + "one\r\ntwo\r\n");
    ASSERT_TRUE(shell::ReadReadmeText("07", false, text, error));
    EXPECT_EQ(text, "one\r\ntwo\r\n");
    // The error names the bare file, not its folder. The directory check that follows covers this
    // failure as well as the two successes.
    EXPECT_FALSE(shell::ReadReadmeText("08", true, text, error));
    EXPECT_EQ(error, "No File Exist:\nReadme_08.txt");
    EXPECT_EQ(platform::CurrentDirectory(), fs::canonical(root).string());
}

TEST_F(ShellTest, LaunchRefusesInsideHelpTextOnlyByPolicy) {
    // A "program" that only records that it ran.
    std::string marker = root + "/ran";
    // The script leaves a file behind as proof that it ran. It needs the execute permission set
    // below to be a program that can be started.
    Write("HelpText/lesson43/run", "#!/bin/sh\ntouch '" + marker + "'\n");
    fs::permissions(fs::path(root) / "HelpText/lesson43/run", fs::perms::owner_all);
    ASSERT_TRUE(platform::ChangeDirectory(root + "/HelpText"));
    EXPECT_EQ(shell::LaunchFirstProgramIn("lesson43",
                                          {.startDirectory = root, .refuseInsideHelpText = true}),
              0);
    // The directory is set again so that the second call starts from the same place whatever the
    // first one did; the policy flag is then the one difference between them.
    ASSERT_TRUE(platform::ChangeDirectory(root + "/HelpText"));
    EXPECT_EQ(shell::LaunchFirstProgramIn("lesson43",
                                          {.startDirectory = root, .refuseInsideHelpText = false}),
              1);
    // A result of 1 says that the program was started, not that it has finished, so the test polls
    // for the marker and goes on as soon as it appears.
    for (int i = 0; i < 500 && !fs::exists(marker); ++i)
        usleep(20000);  // up to 10 s on a busy machine
    EXPECT_TRUE(fs::exists(marker));
}

TEST_F(ShellTest, LaunchWalkEndsInLinkLoopsAndTooDeepTrees) {
    const shell::LaunchPolicy policy{.startDirectory = root, .refuseInsideHelpText = false};
    fs::create_directories(fs::path(root) / "loops/lessonX5/inner");
    // Both links lead back to lessonX5: self directly, and up from inside inner. A walk that
    // followed them without a limit could go on through self/self/self. The tree holds no file at
    // all, so the right answer is 0.
    fs::create_directory_symlink(".", fs::path(root) / "loops/lessonX5/self");
    fs::create_directory_symlink("..", fs::path(root) / "loops/lessonX5/inner/up");
    ASSERT_TRUE(platform::ChangeDirectory(root + "/loops"));
    EXPECT_EQ(shell::LaunchFirstProgramIn("lessonX5", policy), 0);
    EXPECT_EQ(platform::CurrentDirectory(), fs::canonical(root + "/loops").string());
    fs::path deep = fs::path(root) / "deep/lesson47";
    for (int i = 0; i < 60; ++i) deep /= "d";
    fs::create_directories(deep);
    // Write puts root in front again, so root and its slash are cut off first. The file is made
    // executable, so a result of 0 shows that the walk gave up before 60 levels and not that it
    // found nothing to run.
    Write((deep / "program").string().substr(root.size() + 1), "#!/bin/sh\n");
    fs::permissions(deep / "program", fs::perms::owner_all);
    ASSERT_TRUE(platform::ChangeDirectory(root + "/deep"));
    EXPECT_EQ(shell::LaunchFirstProgramIn("lesson47", policy), 0) << "deeper than any real tree";
}

TEST_F(ShellTest, AProgramThatCannotStartIsSaid) {
    // The file has the execute permission, so the search accepts it, but the system cannot run its
    // contents. That failure must come back as 0 with one message.
    Write("DemoLessons/lesson43/not_a_program", "no interpreter line, no machine code");
    fs::permissions(fs::path(root) / "DemoLessons/lesson43/not_a_program", fs::perms::owner_all);
    ASSERT_TRUE(platform::ChangeDirectory(root + "/DemoLessons"));
    EXPECT_EQ(shell::LaunchExternalLesson("43", {.startDirectory = root}), 0);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("cannot be started"), std::string::npos)
        << messages.entries[0].text;
}

// A program standing in a tree of its own, started from a folder with none:
// each search finds the program's tree, and the start folder stays where the
// caller keeps its own files.
TEST_F(ShellTest, SearchesFallBackToTheProgramsFolder) {
    Write("tree/Data/x.bmp", "");
    Write("tree/HelpText/05_GLhelp.txt", "05. Five\n05. Pyat\n");
    Write("tree/DemoLessons/lessonX4/skyrand", "");
    Write("elsewhere/readme", "");
    const std::string tree = fs::canonical(root + "/tree").string();
    const std::string elsewhere = fs::canonical(root + "/elsewhere").string();
    // One search, and the directory it should leave the process in when it succeeds from the
    // program's folder.
    struct Case {
        const char* name;
        std::function<bool()> search;
        std::string found;
    };
    const Case cases[] = {
        {"Data", shell::FindDataDirectory, tree},
        {"HelpText", shell::FindHelpTextDirectory, tree + "/HelpText"},
        // Already inside the tree: the rule stops there.
        {"DemoLessons", shell::FindDemoLessonsDirectory, tree + "/DemoLessons/lessonX4"},
    };
    // Each search runs twice from elsewhere: once without the tree as the program's folder, then
    // with it. A successful search changes the current directory, so it is set again before the
    // second run.
    for (const Case& c : cases) {
        platform::SetProgramDirectory("");
        ASSERT_TRUE(platform::ChangeDirectory(elsewhere));
        // rfind with position 0 asks whether the path begins with root, and 0 means it does. A hit
        // in the first run must lie outside the test's folder, since nothing there should be
        // reachable yet.
        if (c.search()) {
            // The test program's own folder may lie in a tree: only a miss shows the rule.
            EXPECT_NE(platform::CurrentDirectory().rfind(root, 0), 0u) << c.name;
        } else {
            EXPECT_EQ(platform::CurrentDirectory(), elsewhere) << c.name << ": moved on a miss";
        }
        // The program's folder lies two levels below the tree's top, so the Data and HelpText
        // searches have to climb from it to succeed.
        platform::SetProgramDirectory(tree + "/DemoLessons/lessonX4");
        ASSERT_TRUE(platform::ChangeDirectory(elsewhere));
        EXPECT_TRUE(c.search()) << c.name;
        EXPECT_EQ(platform::CurrentDirectory(), c.found) << c.name;
    }
    // Found from the start directory first, when it has its own.
    Write("other/Data/y.bmp", "");
    // The program's folder still points into tree, which has a Data folder as well. Ending in
    // other proves that the start directory is tried first.
    ASSERT_TRUE(platform::ChangeDirectory(root + "/other"));
    EXPECT_TRUE(shell::FindDataDirectory());
    EXPECT_EQ(platform::CurrentDirectory(), fs::canonical(root + "/other").string());
    // Neither: one message, and the directory as it was.
    platform::SetProgramDirectory(elsewhere);
    ASSERT_TRUE(platform::ChangeDirectory(elsewhere));
    // Misses in the loop above may have left messages; clearing them makes the count of one belong
    // to this search.
    messages.entries.clear();
    // What lies above the temporary folder is not the test's to decide, so the message and the
    // unmoved directory are checked just when the search misses.
    if (!shell::FindDataDirectory()) {
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].text, "No 'Data' Dir Exist\n");
        EXPECT_EQ(platform::CurrentDirectory(), elsewhere);
    }
    // The program's folder is process-wide and TearDown does not reset it, so a test that sets it
    // clears it at the end.
    platform::SetProgramDirectory("");
}

// Skyrand inside the lesson tree, started from a folder whose walk up stops
// at a "lessons" folder that holds no lesson programs: the launch rule is
// tried again from the program's folder, and only a miss there too is said.
TEST_F(ShellTest, LaunchFallsBackToTheProgramsFolder) {
    std::string marker = root + "/ran";
    // The script writes its own working directory to the marker, which shows both that it ran and
    // where.
    Write("stage/DemoLessons/lessonX5/korvex", "#!/bin/sh\npwd >'" + marker + "'\n");
    fs::permissions(fs::path(root) / "stage/DemoLessons/lessonX5/korvex", fs::perms::owner_all);
    Write("stage/DemoLessons/lessonX4/skyrand", "");
    Write("lessons/notes", "");  // what the walk up from the start directory meets first
    const std::string stage = fs::canonical(root + "/stage").string();
    const shell::LaunchPolicy policy{.startDirectory = stage};

    platform::SetProgramDirectory(stage);  // as if skyrand stood beside Data
    ASSERT_TRUE(platform::ChangeDirectory(stage));
    // The program's folder equals the start folder here, so the fallback can find nothing new: the
    // launch fails with a single message and the directory stays put.
    EXPECT_EQ(shell::LaunchExternalLesson("X5", policy), 0);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "No Path Exist:\nlessonX5");
    EXPECT_EQ(platform::CurrentDirectory(), stage);

    messages.entries.clear();
    // Climbing from lessonX4 now meets DemoLessons, where lessonX5 is a neighbour. The first miss
    // from the start directory must leave no message once this second try succeeds.
    platform::SetProgramDirectory(stage + "/DemoLessons/lessonX4");
    EXPECT_EQ(shell::LaunchExternalLesson("X5", policy), 1);
    EXPECT_TRUE(messages.entries.empty());
    for (int i = 0; i < 100 && !fs::exists(marker); ++i) usleep(20000);
    std::ifstream ran(marker);
    std::string where;
    std::getline(ran, where);
    // The program runs in its own lesson folder, not in the caller's directory, so it can open its
    // files by relative names.
    EXPECT_EQ(where, stage + "/DemoLessons/lessonX5");

    // A lesson the tree has no program for: the start directory's message.
    messages.entries.clear();
    ASSERT_TRUE(platform::ChangeDirectory(stage));
    EXPECT_EQ(shell::LaunchExternalLesson("43", policy), 0);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "No Path Exist:\nlesson43");
    platform::SetProgramDirectory("");
}

TEST(Messages, OneLineHasOneColonAfterTheCaption) {
    struct Case {
        const char* text;
        const char* caption;
        const char* line;
    };
    // Line breaks inside the text become spaces and one at the end disappears. A caption without a
    // colon gets one, while a caption that has one keeps it single. An empty text leaves the
    // caption with no space after it.
    const Case cases[] = {
        {"No 'Data' Dir Exist\n", "Error:", "Error: No 'Data' Dir Exist"},
        {"/some/dir", "List Lessons Failed:\n", "List Lessons Failed: /some/dir"},
        {"Initialization Failed.", "ERROR", "ERROR: Initialization Failed."},
        {"No Path Exist:\nlesson05", "Error:", "Error: No Path Exist: lesson05"},
        {"", "Sorry:", "Sorry:"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::OneLine(c.text, c.caption), c.line) << c.line;
}

TEST(Programs, AStartedProgramIsCollectedWhenItEnds) {
    ASSERT_TRUE(platform::StartProgram("/bin/true", "/"));
    for (int i = 0; i < 500; ++i) {  // up to 10 s on a busy machine
        usleep(20000);
        // WNOWAIT leaves an ended child to be collected by someone else and WNOHANG returns at
        // once while it still runs. ECHILD means that this process has no children left, so the
        // handler has done its work. P_ALL covers children started by other tests too.
        siginfo_t info{};
        // Looks without collecting: only the host's own handler may collect it.
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD) return;
    }
    ADD_FAILURE() << "the ended program is still waiting to be collected";
}

TEST(Options, OneTableForParserAndHelp) {
    int count = 0;
    bool flag = false;
    // A row's function receives the value, or no value for a switch, and returns nullptr to accept
    // it or the text of the problem. These two write to the locals above by reference.
    std::vector<shell::OptionRow> rows = {
        {"--count", "N", "how many",
         [&](const char* v) { return shell::ParseCount(v, 1, count) ? nullptr : "needs a count"; }},
        {"--flag", nullptr, "a switch",
         [&](const char*) -> const char* {
             flag = true;
             return nullptr;
         }},
    };
    const shell::ProgramText program{"prog", "Summary.", "1.2"};
    // Puts the program name first, as main would receive it. The list is taken by value, so the
    // insertion leaves the caller's alone, and rows is captured by reference, so a row added later
    // takes part in later calls.
    auto parse = [&](std::vector<const char*> args) {
        args.insert(args.begin(), "prog");
        return shell::ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()),
                                   program, rows);
    };
    EXPECT_EQ(parse({"--count", "7", "--flag"}), shell::ParseResult::Run);
    EXPECT_EQ(count, 7);
    EXPECT_TRUE(flag);
    struct Bad {
        std::vector<const char*> args;
    };
    // In turn: a value left out, one below the minimum of 1, one with a letter after the digits,
    // an unknown option, and a word without dashes.
    for (const Bad& bad : {Bad{{"--count"}}, Bad{{"--count", "0"}}, Bad{{"--count", "7x"}},
                           Bad{{"--nope"}}, Bad{{"count"}}})
        EXPECT_EQ(parse(bad.args), shell::ParseResult::ExitError) << bad.args[0];
    // This option works without a row in the table; it ends the program as a success and not as an
    // error.
    EXPECT_EQ(parse({"--version"}), shell::ParseResult::ExitOk);

    // An argument of two words takes two values, each given to the row in turn.
    std::vector<std::string> pair;
    // The two words in K FILE make the parser call this function twice, first with 3 and then with
    // out.png. The --flag after them is read as an option again.
    rows.push_back({"--pair", "K FILE", "two values", [&](const char* v) -> const char* {
                        if (v) pair.push_back(v);
                        return nullptr;
                    }});
    EXPECT_EQ(parse({"--pair", "3", "out.png", "--flag"}), shell::ParseResult::Run);
    EXPECT_EQ(pair, (std::vector<std::string>{"3", "out.png"}));
    EXPECT_EQ(parse({"--pair", "3"}), shell::ParseResult::ExitError) << "the second is missing";
    // The help check below expects the original two rows. The longer --pair K FILE would also
    // widen the first column and shift the texts it compares.
    rows.pop_back();

    // A count beyond the largest is said to be too large, not to be missing.
    struct CountCase {
        const char* text;
        const char* problem;  // nullptr: accepted
    };
    // The largest count is 100000000, and one more is refused. The longer numbers check that
    // overflow is noticed: 14 digits exceed a 32-bit int, and 23 digits exceed a 64-bit integer as
    // well. Both must be called too large instead of wrapping round to a value that looks valid.
    for (const CountCase& c :
         {CountCase{"100000000", nullptr}, CountCase{"100000001", "large"},
          CountCase{"99999999999999", "large"}, CountCase{"99999999999999999999999", "large"},
          CountCase{"0", "needs"}, CountCase{"-5", "needs"}, CountCase{"12ab", "needs"},
          CountCase{"", "needs"}}) {
        int value = 0;
        const char* problem = shell::CountProblem(c.text, 1, value, "needs a count");
        if (!c.problem)
            EXPECT_EQ(problem, nullptr) << c.text;
        else
            EXPECT_NE(problem ? std::string(problem).find(c.problem) : std::string::npos,
                      std::string::npos)
                << c.text;
    }

    char* buffer = nullptr;
    size_t size = 0;
    // open_memstream grows a buffer as text is written. The pointer and size are dependable after
    // the stream is flushed or closed, hence the fclose before the copy, and the buffer is the
    // caller's to free.
    std::FILE* out = open_memstream(&buffer, &size);
    shell::PrintOptionHelp(out, program, rows);
    std::fclose(out);
    std::string help(buffer, size);
    std::free(buffer);
    EXPECT_NE(help.find("Usage: prog [options]\nSummary.\n"), std::string::npos);
    // The texts line up behind the longest left side: --count N and --version have 9 characters
    // and two spaces follow, so --flag, with 6, gets five. The last two lines come without rows of
    // their own.
    for (const char* line : {"  --count N  how many\n", "  --flag     a switch\n",
                             "  --help     show this text\n", "  --version  show the version\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
}

// --help and the manual page come from the same rows: options, keys and
// files, with roff's special characters escaped in the page.
TEST(Options, HelpAndManualPageShowTheSameRows) {
    // The texts hold what roff would misread: hyphens here, a dot at the start of a line, and a
    // backslash in the file list below.
    std::vector<shell::OptionRow> rows = {
        {"--count", "N", "how many (at-most 5)", [](const char*) { return nullptr; }},
        {"--flag", nullptr, ".starts with a dot", [](const char*) { return nullptr; }},
    };
    const shell::TextRow keys[] = {{"Ctrl+Q", "quit"}, {"Page Up", "page up"}};
    const shell::TextRow files[] = {{"Last.txt", "the back\\slash file"}};
    const shell::ProgramText program{"prog", "Does things. More text.\n", "1.2", keys, files};
    // Runs either writer on a memory stream and returns what it wrote. Closing comes before the
    // copy, as the buffer is not final until then.
    auto print = [&](auto writer) {
        char* buffer = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        writer(out);
        std::fclose(out);
        std::string text(buffer, size);
        std::free(buffer);
        return text;
    };
    const std::string help =
        print([&](std::FILE* out) { shell::PrintOptionHelp(out, program, rows); });
    // Each section sets its own column width: Page Up sets it for the keys and Last.txt for the
    // files. Plain help shows the backslash unescaped.
    for (const char* line : {"\nKeys:\n  Ctrl+Q   quit\n  Page Up  page up\n",
                             "\nFiles:\n  Last.txt  the back\\slash file\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;

    const char* related[] = {"other"};
    const std::string page =
        print([&](std::FILE* out) { shell::PrintManPage(out, program, rows, related); });
    // The NAME line takes the first sentence of the summary, in lower case and without its full
    // stop. Hyphens become \- and a backslash becomes \e. The text that starts with a dot gets \&
    // in front, since roff would otherwise take the line for a request and drop it.
    for (const char* line :
         {".TH PROG 1 \"\" \"prog 1.2\" \"User Commands\"\n", ".SH NAME\nprog \\- does things\n",
          ".TP\n.BI \"\\-\\-count \" N\nhow many (at\\-most 5)\n",
          ".TP\n.B \\-\\-flag\n\\&.starts with a dot\n", ".TP\n.B \\-\\-help\nshow this text\n",
          ".SH KEYS\n.TP\n.B Ctrl+Q\nquit\n",
          ".SH FILES\n.TP\n.B Last.txt\nthe back\\eslash file\n", ".SH SEE ALSO\n.BR other (1)\n"})
        EXPECT_NE(page.find(line), std::string::npos) << line << " in\n" << page;
}

}  // namespace
