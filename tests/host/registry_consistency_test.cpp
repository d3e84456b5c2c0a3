// Every row of the lesson registry against the files a user reads: the help
// file and readme exist, IDs are unique, and every key line of the help file
// names a key the lesson acts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/dialogs.h"
#include "host/registry_tables.h"
#include "platform/input/keys.h"
#include "tests/support/host_fixture.h"

namespace {

namespace vk = platform::vk;

// Negative values keep the two buttons apart from the virtual keys and from 0, KeyOfText's answer
// for an unknown name, so buttons and keys can share one int set in CheckRows.
constexpr int kLeftMouse = -1, kRightMouse = -2;

// The key names the help files use, as virtual keys.
struct KeyName {
    const char* text;
    int key;
};
// KeyOfText compares whole texts, so the order of rows has no effect and two texts may share a
// key: "Numpad +" and "+" both give vk::Add.
constexpr KeyName kKeyNames[] = {
    {"Page Up", vk::Prior},
    {"Page Down", vk::Next},
    {"Up Arrow", vk::Up},
    {"Down Arrow", vk::Down},
    {"Right Arrow", vk::Right},
    {"Left Arrow", vk::Left},
    {"Space", vk::Space},
    {"Enter", vk::Return},
    {"Tab", vk::Tab},
    {"Esc", vk::Escape},
    {"Numpad +", vk::Add},
    {"Numpad -", vk::Subtract},
    {"+", vk::Add},
    {"-", vk::Subtract},
    {"Home", vk::Home},
    {"End", vk::End},
    {"Insert", vk::Insert},
    {"Delete", vk::Delete},
    {"Left Mouse Button", kLeftMouse},
    {"Right Mouse Button", kRightMouse},
    {"Left Mouse Drag", kLeftMouse},
};

// The casts to unsigned char are needed because isspace is undefined for negative char values. A
// text of blanks is emptied by the first loop, and substr(0) of it is an empty string.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
    return s.substr(start);
}

// The virtual key a help line's key text names, or 0 when it names none.
int KeyOfText(const std::string& raw) {
    const std::string text = Trim(raw);
    for (const KeyName& name : kKeyNames)
        if (text == name.text) return name.key;
    // Comes after the table, so "+" and "-" have already become the numpad keys and do not reach
    // vk::Key.
    if (text.size() == 1) return vk::Key(text[0]);
    // "F3" gives F1 + 3 - 1, that is F1 + 2.
    if (text.size() >= 2 && text[0] == 'F' && std::all_of(text.begin() + 1, text.end(), ::isdigit))
        return vk::F1 + std::stoi(text.substr(1)) - 1;
    // The prefix is seven characters, so the digit sits at index 7: "Numpad 8" gives Numpad0 + 8.
    if (text.rfind("Numpad ", 0) == 0 && text.size() == 8 && std::isdigit(text[7]))
        return vk::Numpad0 + (text[7] - '0');
    return 0;
}

// A file that cannot be opened gives an empty string, the same as an empty file; found tells the
// two apart.
std::string ReadFile(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = bool(in);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The set of IDs is local, so uniqueness holds within one table, not across both. A failed ASSERT
// returns from this function and leaves the later rows unchecked, while a failed EXPECT goes on.
void CheckRows(std::span<const host::LessonEntry> rows) {
    const std::string helpText = testing_support::StageDirectory() + "/HelpText/";
    std::set<std::string> ids;
    for (const host::LessonEntry& row : rows) {
        SCOPED_TRACE(std::string("lesson ") + row.id);
        ASSERT_EQ(std::char_traits<char>::length(row.id), 2u);
        EXPECT_TRUE(ids.insert(row.id).second) << "the ID appears twice";
        if (row.separateProgram) {
            // Its files come with the program when it is installed.
            EXPECT_EQ(row.init, nullptr) << "a separate program has no compiled-in operations";
            continue;
        }
        bool found = false;
        // The text is dropped because the readme needs only to exist; found is used again for the
        // help file below.
        ReadFile(helpText + "ReadMe/Readme_" + row.id + ".txt", found);
        EXPECT_TRUE(found) << "no readme";
        const std::string help = ReadFile(helpText + row.id + "_GLhelp.txt", found);
        ASSERT_TRUE(found) << "no help file";
        EXPECT_NE(row.init, nullptr);
        EXPECT_NE(row.draw, nullptr);
        std::set<int> handled;
        if (row.handledKeys)
            for (int key : row.handledKeys()) handled.insert(key);
        // Fails both ways: a keys operation with an empty list, or a list without the operation.
        // It must run before the mouse buttons join the set, or a lesson with a mouse but no keys
        // would fail.
        EXPECT_EQ(row.keys != nullptr, !handled.empty())
            << "a lesson with a keys operation lists the keys it acts on";
        // A lesson with a mouse operation reads the buttons' state as well.
        if (row.mouse) handled.insert({kLeftMouse, kRightMouse});
        for (const host::HelpLine& line : host::SplitHelpText(help)) {
            const int key = KeyOfText(line.key);
            EXPECT_NE(key, 0) << "key line names no key: " << line.key;
            if (key != 0) {
                EXPECT_TRUE(handled.count(key)) << "the lesson does not act on " << line.key;
            }
        }
    }
}

TEST(RegistryConsistency, EveryVistrelRowHasItsFilesAndHandlesItsHelpKeys) {
    CheckRows(host::VistrelLessons());
}

TEST(RegistryConsistency, SkyrandRowHasItsFilesAndHandlesItsHelpKeys) {
    CheckRows(host::SkyrandLessons());
}

TEST(RegistryConsistency, KeyTextsOfHelpLinesMapToKeys) {
    struct Case {
        const char* text;
        int key;
    };
    // The trailing blanks check the trimming, and "Wiggle" falls through every rule to 0.
    const Case cases[] = {{"L  ", 'L'},
                          {"Page Up  ", vk::Prior},
                          {"Numpad 8", vk::Numpad0 + 8},
                          {"F3", vk::F1 + 2},
                          {"+", vk::Add},
                          {"Left Mouse Button  ", kLeftMouse},
                          {"Left Mouse Drag", kLeftMouse},
                          {"Wiggle", 0}};
    for (const Case& c : cases) EXPECT_EQ(KeyOfText(c.text), c.key) << c.text;
}

}  // namespace

// A row that names a program of its own is never run as a compiled-in
// lesson: it is found as a separate program only.
TEST(RegistryConsistency, SeparateProgramRowsAreNotCompiledIn) {
    host::SetRegistry(host::VistrelLessons());
    struct Case {
        const char* id;
        bool separate;
    };
    for (const Case& c : {Case{"43", true}, Case{"47", true}, Case{"X5", true}, Case{"01", false},
                          Case{"X4", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(host::IsSeparateProgram(c.id), c.separate);
        EXPECT_EQ(host::FindLesson(c.id) == nullptr, c.separate);
    }
    EXPECT_EQ(host::FindLesson("99"), nullptr);
    EXPECT_FALSE(host::IsSeparateProgram("99"));
}
