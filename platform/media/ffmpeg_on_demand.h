// FFmpeg's libraries are loaded the first time a film is opened or written:
// they and the libraries they pull in take longer to load than the rest of
// the program together, and most runs neither play nor write a film. Files
// that call FFmpeg include this after its headers; the calls then go through
// the table below under their usual names. Plumbing for platform/ and tools/.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>

// Every FFmpeg function called through the table.
// clang-format off
#define PLATFORM_FFMPEG_FUNCTIONS(X) \
    X(av_find_best_stream) \
    X(av_find_input_format) \
    X(av_frame_alloc) \
    X(av_frame_free) \
    X(av_frame_get_buffer) \
    X(av_frame_make_writable) \
    X(av_free) \
    X(av_freep) \
    X(av_interleaved_write_frame) \
    X(av_log_set_level) \
    X(av_malloc) \
    X(av_mul_q) \
    X(av_opt_set) \
    X(av_opt_set_int) \
    X(av_packet_alloc) \
    X(av_packet_free) \
    X(av_packet_rescale_ts) \
    X(av_packet_unref) \
    X(av_read_frame) \
    X(av_rescale) \
    X(av_rescale_q) \
    X(av_rescale_q_rnd) \
    X(av_seek_frame) \
    X(av_write_trailer) \
    X(avcodec_alloc_context3) \
    X(avcodec_find_encoder_by_name) \
    X(avcodec_flush_buffers) \
    X(avcodec_free_context) \
    X(avcodec_open2) \
    X(avcodec_parameters_from_context) \
    X(avcodec_parameters_to_context) \
    X(avcodec_receive_frame) \
    X(avcodec_receive_packet) \
    X(avcodec_send_frame) \
    X(avcodec_send_packet) \
    X(avformat_alloc_context) \
    X(avformat_alloc_output_context2) \
    X(avformat_close_input) \
    X(avformat_free_context) \
    X(avformat_new_stream) \
    X(avformat_open_input) \
    X(avformat_write_header) \
    X(avio_alloc_context) \
    X(avio_closep) \
    X(avio_context_free) \
    X(avio_flush) \
    X(avio_open) \
    X(sws_freeContext) \
    X(sws_getCachedContext) \
    X(sws_getColorspaceDetails) \
    X(sws_getContext) \
    X(sws_scale) \
    X(sws_setColorspaceDetails)
// clang-format on

namespace platform::ffmpeg {

struct Entries {
#define PLATFORM_FFMPEG_ENTRY(name) decltype(&::name) name = nullptr;
    PLATFORM_FFMPEG_FUNCTIONS(PLATFORM_FFMPEG_ENTRY)
#undef PLATFORM_FFMPEG_ENTRY
};

// Loads the libraries the first time (later calls give the same answer);
// false, with the reason in `error`, when they or a function are missing.
bool Load(std::string* error = nullptr);
// The table; loads it first. Callers that may run without the libraries
// call Load first and stop when it fails.
const Entries& Get();

}  // namespace platform::ffmpeg

#ifndef PLATFORM_FFMPEG_LOADER
#define PLATFORM_FFMPEG_NAME(name) ::platform::ffmpeg::Get().name
#define av_find_best_stream PLATFORM_FFMPEG_NAME(av_find_best_stream)
#define av_find_input_format PLATFORM_FFMPEG_NAME(av_find_input_format)
#define av_frame_alloc PLATFORM_FFMPEG_NAME(av_frame_alloc)
#define av_frame_free PLATFORM_FFMPEG_NAME(av_frame_free)
#define av_frame_get_buffer PLATFORM_FFMPEG_NAME(av_frame_get_buffer)
#define av_frame_make_writable PLATFORM_FFMPEG_NAME(av_frame_make_writable)
#define av_free PLATFORM_FFMPEG_NAME(av_free)
#define av_freep PLATFORM_FFMPEG_NAME(av_freep)
#define av_interleaved_write_frame PLATFORM_FFMPEG_NAME(av_interleaved_write_frame)
#define av_log_set_level PLATFORM_FFMPEG_NAME(av_log_set_level)
#define av_malloc PLATFORM_FFMPEG_NAME(av_malloc)
#define av_mul_q PLATFORM_FFMPEG_NAME(av_mul_q)
#define av_opt_set PLATFORM_FFMPEG_NAME(av_opt_set)
#define av_opt_set_int PLATFORM_FFMPEG_NAME(av_opt_set_int)
#define av_packet_alloc PLATFORM_FFMPEG_NAME(av_packet_alloc)
#define av_packet_free PLATFORM_FFMPEG_NAME(av_packet_free)
#define av_packet_rescale_ts PLATFORM_FFMPEG_NAME(av_packet_rescale_ts)
#define av_packet_unref PLATFORM_FFMPEG_NAME(av_packet_unref)
#define av_read_frame PLATFORM_FFMPEG_NAME(av_read_frame)
#define av_rescale PLATFORM_FFMPEG_NAME(av_rescale)
#define av_rescale_q PLATFORM_FFMPEG_NAME(av_rescale_q)
#define av_rescale_q_rnd PLATFORM_FFMPEG_NAME(av_rescale_q_rnd)
#define av_seek_frame PLATFORM_FFMPEG_NAME(av_seek_frame)
#define av_write_trailer PLATFORM_FFMPEG_NAME(av_write_trailer)
#define avcodec_alloc_context3 PLATFORM_FFMPEG_NAME(avcodec_alloc_context3)
#define avcodec_find_encoder_by_name PLATFORM_FFMPEG_NAME(avcodec_find_encoder_by_name)
#define avcodec_flush_buffers PLATFORM_FFMPEG_NAME(avcodec_flush_buffers)
#define avcodec_free_context PLATFORM_FFMPEG_NAME(avcodec_free_context)
#define avcodec_open2 PLATFORM_FFMPEG_NAME(avcodec_open2)
#define avcodec_parameters_from_context PLATFORM_FFMPEG_NAME(avcodec_parameters_from_context)
#define avcodec_parameters_to_context PLATFORM_FFMPEG_NAME(avcodec_parameters_to_context)
#define avcodec_receive_frame PLATFORM_FFMPEG_NAME(avcodec_receive_frame)
#define avcodec_receive_packet PLATFORM_FFMPEG_NAME(avcodec_receive_packet)
#define avcodec_send_frame PLATFORM_FFMPEG_NAME(avcodec_send_frame)
#define avcodec_send_packet PLATFORM_FFMPEG_NAME(avcodec_send_packet)
#define avformat_alloc_context PLATFORM_FFMPEG_NAME(avformat_alloc_context)
#define avformat_alloc_output_context2 PLATFORM_FFMPEG_NAME(avformat_alloc_output_context2)
#define avformat_close_input PLATFORM_FFMPEG_NAME(avformat_close_input)
#define avformat_free_context PLATFORM_FFMPEG_NAME(avformat_free_context)
#define avformat_new_stream PLATFORM_FFMPEG_NAME(avformat_new_stream)
#define avformat_open_input PLATFORM_FFMPEG_NAME(avformat_open_input)
#define avformat_write_header PLATFORM_FFMPEG_NAME(avformat_write_header)
#define avio_alloc_context PLATFORM_FFMPEG_NAME(avio_alloc_context)
#define avio_closep PLATFORM_FFMPEG_NAME(avio_closep)
#define avio_context_free PLATFORM_FFMPEG_NAME(avio_context_free)
#define avio_flush PLATFORM_FFMPEG_NAME(avio_flush)
#define avio_open PLATFORM_FFMPEG_NAME(avio_open)
#define sws_freeContext PLATFORM_FFMPEG_NAME(sws_freeContext)
#define sws_getCachedContext PLATFORM_FFMPEG_NAME(sws_getCachedContext)
#define sws_getColorspaceDetails PLATFORM_FFMPEG_NAME(sws_getColorspaceDetails)
#define sws_getContext PLATFORM_FFMPEG_NAME(sws_getContext)
#define sws_scale PLATFORM_FFMPEG_NAME(sws_scale)
#define sws_setColorspaceDetails PLATFORM_FFMPEG_NAME(sws_setColorspaceDetails)
#endif
