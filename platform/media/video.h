// AVI video as the lessons expect of the system's stream, frame-decompressor
// and draw-to-bitmap calls:
//  - opens the first video stream of an AVI file (a regular file only);
//  - tells its frame size, its frame count and the time at its end;
//  - gives frame n as a 24-bit bitmap scaled to the size the caller asks
//    (blue-green-red bytes, bottom row first, rows padded to 4 bytes);
//  - decodes on from the last frame when frames are asked in order, seeks
//    otherwise.
// A file that is no AVI, a stream nothing decodes or frames that fail to
// decode give a failure result, never a crash or a hang.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class VideoOpenResult {
    Opened,
    NoStream,   // missing, unreadable, not an AVI, no video stream, or no frames
    NoDecoder,  // a video stream whose frames nothing here decodes
};

// Bytes of a 24-bit bitmap of this size with rows padded to 4 bytes.
size_t VideoBitmapBytes(int width, int height);

class Video {
  public:
    Video();
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Closes what was open first.
    VideoOpenResult Open(const std::string& path);
    void Close();
    bool IsOpen() const;

    int Width() const;  // the stream's frame rectangle
    int Height() const;
    // Frames in the stream; fewer than its header says once decoding has
    // found that the file ends sooner.
    int FrameCount() const;
    // Milliseconds from the start to the end of the last frame the header gives.
    int64_t DurationMs() const;

    // Frame index (from 0) scaled into bitmap, which holds at least
    // VideoBitmapBytes(width, height) bytes; false (bitmap untouched) when the
    // frame is past the end or cannot be decoded.
    bool GrabFrame(int index, int width, int height, uint8_t* bitmap, size_t bitmapBytes);

    // What decoding has done so far (benchmarks and tests).
    struct Counters {
        int framesDecoded = 0;
        int seeks = 0;
    };
    Counters Stats() const;

  private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace platform
