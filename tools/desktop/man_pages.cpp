// Writes the manual pages of vistrel, skyrand and korvex into a folder, from
// the option tables and texts their --help prints.
#include <cstdio>
#include <string>

#include "host/command_line.h"
#include "korvex/app/run.h"

namespace {

// Writes one section 1 page per program, named after it, into a folder that must already exist.
// The two programs of the host share one option table, while korvex brings its own, and each page
// also receives the names of the other programs as related pages.
constexpr const char* kPrograms[] = {"vistrel", "skyrand", "korvex"};

bool Write(const std::string& folder, const shell::ProgramText& text,
           std::span<const shell::OptionRow> rows) {
    std::vector<const char*> related;
    // Comparing as std::string compares the characters, not the pointers; the skyrand page gets
    // vistrel and korvex.
    for (const char* program : kPrograms)
        if (std::string(program) != text.name) related.push_back(program);
    const std::string path = folder + "/" + text.name + ".1";
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    shell::PrintManPage(out, text, rows, related);
    // Closing flushes buffered text, so a full disk may show up only here.
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: man_pages FOLDER\n");
        return 2;
    }
    host::RunOptions hostOptions;
    const std::vector<shell::OptionRow> hostRows = host::HostOptionRows(hostOptions);
    shell::RunSettings korvexSettings;
    const std::vector<shell::OptionRow> korvexRows = shell::RunSettingRows(korvexSettings);
    // The first failure skips the remaining pages; those already written stay.
    const bool ok = Write(argv[1], host::HostProgramText("vistrel"), hostRows) &&
                    Write(argv[1], host::HostProgramText("skyrand"), hostRows) &&
                    Write(argv[1], korvex::KorvexProgramText(), korvexRows);
    return ok ? 0 : 1;
}
