#include "host/last_lesson.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/lesson_names.h"
#include "host/shared_state.h"
#include "platform/files/files.h"

namespace host {

void ReadLastLesson() {
    platform::ChangeDirectory(startDirectory);
    std::FILE* f = platform::OpenFile("LastNum.txt", "rb");
    if (!f) return;  // missing, or not a regular file: the start lesson stays
    std::string line;
    platform::ReadTextLine(f, line, 255);
    std::fclose(f);
    // The first piece between full stops, as a tokenizer gives it.
    size_t begin = line.find_first_not_of('.');
    std::string first = begin == std::string::npos ? std::string() : line.substr(begin);
    first = first.substr(0, std::min(first.find('.'), size_t(2)));
    // A file that yields no ID (empty, or bytes no ID is made of) counts as missing.
    const bool readable = !first.empty() && std::all_of(first.begin(), first.end(), [](char c) {
        return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x7F;
    });
    if (!readable) return;
    std::memset(currentLessonId, 0, sizeof currentLessonId);
    std::memcpy(currentLessonId, first.c_str(), first.size());
    lessonTitle = LessonDisplayName(currentLessonId);
}

void WriteLastLesson() {
    platform::ChangeDirectory(startDirectory);
    // A new file renamed over the old: a failed write never costs the last good one.
    const char* kTemporary = "LastNum.txt.new";
    std::FILE* f = std::fopen(kTemporary, "wb");
    if (!f) return;
    bool written = std::fwrite(lessonTitle.data(), 1, lessonTitle.size(), f) == lessonTitle.size();
    written = std::fflush(f) == 0 && written;
    written = std::fclose(f) == 0 && written;
    if (!written || std::rename(kTemporary, "LastNum.txt") != 0) std::remove(kTemporary);
}

}  // namespace host
