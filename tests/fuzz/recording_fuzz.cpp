// A recording of any bytes: read whole, or refused with one line naming the
// line; what is read writes back to text that reads the same.
#include <cstdint>
#include <string>

#include "platform/recording/recording.h"
#include "tests/fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Recording recording;
    std::string error;
    if (!platform::ParseRecording(text, recording, error)) {
        if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    std::string again = platform::FormatRecordingHeader(recording.header);
    for (const platform::RecordedEvent& e : recording.events)
        again += platform::FormatRecordedEvent(e);
    again += platform::FormatRecordingEnd(recording.endFrame);
    platform::Recording back;
    if (!platform::ParseRecording(again, back, error) || back.events != recording.events ||
        back.header != recording.header || back.endFrame != recording.endFrame)
        __builtin_trap();
    return 0;
}
