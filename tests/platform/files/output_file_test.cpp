// Output files of a run: only a regular file or a new path opens, nothing
// blocks, and a write that did not reach the file is reported.
#include "platform/files/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class OutputFile : public ::testing::Test {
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
    std::string root;
};

TEST_F(OutputFile, NewAndExistingRegularFilesAreWrittenWhole) {
    std::string why;
    const std::string path = root + "/out.png";
    EXPECT_TRUE(platform::WriteOutputFile(path, "first, longer contents", why)) << why;
    EXPECT_TRUE(platform::WriteOutputFile(path, "second", why)) << why;
    EXPECT_EQ(Read(path), "second") << "an existing file is truncated";
    std::FILE* f = platform::OpenOutputFile(root + "/table.csv", why);
    ASSERT_NE(f, nullptr) << why;
    std::fprintf(f, "id,name\n05,Five\n");
    EXPECT_TRUE(platform::CloseOutputFile(f, why)) << why;
    EXPECT_EQ(Read(root + "/table.csv"), "id,name\n05,Five\n");
}

TEST_F(OutputFile, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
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
// write is seen, by the writes or by the close.
TEST_F(OutputFile, AWriteThatDidNotLandIsReported) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    bool written = platform::WriteOutputFile(root + "/big", std::string(100000, 'x'), why);
    std::FILE* f = platform::OpenOutputFile(root + "/big.csv", why);
    bool closed = false;
    if (f) {
        for (int i = 0; i < 1000; ++i) std::fprintf(f, "a row of the table, %d\n", i);
        closed = platform::CloseOutputFile(f, why);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(why.empty());
}

}  // namespace
