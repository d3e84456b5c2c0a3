// The AVI reader on FFmpeg: libavformat reads the container from our own
// file handle (so only regular files open, names resolve without regard to
// case), libavcodec decodes, libswscale scales and converts to the bitmap.
#include "platform/media/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files/files.h"
#include "platform/media/ffmpeg_on_demand.h"

namespace platform {

namespace {

constexpr int kIoBufferBytes = 32 * 1024;
// Bigger frames are refused before the decoder allocates for them.
constexpr int kLargestSide = 8192;
constexpr int64_t kLargestPixels = int64_t(4096) * 4096;
// Frames asked this far ahead are decoded on; farther ones are sought.
constexpr int kDecodeAheadLimit = 24;

int ReadPacket(void* opaque, uint8_t* buffer, int size) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
    size_t got = std::fread(buffer, 1, size_t(size), file);
    return got == 0 ? AVERROR_EOF : int(got);
}

int64_t SeekFile(void* opaque, int64_t offset, int whence) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
    if (whence & AVSEEK_SIZE) return FileSize(file);
    whence &= ~AVSEEK_FORCE;
    if (fseeko(file, off_t(offset), whence) != 0) return -1;
    return int64_t(ftello(file));
}

// The decoders give full-range YUV under the old "J" formats; the scaler
// wants the plain format and the range said apart.
AVPixelFormat PlainFormat(int format, bool& fullRange) {
    fullRange = true;
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            return AV_PIX_FMT_YUV411P;
        default:
            fullRange = false;
            return AVPixelFormat(format);
    }
}

}  // namespace

size_t VideoBitmapBytes(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return ((size_t(width) * 3 + 3) & ~size_t(3)) * size_t(height);
}

struct Video::Decoder {
    std::FILE* file = nullptr;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1}, frameRate{1, 1};
    int64_t startPts = 0;

    int width = 0, height = 0, headerFrames = 0;
    int64_t durationMs = 0;
    int knownEnd = INT_MAX;  // first frame found missing at the end of the file
    // The picture in `frame` answers the frames firstAnswered..decoded.
    int decoded = -1, firstAnswered = -1;
    bool drained = false;  // the decoder was flushed at the end of the file
    Counters counters;

    // The last scaled picture, top row first.
    std::vector<uint8_t> scaled;
    int scaledFrame = -1, scaledWidth = 0, scaledHeight = 0;

    ~Decoder() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        CloseDemuxer();
        if (file) std::fclose(file);
    }

    void CloseDemuxer() {
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    bool OpenDemuxer() {
        CloseDemuxer();
        if (fseeko(file, 0, SEEK_SET) != 0) return false;
        uint8_t* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
        if (!buffer) return false;
        io = avio_alloc_context(buffer, kIoBufferBytes, 0, file, ReadPacket, nullptr, SeekFile);
        if (!io) {
            av_free(buffer);
            return false;
        }
        format = avformat_alloc_context();
        if (!format) return false;
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Only the AVI reader: other containers are not asked to guess at the bytes.
        const AVInputFormat* avi = av_find_input_format("avi");
        if (!avi || avformat_open_input(&format, nullptr, avi, nullptr) < 0) {
            format = nullptr;  // freed by the failed open
            return false;
        }
        return true;
    }

    VideoOpenResult Open(const std::string& path) {
        file = OpenFile(path, "rb");
        if (!file || !OpenDemuxer()) return VideoOpenResult::NoStream;
        const AVCodec* decoderType = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoderType, 0);
        if (stream == AVERROR_DECODER_NOT_FOUND) return VideoOpenResult::NoDecoder;
        if (stream < 0) return VideoOpenResult::NoStream;
        const AVStream* s = format->streams[stream];
        timeBase = s->time_base;
        frameRate = s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0 ? s->avg_frame_rate
                                                                           : s->r_frame_rate;
        if (frameRate.num <= 0 || frameRate.den <= 0) frameRate = av_inv_q(timeBase);
        if (timeBase.num <= 0 || timeBase.den <= 0 || frameRate.num <= 0 || frameRate.den <= 0)
            return VideoOpenResult::NoStream;
        startPts = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        int64_t frames = s->nb_frames;
        if (frames <= 0 && s->duration > 0)
            frames = av_rescale_q(s->duration, timeBase, av_inv_q(frameRate));
        if (frames <= 0) return VideoOpenResult::NoStream;
        headerFrames = frames > INT_MAX ? INT_MAX : int(frames);
        // The time at the end of the last frame, at most a day of video per frame.
        const AVRational msPerFrame = av_mul_q(av_inv_q(frameRate), AVRational{1000, 1});
        if (av_cmp_q(msPerFrame, AVRational{86400000, 1}) > 0) return VideoOpenResult::NoStream;
        durationMs = av_rescale(headerFrames, int64_t(msPerFrame.num), int64_t(msPerFrame.den));
        width = s->codecpar->width;
        height = s->codecpar->height;
        if (width < 0 || height < 0 || width > kLargestSide || height > kLargestSide)
            return VideoOpenResult::NoStream;

        codec = avcodec_alloc_context3(decoderType);
        if (!codec || avcodec_parameters_to_context(codec, s->codecpar) < 0)
            return VideoOpenResult::NoDecoder;
        codec->thread_count = 1;  // nothing in the suite starts a thread
        codec->max_pixels = kLargestPixels;
        if (avcodec_open2(codec, decoderType, nullptr) < 0) return VideoOpenResult::NoDecoder;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame) return VideoOpenResult::NoDecoder;
        return VideoOpenResult::Opened;
    }

    int FrameCount() const { return headerFrames < knownEnd ? headerFrames : knownEnd; }

    int IndexOf(int64_t pts) const {
        if (pts == AV_NOPTS_VALUE) return decoded + 1;
        int64_t index = av_rescale_q_rnd(pts - startPts, timeBase, av_inv_q(frameRate),
                                         AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
        if (index < 0) return 0;
        return index > INT_MAX - 1 ? INT_MAX - 1 : int(index);
    }

    // Starts decoding over at the key frame at or before index.
    void SeekTo(int index) {
        ++counters.seeks;
        const int64_t target = startPts + av_rescale_q(index, av_inv_q(frameRate), timeBase);
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) < 0) {
            // No index to seek by (a cut-off file): read it again from the start.
            OpenDemuxer();
        }
        avcodec_flush_buffers(codec);
        decoded = firstAnswered = -1;
        drained = false;
    }

    // One more decoded picture into `frame`; false at the end of what decodes.
    bool NextPicture() {
        for (;;) {
            int got = avcodec_receive_frame(codec, frame);
            if (got == 0) {
                if (frame->width <= 0 || frame->height <= 0) continue;
                ++counters.framesDecoded;
                return true;
            }
            if (got != AVERROR(EAGAIN) || drained || !format) return false;
            int read = av_read_frame(format, packet);
            if (read < 0) {
                avcodec_send_packet(codec, nullptr);  // give up what it still holds
                drained = true;
                continue;
            }
            if (packet->stream_index == stream) {
                // A broken packet is skipped; the ones after it may decode.
                avcodec_send_packet(codec, packet);
            }
            av_packet_unref(packet);
        }
    }

    bool DecodeTo(int index) {
        if (index >= firstAnswered && index <= decoded) return true;
        if (index >= knownEnd) return false;
        const bool onward = decoded >= 0 && index > decoded && index - decoded <= kDecodeAheadLimit;
        if (!onward || drained) SeekTo(index);
        while (NextPicture()) {
            const int at = IndexOf(frame->best_effort_timestamp);
            decoded = at;
            if (at < index) continue;
            // A picture past the one asked for (after a dropped frame, or a
            // seek that landed late) stands for the frames up to it.
            firstAnswered = index;
            return true;
        }
        // The file ends before the frame: the frames from here on are not there.
        const int end = decoded >= 0 ? decoded + 1 : index;
        if (end < knownEnd) knownEnd = end;
        decoded = firstAnswered = -1;
        return false;
    }

    bool Scale(int index, int w, int h) {
        if (scaledFrame == index && scaledWidth == w && scaledHeight == h) return true;
        bool fullRange = false;
        AVPixelFormat source = PlainFormat(frame->format, fullRange);
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, source, w, h,
                                      AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        if (fullRange) {
            int* inverse = nullptr;
            int* table = nullptr;
            int sourceRange = 0, destRange = 0, brightness = 0, contrast = 0, saturation = 0;
            if (sws_getColorspaceDetails(scaler, &inverse, &sourceRange, &table, &destRange,
                                         &brightness, &contrast, &saturation) >= 0)
                sws_setColorspaceDetails(scaler, inverse, 1, table, destRange, brightness, contrast,
                                         saturation);
        }
        const int stride = FFALIGN(w * 3, 32);
        scaled.assign(size_t(stride) * h + 32, 0);
        uint8_t* planes[4] = {scaled.data(), nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        if (sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) !=
            h) {
            scaledFrame = -1;
            return false;
        }
        scaledFrame = index;
        scaledWidth = w;
        scaledHeight = h;
        return true;
    }

    void CopyBottomUp(int w, int h, uint8_t* bitmap) const {
        const size_t row = VideoBitmapBytes(w, 1);
        const size_t stride = size_t(FFALIGN(w * 3, 32));
        for (int y = 0; y < h; ++y) {
            uint8_t* out = bitmap + row * size_t(h - 1 - y);
            std::memcpy(out, scaled.data() + stride * size_t(y), size_t(w) * 3);
            std::memset(out + size_t(w) * 3, 0, row - size_t(w) * 3);
        }
    }
};

Video::Video() = default;
Video::~Video() = default;

VideoOpenResult Video::Open(const std::string& path) {
    Close();
    // Without FFmpeg's libraries no film's frames can be decoded.
    if (!ffmpeg::Load()) return VideoOpenResult::NoDecoder;
    av_log_set_level(AV_LOG_QUIET);  // our callers say what went wrong in their own words
    auto decoder = std::make_unique<Decoder>();
    VideoOpenResult result = decoder->Open(path);
    if (result == VideoOpenResult::Opened) decoder_ = std::move(decoder);
    return result;
}

void Video::Close() {
    decoder_.reset();
}

bool Video::IsOpen() const {
    return decoder_ != nullptr;
}

int Video::Width() const {
    return decoder_ ? decoder_->width : 0;
}
int Video::Height() const {
    return decoder_ ? decoder_->height : 0;
}
int Video::FrameCount() const {
    return decoder_ ? decoder_->FrameCount() : 0;
}
int64_t Video::DurationMs() const {
    return decoder_ ? decoder_->durationMs : 0;
}

bool Video::GrabFrame(int index, int width, int height, uint8_t* bitmap, size_t bitmapBytes) {
    if (!decoder_ || index < 0 || index >= decoder_->FrameCount()) return false;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
    if (!bitmap || bitmapBytes < VideoBitmapBytes(width, height)) return false;
    Decoder& d = *decoder_;
    const bool cached = d.scaledFrame >= 0 && index >= d.firstAnswered && index <= d.decoded;
    if (!cached && !d.DecodeTo(index)) return false;
    // The scaled picture belongs to the decoded picture, whichever frame it answers.
    if (!d.Scale(d.decoded, width, height)) return false;
    d.CopyBottomUp(width, height, bitmap);
    return true;
}

Video::Counters Video::Stats() const {
    return decoder_ ? decoder_->counters : Counters{};
}

}  // namespace platform
