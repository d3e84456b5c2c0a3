// A short moving picture of a run: frames read from the back buffer, scaled
// down and written as a muted WebM (VP9) file that loops in a browser.
// - one file per writer, opened by Open and complete after Close
// - the frame rate follows the run's clock step
#pragma once
#include <memory>
#include <string>

namespace platform {

class PreviewWriter {
  public:
    PreviewWriter();
    ~PreviewWriter();
    PreviewWriter(const PreviewWriter&) = delete;
    PreviewWriter& operator=(const PreviewWriter&) = delete;

    // `frameMs` is the time one frame stands for; `width` the preview's width
    // (the height keeps the picture's proportions). False, with `error` set,
    // when the file cannot be made (an existing path that is not a regular
    // file is refused, so a pipe or a device never blocks the run).
    bool Open(const std::string& path, int frameMs, int width, std::string& error);
    // The rectangle (x, y from the lower left) of the current back buffer.
    bool AddFrame(int x, int y, int width, int height);
    // Flushes the encoder and finishes the file. False, with `why`, when it
    // was not written whole: nothing is left at the path then.
    bool Close(std::string& why);
    bool IsOpen() const;

  private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder;
};

}  // namespace platform
