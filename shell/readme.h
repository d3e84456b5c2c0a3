// A lesson's readme text: "Readme_" + ID + ".txt" in "ReadMe" inside the
// HelpText directory, shown after a fixed header, with empty lines left
// out and at most 4095 bytes in all.
#pragma once
#include <string>

namespace shell {

// The header every readme but the flight's begins with.
const std::string& ReadmeHeader();
// The text, header first when `withHeader`; false with the message text in
// `error` ("HelpText Path not Found", "Readme Path not Found", "No File
// Exist:\n" + name). The working directory is unchanged afterwards.
bool ReadReadmeText(const std::string& lessonId, bool withHeader, std::string& text,
                    std::string& error);

}  // namespace shell
