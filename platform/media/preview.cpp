// The preview writer on FFmpeg: libswscale turns the bottom-up RGB rows of
// the back buffer into a smaller YUV picture, libavcodec's VP9 encoder makes
// the frames, libavformat writes them as WebM.
#include "platform/media/preview.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/media/ffmpeg_on_demand.h"
#include "platform/media/film_encoder_internal.h"
#include "platform/window/screenshot.h"

namespace platform {

// Turns a run of back-buffer pictures into one VP9 WebM film that appears at its path only if
// everything succeeded. Open only prepares the output; the first AddFrame starts the encoder,
// because the picture size is not known before then. Each frame is read back, scaled to YUV and
// encoded, and the muxer's bytes pass through the write and seek callbacks into the output file.
// The first failure sets a flag that stops further frames, and Close then finishes and commits the
// film or gives the reason it was dropped.
struct PreviewWriter::Encoder : FilmEncoder {
    std::string path;
    OutputFile out;  // the film goes through it: whole, or not at all
    AVIOContext* io = nullptr;
    int frameMs = 40, width = 320;
    int sourceWidth = 0, sourceHeight = 0;
    int64_t nextPts = 0;
    bool failed = false;

    ~Encoder() { ReleaseIo(); }
    // Frees the buffer through io->buffer, not the pointer first allocated, since libavformat may
    // have replaced it; avio_context_free leaves the buffer alone. A second call does nothing, so
    // Close and the destructor can both use it.
    void ReleaseIo() {
        if (!io) return;
        if (format) format->pb = nullptr;  // ours, not one FFmpeg opened
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
    static int WritePacket(void* opaque, uint8_t* bytes, int size) {
        std::FILE* file = static_cast<Encoder*>(opaque)->out.Stream();
        return std::fwrite(bytes, 1, size_t(size), file) == size_t(size) ? size : AVERROR(EIO);
    }
    static int64_t SeekPacket(void* opaque, int64_t offset, int whence) {
        std::FILE* file = static_cast<Encoder*>(opaque)->out.Stream();
        // AVSEEK_SIZE asks for the stream's length instead of a move; a negative answer means it
        // is not supported.
        if (whence == AVSEEK_SIZE) return -1;
        if (std::fseek(file, long(offset), whence & ~AVSEEK_FORCE) != 0) return AVERROR(EIO);
        return std::ftell(file);
    }

    bool Start(int fromWidth, int fromHeight) {
        sourceWidth = fromWidth;
        sourceHeight = fromHeight;
        // Both sides are rounded down to even numbers because 4:2:0 chroma is halved each way. At
        // width 320, a 1366x768 view gives 320 * 768 / 1366 = 179, hence 320x178. A narrower view
        // is not widened to the requested width.
        const int outWidth = std::max(2, std::min(width, fromWidth) & ~1);
        const int outHeight =
            std::max(2, static_cast<int>(int64_t(outWidth) * fromHeight / fromWidth) & ~1);
        const AVCodec* vp9 = avcodec_find_encoder_by_name("libvpx-vp9");
        if (!vp9) return false;
        if (avformat_alloc_output_context2(&format, nullptr, "webm", path.c_str()) < 0)
            return false;
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(vp9);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!stream || !codec || !frame || !packet) return false;
        codec->width = outWidth;
        codec->height = outHeight;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // One tick lasts one frame, so pts is a plain frame count: at 40 ms, frame 25 falls at one
        // second.
        codec->time_base = AVRational{frameMs, 1000};
        codec->framerate = AVRational{1000, frameMs};
        codec->gop_size = 60;
        // A zero bit rate makes libvpx's crf a constant-quality setting instead of a cap on
        // quality.
        codec->bit_rate = 0;
        av_opt_set_int(codec->priv_data, "crf", 36, 0);
        av_opt_set(codec->priv_data, "deadline", "good", 0);
        av_opt_set_int(codec->priv_data, "cpu-used", 5, 0);
        av_opt_set_int(codec->priv_data, "row-mt", 1, 0);
        // Must be settled before avcodec_open2, which produces the global header.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(codec, vp9, nullptr) < 0) return false;
        if (avcodec_parameters_from_context(stream->codecpar, codec) < 0) return false;
        stream->time_base = codec->time_base;
        frame->format = codec->pix_fmt;
        frame->width = outWidth;
        frame->height = outHeight;
        if (av_frame_get_buffer(frame, 0) < 0) return false;
        scaler = sws_getContext(fromWidth, fromHeight, AV_PIX_FMT_RGB24, outWidth, outHeight,
                                AV_PIX_FMT_YUV420P, SWS_AREA, nullptr, nullptr, nullptr);
        if (!scaler) return false;
        constexpr int kBufferBytes = 64 * 1024;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
        if (!buffer) return false;
        io = avio_alloc_context(buffer, kBufferBytes, 1, this, nullptr, WritePacket, SeekPacket);
        if (!io) {
            // No context took the buffer, so ReleaseIo would not free it.
            av_free(buffer);
            return false;
        }
        format->pb = io;
        return avformat_write_header(format, nullptr) >= 0;
    }
};

PreviewWriter::PreviewWriter() = default;
PreviewWriter::~PreviewWriter() = default;

// Stays true after a failed frame, until Close.
bool PreviewWriter::IsOpen() const {
    return encoder != nullptr;
}

bool PreviewWriter::Open(const std::string& path, int frameMs, int width, std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    // Comes before any other FFmpeg call here, av_log_set_level included.
    if (!ffmpeg::Load(&error)) return false;
    encoder = std::make_unique<Encoder>();
    if (!encoder->out.Open(path, error)) {
        encoder.reset();
        return false;
    }
    encoder->path = path;
    // Zero or negative durations become 1, keeping the time base and frame rate valid fractions.
    encoder->frameMs = std::clamp(frameMs, 1, 1000);
    encoder->width = std::clamp(width, 2, 4096);
    av_log_set_level(AV_LOG_ERROR);
    return true;
}

bool PreviewWriter::AddFrame(int x, int y, int width, int height) {
    if (!encoder || encoder->failed || width < 2 || height < 2) return false;
    Encoder& e = *encoder;
    if (!e.format && !e.Start(width, height)) e.failed = true;
    // A view resized during the run keeps the preview at its first size.
    if (e.failed || width != e.sourceWidth || height != e.sourceHeight) return false;
    std::vector<uint8_t> rgb = ReadBackBuffer(width, height, x, y);
    // The encoder may still hold the last frame's buffers, so they must be made writable before
    // scaling into them.
    if (rgb.empty() || av_frame_make_writable(e.frame) < 0) return e.failed = true, false;
    // GL rows run bottom-up: start at the last row and step backwards.
    const uint8_t* source[1] = {rgb.data() + size_t(height - 1) * width * 3};
    // Rows are packed without padding: a 4x3 picture starts at byte 24 and steps by -12 to 12 and
    // 0.
    const int stride[1] = {-width * 3};
    sws_scale(e.scaler, source, stride, 0, height, e.frame->data, e.frame->linesize);
    // Counts only frames that get this far, so skipped ones leave no gap in time.
    e.frame->pts = e.nextPts++;
    if (!e.Encode(e.frame)) e.failed = true;
    return !e.failed;
}

bool PreviewWriter::Close(std::string& why) {
    why.clear();
    if (!encoder) {
        why = "not open";
        return false;
    }
    Encoder& e = *encoder;
    // The null frame drains pictures the encoder still holds, which must be written before the
    // trailer.
    const bool encoded =
        e.format && !e.failed && e.Encode(nullptr) && av_write_trailer(e.format) == 0;
    // Pushes buffered bytes into the file while the context still exists, ahead of the commit or
    // the check for a write error.
    if (e.io) avio_flush(e.io);
    e.ReleaseIo();
    bool ok = false;
    if (encoded) {
        ok = e.out.Commit(why);
    } else {
        // A write that failed (a full disk) is why the film stopped, if one did.
        std::fflush(e.out.Stream());
        why = e.out.WriteError();
        if (why.empty()) why = e.format ? "the film could not be encoded" : "no frame was drawn";
    }
    encoder.reset();  // removes a film not committed
    return ok;
}

}  // namespace platform
