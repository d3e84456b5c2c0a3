// Lesson 35's per-frame video work on its own clip: our decode and stretch
// to 256 x 256 (and with the texture upload, in a real context), against
// FFmpeg's own decode of the same frames without scaling. Frames are asked
// in order, as the lesson plays them.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/registry.h"
#include "host/registry_tables.h"
#include "host/shared_state.h"
#include "platform/media/video.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kSide = 256;

// The tree named by VISTREL_STAGE wins over the compiled-in one. OurFrames and BM_FfmpegDecode
// both take their path from here, so they decode the same clip.
std::string ClipPath() {
    const char* stage = std::getenv("VISTREL_STAGE");
    return std::string(stage ? stage : VISTREL_STAGE_DIR) + "/Data/face2.avi";
}

// With upload false no window is opened and no GL call is made, so the decode and stretch can be
// timed without a display.
void OurFrames(benchmark::State& state, bool upload) {
    platform::StderrPresenter presenter;
    platform::SetMessagePresenter(&presenter);
    if (upload) {
        host::SetRegistry(host::VistrelLessons());
        host::currentLessonId[0] = '0';
        host::currentLessonId[1] = '1';
        if (host::OpenMainWindow("GL Window", 800, 600, 32, false) != 1) {
            state.SkipWithError("no GL window (is there a display?)");
            return;
        }
        glEnable(GL_TEXTURE_2D);
        // Storage is allocated once, with no data, so the timed loop only replaces texels.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kSide, kSide, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    platform::Video video;
    if (video.Open(ClipPath()) != platform::VideoOpenResult::Opened) {
        state.SkipWithError("no clip (build the staged tree first)");
        return;
    }
    // A row is 256 * 3 = 768 bytes, a multiple of four, so it needs no padding: the swap below can
    // step through the buffer in threes, and GL's default unpack alignment fits.
    std::vector<uint8_t> pixels(platform::VideoBitmapBytes(kSide, kSide));
    int frame = 0;
    for (auto _ : state) {
        if (!video.GrabFrame(frame, kSide, kSide, pixels.data(), pixels.size()))
            state.SkipWithError("a frame did not decode");
        frame = (frame + 1) % video.FrameCount();
        if (!upload) continue;
        // The first and third bytes of each pixel trade places to suit the GL_RGB upload; this
        // cost is counted only in the upload benchmark.
        for (size_t i = 0; i < pixels.size(); i += 3) std::swap(pixels[i], pixels[i + 2]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSide, kSide, GL_RGB, GL_UNSIGNED_BYTE,
                        pixels.data());
        // GL may queue the upload and return at once; waiting here keeps its cost inside the
        // iteration that caused it.
        glFinish();
    }
    if (upload) host::CloseMainWindow();
}

void BM_OurDecodeAndStretch(benchmark::State& state) {
    OurFrames(state, false);
}
void BM_OurDecodeStretchAndUpload(benchmark::State& state) {
    OurFrames(state, true);
}

// Demuxing and decoding only, looping back to the start at the end.
void BM_FfmpegDecode(benchmark::State& state) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, ClipPath().c_str(), nullptr, nullptr) < 0) {
        state.SkipWithError("no clip (build the staged tree first)");
        return;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    // One thread, set before avcodec_open2 because the decoder reads it while opening.
    context->thread_count = 1;
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (auto _ : state) {
        // One iteration is one decoded frame, not one packet: a packet may belong to another
        // stream, or the decoder may want more input before it gives a picture.
        bool got = false;
        while (!got) {
            if (av_read_frame(format, packet) < 0) {
                av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
                // The decoder still holds state from the end of the clip, which must be dropped
                // before it is fed packets from the start.
                avcodec_flush_buffers(context);
                continue;
            }
            if (packet->stream_index == stream && avcodec_send_packet(context, packet) == 0)
                got = avcodec_receive_frame(context, frame) == 0;
            // Each successful read hands over a new packet reference, released here whether or not
            // it was decoded.
            av_packet_unref(packet);
        }
        benchmark::DoNotOptimize(frame->data[0]);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
}

BENCHMARK(BM_OurDecodeAndStretch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurDecodeStretchAndUpload)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FfmpegDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
