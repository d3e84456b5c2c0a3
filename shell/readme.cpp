/*
 * Builds the text shown for a lesson's readme. ReadReadmeText finds and opens the file by way of
 * the working directory, then reads it byte by byte, with the `flush` step turning each collected
 * line into CR LF ended pieces. The first failing step alone sets the message.
 */
#include "shell/readme.h"

#include <cstdio>

#include "platform/files/files.h"
#include "shell/search.h"

namespace shell {

namespace {

constexpr size_t kReadmeBufferSize = 4096;  // terminating zero included
constexpr size_t kReadmeLineChars = 127;

// Two lines of credit, 80 characters with their line ends.
constexpr char kCredit[] =
    "Vistrel: small OpenGL scenes to watch, steer and learn from.\r\n"
    "Made anew by us.\r\n";
static_assert(sizeof kCredit - 1 == 80, "the credit lines take 80 characters");

}  // namespace

const std::string& ReadmeHeader() {
    static const std::string header =
        std::string(kCredit) +
        "Original ReadMe as follows:\r\n-------------------------------\r\n"
        "Tavo's ReadMe:\r\n-------------------------------\r\n";
    return header;
}

bool ReadReadmeText(const std::string& lessonId, bool withHeader, std::string& text,
                    std::string& error) {
    text.clear();
    error.clear();
    std::string fileName = "Readme_" + lessonId + ".txt";
    // Made before the searches, which change the working directory; its destructor restores it on
    // each return path.
    DirectoryKeeper keeper;
    if (!FindHelpTextDirectory())
        error = "HelpText Path not Found";
    else if (!platform::ChangeDirectory("ReadMe"))
        error = "Readme Path not Found";
    else if (!FileExists(fileName))
        error = "No File Exist:\n" + fileName;
    std::FILE* f = error.empty() ? platform::OpenFile(fileName, "rb") : nullptr;
    if (!f) {
        if (error.empty()) error = "No File Exist:\n" + fileName;
        return false;
    }
    const size_t limit = kReadmeBufferSize - 1;
    if (withHeader) text = ReadmeHeader();
    // Lines longer than the line buffer come in pieces, none lost.
    std::string line;
    auto flush = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank line adds nothing, since the loop does not run. A 300-byte ASCII line gives
        // pieces of 127, 127 and 46.
        while (!line.empty()) {
            std::string piece = platform::TruncateUtf8(line, kReadmeLineChars);
            // At least one byte must go each time, or the loop would not end.
            if (piece.empty()) piece = line.substr(0, 1);
            text += piece + "\r\n";
            line.erase(0, piece.size());
        }
    };
    int c;
    while (text.size() < limit && (c = std::fgetc(f)) != EOF) {
        if (c == '\n')
            flush();
        else
            line += static_cast<char>(c);
        if (line.size() >= limit) flush();  // a file without line breaks stays bounded
    }
    flush();
    std::fclose(f);
    // The last flush can pass the limit, so the text is cut again, between characters.
    text = platform::TruncateUtf8(text, limit);
    return true;
}

}  // namespace shell
