// The AVI writer on libavformat and libavcodec's motion-JPEG encoder. Bit-exact
// flags keep the library's version string out, so the file depends only on
// the pictures.
#include "tools/assetgen/video_writer.h"

#include "platform/media/film_encoder_internal.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace assetgen {

using Encoder = platform::FilmEncoder;

// Checks the whole clip before it touches the disk, then sets up the container, encoder and
// RGB-to-YUV scaler, and sends the pictures through one reused frame. Returns false at the first
// step that fails, so a failure after the file is opened can leave a partial file at the path.
bool WriteMjpegAvi(const std::string& path, const std::vector<Picture>& frames, int framesPerSecond,
                   int quality) {
    if (frames.empty() || framesPerSecond <= 0) return false;
    const int width = frames[0].width, height = frames[0].height;
    // 4:2:0 colour halves both sides, so they must be even: 320 x 240 gives chroma planes of 160 x
    // 120.
    if (width <= 0 || height <= 0 || width % 2 || height % 2) return false;
    for (const Picture& p : frames)
        if (p.width != width || p.height != height || p.channels != 3) return false;
    if (!MakeParentDirectories(path)) return false;
    av_log_set_level(AV_LOG_ERROR);

    const AVCodec* mjpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!mjpeg) return false;
    Encoder e;
    if (avformat_alloc_output_context2(&e.format, nullptr, "avi", path.c_str()) < 0) return false;
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(mjpeg);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (!e.stream || !e.codec || !e.frame || !e.packet) return false;

    e.codec->width = width;
    e.codec->height = height;
    e.codec->time_base = AVRational{1, framesPerSecond};
    e.codec->framerate = AVRational{framesPerSecond, 1};
    e.codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    e.codec->color_range = AVCOL_RANGE_JPEG;
    // The fixed-quality flag makes the encoder follow global_quality instead of a bit rate. The
    // scale is the quantiser's, so a lower quality argument gives a better picture and a larger
    // file.
    e.codec->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    e.codec->global_quality = FF_QP2LAMBDA * quality;
    e.codec->thread_count = 1;
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.codec, mjpeg, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(e.stream->codecpar, e.codec) < 0) return false;
    e.stream->time_base = e.codec->time_base;
    e.stream->avg_frame_rate = e.codec->framerate;
    if (avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(e.format, nullptr) < 0) return false;

    e.frame->format = e.codec->pix_fmt;
    e.frame->width = width;
    e.frame->height = height;
    e.frame->color_range = AVCOL_RANGE_JPEG;
    if (av_frame_get_buffer(e.frame, 0) < 0) return false;
    // The scaler gets the plain YUV420P format; the full range that the encoder's YUVJ420P implies
    // is set separately below.
    e.scaler =
        sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                       SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!e.scaler) return false;
    // RGB in, full-range YUV out, as JPEG has it.
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
    // The 0 and 1 after the coefficient tables are the source and destination range flags, 1 being
    // full range. The last three values leave brightness, contrast and saturation unchanged, as 1
    // << 16 is 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(e.scaler, coefficients, 0, coefficients, 1, 0, 1 << 16, 1 << 16);

    for (size_t i = 0; i < frames.size(); ++i) {
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a fresh one in that case, before the scaler overwrites it.
        if (av_frame_make_writable(e.frame) < 0) return false;
        const uint8_t* source[1] = {frames[i].pixels.data()};
        const int sourceStride[1] = {width * 3};
        sws_scale(e.scaler, source, sourceStride, 0, height, e.frame->data, e.frame->linesize);
        // Timestamps count in time_base units of one frame: at 15 frames a second, picture 45 is
        // shown at 3 seconds.
        e.frame->pts = int64_t(i);
        e.frame->quality = e.codec->global_quality;
        if (!e.Encode(e.frame)) return false;
    }
    // A null frame drains the packets the encoder still holds, which must happen before the
    // trailer completes the file.
    if (!e.Encode(nullptr)) return false;
    if (av_write_trailer(e.format) < 0) return false;
    return avio_closep(&e.format->pb) >= 0;
}

}  // namespace assetgen
