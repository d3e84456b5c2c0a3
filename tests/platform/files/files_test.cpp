// Directory searches, attributes, case-insensitive paths and text lines.
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives each test a small tree of its own with names in mixed case, and makes it the current
// directory, so the tests can use relative paths.
class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Leftovers under the same name are removed first, as a stray file would change the search
        // results.
        root = fs::temp_directory_path() / ("vistrel-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Data" / "Sub");
        Write(root / "Data" / "Crate.BMP", "x");
        Write(root / "b_GLhelp.txt", "");
        Write(root / "a_GLhelp.txt", "");
        Write(root / "C_GLHELP.TXT", "");
        Write(root / "notes.txt", "");
        fs::create_directories(root / ".hidden");
        // Saved before the change, so that TearDown can leave the folder before deleting it.
        cwd = platform::CurrentDirectory();
        ASSERT_TRUE(platform::ChangeDirectory(root.string()));
    }
    void TearDown() override {
        platform::ChangeDirectory(cwd);
        fs::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // when this returns. Binary mode keeps line breaks as given. The parent folder must exist.
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path root;
    std::string cwd;
};

TEST_F(Files, FindsMatchesInByteOrderIgnoringCase) {
    std::vector<std::string> names;
    for (const auto& e : platform::FindFiles("*_GLhelp.txt")) names.push_back(e.name);
    // Capital C (0x43) sorts before small a (0x61), so case counts for the order though not for
    // the match.
    EXPECT_EQ(names, (std::vector<std::string>{"C_GLHELP.TXT", "a_GLhelp.txt", "b_GLhelp.txt"}));
    EXPECT_EQ(platform::FindFiles("?_GLhelp.txt").size(), 3u);
    EXPECT_TRUE(platform::FindFiles("*.exe*").empty());
    auto all = platform::FindFiles("*.*");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().name, ".") << "the search's own entry comes first";
}

TEST_F(Files, AttributesTellDirectoriesFilesAndHiddenEntries) {
    auto data = platform::FindFiles("Data");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].attributes, platform::kAttributeDirectory);
    auto hidden = platform::FindFiles(".hidden");
    ASSERT_EQ(hidden.size(), 1u);
    // Attributes are compared whole, so a flag too many fails as well as one missing.
    EXPECT_EQ(hidden[0].attributes, platform::kAttributeDirectory | platform::kAttributeHidden);
    auto file = platform::FindFiles("Data/crate.bmp");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].attributes, platform::kAttributeNormal);
}

TEST_F(Files, PathsResolveWithoutRegardToCase) {
    // The result carries the spelling on disk, and a relative path stays relative.
    EXPECT_EQ(platform::ResolvePath("data/crate.bmp"), "Data/Crate.BMP");
    EXPECT_EQ(platform::ResolvePath("DATA/sub"), "Data/Sub");
    EXPECT_EQ(platform::ResolvePath("Data/missing.bmp"), "Data/missing.bmp")
        << "unresolvable: as given";
    EXPECT_EQ(platform::ResolvePath((root / "data" / "CRATE.bmp").string()),
              (root / "Data" / "Crate.BMP").string());
    EXPECT_EQ(platform::ResolvePath("Data/*.bmp"), "Data/*.bmp") << "no wildcard expansion";
    std::FILE* f = platform::OpenFile("DATA/CRATE.bmp", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

TEST_F(Files, RootAndDirectoryChanges) {
    EXPECT_TRUE(platform::IsRootDirectory("/"));
    EXPECT_FALSE(platform::IsRootDirectory("/tm"));
    EXPECT_FALSE(platform::ChangeDirectory("no-such-dir"));
    // The failed change just above must leave the current directory where SetUp put it.
    EXPECT_EQ(platform::CurrentDirectory(), root.string());
}

TEST_F(Files, TextLinesDropLineBreaksAndCutWholeCharacters) {
    // "Ж" is two bytes in UTF-8: a cut at 3 bytes of "aЖЖ" keeps "aЖ".
    Write(root / "t.txt", "one\r\ntwo\n\naЖЖ\nlast");
    std::FILE* f = std::fopen("t.txt", "rb");
    ASSERT_NE(f, nullptr);
    std::string line;
    std::vector<std::string> lines;
    while (platform::ReadTextLine(f, line, 4)) lines.push_back(line);
    std::fclose(f);
    // The limit of 4 counts bytes: "last" just fits, while the fourth byte of "aЖЖ" is half a
    // character, so the cut falls back to 3. The rest of that line is dropped, not returned as a
    // line of its own. An empty line counts, and so does a last line without a break.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "aЖ", "last"}));
    EXPECT_EQ(platform::TruncateUtf8("aЖ", 2), "a");
    EXPECT_EQ(platform::TruncateUtf8("abc", 10), "abc");
}

}  // namespace
