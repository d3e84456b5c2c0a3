// What every film we write with FFmpeg holds (the asset generator's AVI clips,
// the previews' WebM): the contexts of one write, released in one place
// whatever fails, and the loop that hands pictures to the encoder and its
// packets to the file. Plumbing for platform/ and tools/, not an interface.
#pragma once

#include "platform/media/ffmpeg_on_demand.h"

namespace platform {

struct FilmEncoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    AVStream* stream = nullptr;

    FilmEncoder() = default;
    FilmEncoder(const FilmEncoder&) = delete;
    FilmEncoder& operator=(const FilmEncoder&) = delete;
    ~FilmEncoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends one picture (or nullptr to finish) and writes what comes out.
    bool Encode(AVFrame* picture) {
        if (avcodec_send_frame(codec, picture) < 0) return false;
        for (;;) {
            int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

}  // namespace platform
