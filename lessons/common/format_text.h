// The printf-style texts the font lessons print: formatted into at most 255
// bytes, as their fixed print buffers hold.
#pragma once
#include <cstdio>
#include <string>

namespace lessons {

template <class... Args>
std::string FormatText(const char* format, Args... args) {
    if (!format) return {};
    char text[256];
    int length = sizeof...(Args) ? std::snprintf(text, sizeof text, format, args...)
                                 : std::snprintf(text, sizeof text, "%s", format);
    if (length <= 0) return {};
    if (length >= static_cast<int>(sizeof text)) length = sizeof text - 1;
    return std::string(text, size_t(length));
}

}  // namespace lessons
