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
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/media/ffmpeg_on_demand.h"
#include "platform/media/film_encoder_internal.h"
#include "platform/window/screenshot.h"

namespace platform {

struct PreviewWriter::Encoder : FilmEncoder {
    std::string path;
    int frameMs = 40, width = 320;
    int sourceWidth = 0, sourceHeight = 0;
    int64_t nextPts = 0;
    bool failed = false;

    bool Start(int fromWidth, int fromHeight) {
        sourceWidth = fromWidth;
        sourceHeight = fromHeight;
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
        codec->time_base = AVRational{frameMs, 1000};
        codec->framerate = AVRational{1000, frameMs};
        codec->gop_size = 60;
        codec->bit_rate = 0;
        av_opt_set_int(codec->priv_data, "crf", 36, 0);
        av_opt_set(codec->priv_data, "deadline", "good", 0);
        av_opt_set_int(codec->priv_data, "cpu-used", 5, 0);
        av_opt_set_int(codec->priv_data, "row-mt", 1, 0);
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
        if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
        return avformat_write_header(format, nullptr) >= 0;
    }
};

PreviewWriter::PreviewWriter() = default;
PreviewWriter::~PreviewWriter() = default;

bool PreviewWriter::IsOpen() const {
    return encoder != nullptr;
}

bool PreviewWriter::Open(const std::string& path, int frameMs, int width, std::string& error) {
    struct stat info {};
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (!ffmpeg::Load(&error)) return false;
    encoder = std::make_unique<Encoder>();
    encoder->path = path;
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
    if (rgb.empty() || av_frame_make_writable(e.frame) < 0) return e.failed = true, false;
    // GL rows run bottom-up: start at the last row and step backwards.
    const uint8_t* source[1] = {rgb.data() + size_t(height - 1) * width * 3};
    const int stride[1] = {-width * 3};
    sws_scale(e.scaler, source, stride, 0, height, e.frame->data, e.frame->linesize);
    e.frame->pts = e.nextPts++;
    if (!e.Encode(e.frame)) e.failed = true;
    return !e.failed;
}

bool PreviewWriter::Close() {
    if (!encoder) return false;
    Encoder& e = *encoder;
    bool ok = e.format && !e.failed && e.Encode(nullptr) && av_write_trailer(e.format) == 0;
    if (e.format && e.format->pb) ok = avio_closep(&e.format->pb) == 0 && ok;
    encoder.reset();
    return ok;
}

}  // namespace platform
