// The moving preview: frames read from the back buffer come out of the WebM
// file in order, upright and in their colours; outputs that cannot be written
// are refused or reported, never a blocked run or a file called finished.
#include "platform/media/preview.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"

namespace {

using Rgb = std::array<int, 3>;

// Every frame of a WebM file as RGB rows, top row first.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::vector<uint8_t>> frames;
    Rgb At(size_t frame, int x, int y) const {
        const uint8_t* p = &frames[frame][(size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

Decoded DecodeAll(const std::string& path) {
    Decoded out;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return out;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* context = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    if (context && avcodec_parameters_to_context(context, format->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(context, codec, nullptr) >= 0) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        SwsContext* toRgb = nullptr;
        auto take = [&] {
            while (avcodec_receive_frame(context, frame) >= 0) {
                out.width = frame->width;
                out.height = frame->height;
                toRgb = sws_getCachedContext(
                    toRgb, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                    frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
                std::vector<uint8_t> rgb(size_t(frame->width) * frame->height * 3);
                uint8_t* planes[1] = {rgb.data()};
                int strides[1] = {frame->width * 3};
                sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, planes, strides);
                out.frames.push_back(std::move(rgb));
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream) {
                avcodec_send_packet(context, packet);
                take();
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(context, nullptr);
        take();
        sws_freeContext(toRgb);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return out;
}

::testing::AssertionResult Near(Rgb got, Rgb want) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - want[i]) > 40)
            return ::testing::AssertionFailure()
                   << "got " << got[0] << "," << got[1] << "," << got[2] << ", expected " << want[0]
                   << "," << want[1] << "," << want[2];
    return ::testing::AssertionSuccess();
}

class PreviewTest : public testing_support::GlHostTest {
  protected:
    void SetUp() override {
        GlHostTest::SetUp();
        char pattern[] = "/tmp/vistrel_preview_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(StartLesson("01"));
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        GlHostTest::TearDown();
    }
    // A 128 x 96 picture at the lower left: the top half red, the bottom half
    // green for the first frames and blue for the rest.
    void Paint(bool late) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 48, 128, 48);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, 128, 48);
        glClearColor(0, late ? 0 : 1, late ? 1 : 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    std::string Path(const char* name) const { return dir_ + "/" + name; }
    // The names in the test's folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string dir_;
};

TEST_F(PreviewTest, FramesComeBackInOrderUprightAndScaled) {
    platform::PreviewWriter preview;
    std::string why;
    ASSERT_TRUE(preview.Open(Path("run.webm"), 40, 64, why)) << why;
    for (int n = 0; n < 12; ++n) {
        Paint(n >= 6);
        ASSERT_TRUE(preview.AddFrame(0, 0, 128, 96)) << "frame " << n;
    }
    ASSERT_TRUE(preview.Close(why)) << why;
    Decoded film = DecodeAll(Path("run.webm"));
    ASSERT_EQ(film.frames.size(), 12u);
    EXPECT_EQ(film.width, 64);
    EXPECT_EQ(film.height, 48);
    EXPECT_TRUE(Near(film.At(0, 32, 8), {255, 0, 0})) << "top of the first frame";
    EXPECT_TRUE(Near(film.At(0, 32, 40), {0, 255, 0})) << "bottom of the first frame";
    EXPECT_TRUE(Near(film.At(11, 32, 8), {255, 0, 0})) << "top of the last frame";
    EXPECT_TRUE(Near(film.At(11, 32, 40), {0, 0, 255})) << "bottom of the last frame";
}

TEST_F(PreviewTest, OutputsThatCannotBeWrittenFail) {
    std::string why;
    {  // a pipe is refused before anything could block on it
        ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
        platform::PreviewWriter preview;
        EXPECT_FALSE(preview.Open(Path("pipe"), 40, 64, why));
        EXPECT_FALSE(why.empty());
    }
    {  // a folder that does not exist
        platform::PreviewWriter preview;
        EXPECT_FALSE(preview.Open(Path("no/such/run.webm"), 40, 64, why));
        EXPECT_EQ(why, "No such file or directory");
    }
    {  // a film without a frame is no film, and leaves no file
        platform::PreviewWriter preview;
        ASSERT_TRUE(preview.Open(Path("empty.webm"), 40, 64, why));
        EXPECT_FALSE(preview.Close(why));
        EXPECT_EQ(why, "no frame was drawn");
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"pipe"});
}

// A disk that fills up part way (a file size limit gives the same failed
// writes): the old film is kept, no partial one is left, and the reason is said.
TEST_F(PreviewTest, AFilmThatCannotBeWrittenWholeLeavesTheOldOne) {
    std::string why;
    {
        platform::PreviewWriter preview;
        ASSERT_TRUE(preview.Open(Path("kept.webm"), 40, 64, why)) << why;
        Paint(false);
        ASSERT_TRUE(preview.AddFrame(0, 0, 128, 96));
        ASSERT_TRUE(preview.Close(why)) << why;
    }
    const auto before = std::filesystem::file_size(Path("kept.webm"));
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed = true;
    {
        platform::PreviewWriter preview;
        if (preview.Open(Path("kept.webm"), 40, 64, why)) {
            for (int n = 0; n < 12; ++n) {
                Paint(n % 2 == 0);
                preview.AddFrame(0, 0, 128, 96);
            }
            closed = preview.Close(why);
        }
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(closed);
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(std::filesystem::file_size(Path("kept.webm")), before);
    EXPECT_EQ(Entries(), std::vector<std::string>{"kept.webm"}) << "a partial film is left";
}

}  // namespace
