#include "host/last_lesson.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/lesson_names.h"
#include "host/shared_state.h"
#include "platform/files/files.h"
#include "platform/files/output_file.h"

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
    // Written whole or not at all, so a failed write never costs the last
    // good choice; the picture goes on, and the terminal hears why.
    std::string why;
    if (!platform::WriteOutputFile("LastNum.txt", lessonTitle, why))
        std::fprintf(stderr, "could not write %s/LastNum.txt: %s\n", startDirectory.c_str(),
                     why.c_str());
}

}  // namespace host
