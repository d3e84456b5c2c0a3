// Output files of a run: only a regular file or a new path opens, nothing
// blocks, and a write that did not reach the file is reported and leaves
// the path as it was.
#include "platform/files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/output_file_test_XXXXXX";
        root = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the test's folder, sorted.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string root;
};

TEST_F(OutputFileTest, NewAndExistingRegularFilesAreWrittenWhole) {
    std::string why;
    const std::string path = root + "/out.png";
    EXPECT_TRUE(platform::WriteOutputFile(path, "first, longer contents", why)) << why;
    EXPECT_TRUE(platform::WriteOutputFile(path, "second", why)) << why;
    EXPECT_EQ(Read(path), "second") << "an existing file is truncated";
    platform::OutputFile table;
    ASSERT_TRUE(table.Open(root + "/table.csv", why)) << why;
    std::fprintf(table.Stream(), "id,name\n05,Five\n");
    EXPECT_FALSE(fs::exists(root + "/table.csv")) << "in place before it is whole";
    EXPECT_TRUE(table.Commit(why)) << why;
    EXPECT_EQ(Read(root + "/table.csv"), "id,name\n05,Five\n");
    // Through a link the file is replaced and the link stays.
    fs::create_symlink(root + "/out.png", root + "/link.png");
    EXPECT_TRUE(platform::WriteOutputFile(root + "/link.png", "third", why)) << why;
    EXPECT_TRUE(fs::is_symlink(root + "/link.png"));
    EXPECT_EQ(Read(root + "/out.png"), "third");
    {  // given up on: the old contents stay
        platform::OutputFile dropped;
        ASSERT_TRUE(dropped.Open(root + "/out.png", why)) << why;
        std::fprintf(dropped.Stream(), "never");
    }
    EXPECT_EQ(Read(root + "/out.png"), "third");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.png", "out.png", "table.csv"}));
}

TEST_F(OutputFileTest, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
    const std::string fifo = root + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO with a reader too: the writer would otherwise fill it and wait.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {fifo, "not a regular file"},
        {"/dev/full", "not a regular file"},
        {"/dev/null", "not a regular file"},
        {root, "Is a directory"},
        {root + "/missing/out.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(platform::WriteOutputFile(c.path, "data", why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    ::close(reader);
}

// A file that may not grow (the limit a full disk also gives): the short
// write is seen with its reason, the old file stays and no partial one is left.
TEST_F(OutputFileTest, AWriteThatDidNotLandIsReportedAndLeavesNothing) {
    std::string why;
    ASSERT_TRUE(platform::WriteOutputFile(root + "/big", "old", why)) << why;
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string bigWhy, tableWhy;
    const bool written = platform::WriteOutputFile(root + "/big", std::string(100000, 'x'), bigWhy);
    platform::OutputFile table;
    bool opened = table.Open(root + "/big.csv", tableWhy), committed = false;
    if (opened) {
        for (int i = 0; i < 1000; ++i) std::fprintf(table.Stream(), "a row of the table, %d\n", i);
        committed = table.Commit(tableWhy);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(bigWhy, "File too large");
    ASSERT_TRUE(opened) << tableWhy;
    EXPECT_FALSE(committed);
    EXPECT_EQ(tableWhy, "File too large");
    EXPECT_EQ(Read(root + "/big"), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"big"});
}

}  // namespace
