// The AVI reader on the lesson's clip and on small clips made here: counts
// and timing, frames that are the same however they are reached, scaling
// into the bitmap layout, and files that are cut short, forged or no AVI.
#include "platform/media/video.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/support/video_clips.h"
#include "tools/assetgen/writers.h"

namespace {

using namespace testing_support;
using platform::Video;
using platform::VideoOpenResult;

// Each test works in a folder named after the process id, so test processes running side by side
// do not share files. SetUp puts a fresh clip of 12 frames at 10 a second there, and TearDown
// removes the folder with whatever the test added.
class VideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("vistrel_video_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(WriteTestClip(Path("clip.avi"), kFrames, 10));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    static constexpr int kFrames = 12;
    std::filesystem::path dir_;
};

std::vector<uint8_t> Grab(Video& video, int index, int w, int h) {
    // The fill of 0xEE shows up bytes that GrabFrame leaves unwritten. A failed grab is returned
    // as an empty vector, which is how the tests tell failure from a picture.
    std::vector<uint8_t> bitmap(platform::VideoBitmapBytes(w, h), 0xEE);
    if (!video.GrabFrame(index, w, h, bitmap.data(), bitmap.size())) bitmap.clear();
    return bitmap;
}

// Blue-green-red at column x, row y from the bottom.
std::vector<uint8_t> Bgr(const std::vector<uint8_t>& bitmap, int w, int x, int y) {
    // The size of a bitmap one row high is the row stride with its padding. For a width of 30 that
    // is 92, so column 0 of row 19 starts at 92 * 19 = 1748. An empty bitmap from a failed Grab
    // must not be passed in.
    const size_t at = platform::VideoBitmapBytes(w, 1) * size_t(y) + size_t(x) * 3;
    return {bitmap[at], bitmap[at + 1], bitmap[at + 2]};
}

::testing::AssertionResult NearRgb(const std::vector<uint8_t>& bgr,
                                   const std::vector<uint8_t>& rgb) {
    // The bitmap holds blue first and the expected colour red first, so index i is compared with 2
    // - i. A difference of up to 24 per channel is accepted, since lossy compression and scaling
    // shift the colours a little.
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(bgr[2 - i]) - int(rgb[i])) > 24)
            return ::testing::AssertionFailure()
                   << "got RGB " << int(bgr[2]) << "," << int(bgr[1]) << "," << int(bgr[0])
                   << ", expected " << int(rgb[0]) << "," << int(rgb[1]) << "," << int(rgb[2]);
    return ::testing::AssertionSuccess();
}

TEST_F(VideoTest, TheLessonClipHasNinetyFramesOfSixtySixMilliseconds) {
    Video video;
    ASSERT_EQ(video.Open(StageDirectory() + "/data/face2.avi"), VideoOpenResult::Opened)
        << "the name resolves without regard to case";
    EXPECT_EQ(video.Width(), 320);
    EXPECT_EQ(video.Height(), 240);
    EXPECT_EQ(video.FrameCount(), 90);
    EXPECT_EQ(video.DurationMs(), 6000);
    // Integer division cuts 6000 / 90 = 66.67 down to 66 milliseconds.
    EXPECT_EQ(video.DurationMs() / video.FrameCount(), 66);
    const std::vector<uint8_t> first = Grab(video, 0, 256, 256), later = Grab(video, 45, 256, 256);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(later.empty());
    EXPECT_NE(first, later) << "the picture moves";
    EXPECT_TRUE(Grab(video, 89, 256, 256).size()) << "the last frame decodes";
}

TEST_F(VideoTest, FramesComeBottomRowFirstInTheColoursTheyWereMadeWith) {
    Video video;
    ASSERT_EQ(video.Open(Path("clip.avi")), VideoOpenResult::Opened);
    EXPECT_EQ(video.FrameCount(), kFrames);
    EXPECT_EQ(video.DurationMs(), 1200);
    EXPECT_EQ(video.Width(), kClipWidth);
    // Four frames in a row are compared with their own colours, so a picture that is off by one
    // frame is noticed where the colours differ.
    for (int k : {0, 1, 2, 3}) {
        SCOPED_TRACE(k);
        std::vector<uint8_t> bitmap = Grab(video, k, 256, 256);
        ASSERT_FALSE(bitmap.empty());
        // Rows count from the bottom, so row 200 of 256 lies in the upper half and row 40 in the
        // lower. Both are well away from the edge between the halves, where scaling may mix the
        // colours.
        EXPECT_TRUE(NearRgb(Bgr(bitmap, 256, 128, 200), ClipColour(k))) << "the top half";
        EXPECT_TRUE(NearRgb(Bgr(bitmap, 256, 128, 40), {20, 30, 120})) << "the bottom half";
    }
}

// 30 x 20 has rows of 90 bytes padded to 92; any size is a stretch of the whole frame.
TEST_F(VideoTest, FramesAreStretchedToTheSizeAskedWithPaddedRows) {
    Video video;
    ASSERT_EQ(video.Open(Path("clip.avi")), VideoOpenResult::Opened);
    EXPECT_EQ(platform::VideoBitmapBytes(30, 20), 92u * 20);
    std::vector<uint8_t> small = Grab(video, 2, 30, 20);
    ASSERT_EQ(small.size(), 92u * 20);
    for (int y = 0; y < 20; ++y) {
        // Grab filled the buffer with 0xEE, so a zero here means that GrabFrame wrote the padding
        // itself.
        EXPECT_EQ(small[92 * y + 90], 0);
        EXPECT_EQ(small[92 * y + 91], 0);
    }
    // Opposite corners, top left and then bottom right, show that the frame fills the bitmap with
    // no border and is not cropped.
    EXPECT_TRUE(NearRgb(Bgr(small, 30, 0, 19), ClipColour(2)));
    EXPECT_TRUE(NearRgb(Bgr(small, 30, 29, 0), {20, 30, 120}));
}

TEST_F(VideoTest, AFrameIsTheSameWhetherReachedInOrderBySeekingOrTwice) {
    Video inOrder;
    ASSERT_EQ(inOrder.Open(Path("clip.avi")), VideoOpenResult::Opened);
    std::vector<std::vector<uint8_t>> frames;
    // These frames are the reference for the jumping reader below, which has to give the same
    // bytes by another route.
    for (int k = 0; k < kFrames; ++k) frames.push_back(Grab(inOrder, k, 64, 64));
    EXPECT_EQ(inOrder.Stats().seeks, 1) << "one seek to the start, then decoding on";
    EXPECT_EQ(inOrder.Stats().framesDecoded, kFrames);
    EXPECT_EQ(Grab(inOrder, kFrames - 1, 64, 64), frames.back()) << "asked twice";
    EXPECT_EQ(inOrder.Stats().framesDecoded, kFrames) << "the second time from what is decoded";

    Video jumping;
    ASSERT_EQ(jumping.Open(Path("clip.avi")), VideoOpenResult::Opened);
    // The order mixes jumps ahead, steps back and a direct successor (4, then 5). The steps back
    // are 9 to 2, 11 to 0, 5 to 4 and 10 to 1; with the first seek they make five, which the check
    // after the loop asks for.
    for (int k : {9, 2, 11, 0, 5, 4, 5, 10, 1}) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(frames[k].empty());
        EXPECT_EQ(Grab(jumping, k, 64, 64), frames[k]);
    }
    EXPECT_GT(jumping.Stats().seeks, 4);
}

TEST_F(VideoTest, AskingOutsideTheVideoOrWithABadBitmapFails) {
    Video video;
    std::vector<uint8_t> bitmap(platform::VideoBitmapBytes(16, 16), 7);
    EXPECT_FALSE(video.GrabFrame(0, 16, 16, bitmap.data(), bitmap.size())) << "nothing open";
    ASSERT_EQ(video.Open(Path("clip.avi")), VideoOpenResult::Opened);
    // Each row breaks one argument and keeps the others valid: an index below or past the range, a
    // zero width, a negative height, and a buffer one byte short of the 768 that 16 x 16 needs.
    struct Case {
        int index, w, h;
        size_t bytes;
    } cases[] = {{-1, 16, 16, bitmap.size()},
                 {kFrames, 16, 16, bitmap.size()},
                 {0, 0, 16, bitmap.size()},
                 {0, 16, -3, bitmap.size()},
                 {0, 16, 16, bitmap.size() - 1}};
    for (const Case& c : cases)
        EXPECT_FALSE(video.GrabFrame(c.index, c.w, c.h, bitmap.data(), c.bytes));
    // The buffer was filled with 7, so a single byte written before a refusal would show.
    EXPECT_EQ(bitmap, std::vector<uint8_t>(bitmap.size(), 7)) << "the bitmap is left alone";
    video.Close();
    EXPECT_FALSE(video.IsOpen());
    EXPECT_EQ(video.FrameCount(), 0);
}

TEST_F(VideoTest, ACutOffClipOpensAndPlaysTheFramesItHolds) {
    std::vector<uint8_t> bytes = ReadBytes(Path("clip.avi"));
    const long movi = FindTag(bytes, "movi");
    ASSERT_GT(movi, 0);
    // Keeps the headers and half of what follows the movi tag. The index of an AVI file comes
    // after the frame data, so it is lost with the second half.
    bytes.resize(size_t(movi) +
                 (bytes.size() - size_t(movi)) / 2);  // the index at the end goes too
    ASSERT_TRUE(WriteBytes(Path("cut.avi"), bytes));
    Video video;
    ASSERT_EQ(video.Open(Path("cut.avi")), VideoOpenResult::Opened);
    EXPECT_EQ(video.FrameCount(), kFrames) << "as the header says, until decoding finds the end";
    EXPECT_TRUE(Grab(video, kFrames - 1, 32, 32).empty());
    EXPECT_LT(video.FrameCount(), kFrames) << "the count stops at the frame that was not there";
    // This read comes after the failed one, so it also shows that reaching the end of the data
    // does not leave the reader unusable.
    EXPECT_TRUE(NearRgb(Bgr(Grab(video, 0, 32, 32), 32, 16, 28), ClipColour(0)))
        << "back to the start without an index to seek by";
    // Played in order, the frames run out where the file does, and the count follows.
    int k = 1;
    while (k < video.FrameCount() && !Grab(video, k, 32, 32).empty()) ++k;
    EXPECT_EQ(video.FrameCount(), k);
    EXPECT_GT(k, 2);
    EXPECT_LT(k, kFrames - 2);
    // The frames still counted must be readable again from the start, so the lowered count
    // promises no frame that cannot be had.
    for (int j = 0; j < k; ++j) EXPECT_FALSE(Grab(video, j, 32, 32).empty()) << j;
}

// Every case opens with a failure result, quickly, and holds nothing.
TEST_F(VideoTest, MalformedFilesAreRefused) {
    const std::vector<uint8_t> clip = ReadBytes(Path("clip.avi"));
    ASSERT_FALSE(clip.empty());
    // Works on a copy of the good clip, so one field differs and a refusal can be put down to that
    // field.
    auto patched = [&](size_t field, uint32_t value) {
        std::vector<uint8_t> b = clip;
        EXPECT_TRUE(PatchStreamHeader(b, field, value));
        return b;
    };
    auto fourccEverywhere = [&](const char* from, const char* to) {
        std::vector<uint8_t> b = clip;
        // An AVI file names its codec in the stream header and again in the stream format.
        // Replacing one alone could leave the other to find a decoder, so the search goes on four
        // bytes past each match until FindTag returns a negative value.
        for (long at = FindTag(b, from); at >= 0; at = FindTag(b, from, size_t(at) + 4))
            std::copy(to, to + 4, b.begin() + at);
        return b;
    };
    assetgen::Picture picture(8, 8);
    std::vector<uint8_t> riffOnly(clip.begin(), clip.begin() + 12);
    std::vector<uint8_t> headerCut(clip.begin(), clip.begin() + 100);
    std::vector<uint8_t> garbage(4096);
    // A fixed formula gives the same noise on every run, so a failure can be repeated. The product
    // is taken before the shift: i = 1 gives 7919 >> 3 = 989, of which the low byte 221 is kept.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7919 >> 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        VideoOpenResult expected;
    } cases[] = {
        {"empty", {}, VideoOpenResult::NoStream},
        {"a bitmap", assetgen::EncodeBmp24(picture), VideoOpenResult::NoStream},
        {"noise", garbage, VideoOpenResult::NoStream},
        {"the RIFF header alone", riffOnly, VideoOpenResult::NoStream},
        {"cut inside the header", headerCut, VideoOpenResult::NoStream},
        {"zero frames", patched(kStrhLength, 0), VideoOpenResult::NoStream},
        {"a codec nothing decodes", fourccEverywhere("MJPG", "QQ9Z"), VideoOpenResult::NoDecoder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is overwritten for each case, and a new Video is made for each, so no
        // state is carried from one case to the next.
        ASSERT_TRUE(WriteBytes(Path("bad.avi"), c.bytes));
        Video video;
        EXPECT_EQ(video.Open(Path("bad.avi")), c.expected);
        EXPECT_FALSE(video.IsOpen());
        EXPECT_EQ(video.FrameCount(), 0);
    }
}

TEST_F(VideoTest, WhatIsNoRegularFileIsNotOpened) {
    Video video;
    EXPECT_EQ(video.Open(Path("missing.avi")), VideoOpenResult::NoStream);
    EXPECT_EQ(video.Open(dir_.string()), VideoOpenResult::NoStream) << "a directory";
    // A FIFO with no writer would hold up a plain open for reading, so a reader that did not check
    // the file type first could hang the test here.
    ASSERT_EQ(mkfifo(Path("pipe.avi").c_str(), 0600), 0);
    EXPECT_EQ(video.Open(Path("pipe.avi")), VideoOpenResult::NoStream)
        << "a FIFO, without blocking";
    // A good clip is opened first so that the failed open after it has something to close.
    ASSERT_EQ(video.Open(Path("clip.avi")), VideoOpenResult::Opened);
    EXPECT_EQ(video.Open(Path("missing.avi")), VideoOpenResult::NoStream);
    EXPECT_FALSE(video.IsOpen()) << "a failed open leaves the old video closed";
}

}  // namespace
