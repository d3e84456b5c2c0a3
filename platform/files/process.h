// Starting another program file, as the shell's "open" of a program would:
// no shell and no command line in between, the program's own directory (or
// the one given) as its working directory; the new program runs on its own.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// True when the program was started. Tests can replace the starter.
bool StartProgram(const std::string& path, const std::string& workingDirectory);

// The most memory the process has held at once, in bytes (0 when unknown),
// and a fresh start of that measure where the system allows it.
uint64_t PeakResidentBytes();
uint64_t ResidentBytes();  // now (VmRSS)
void ResetPeakResident();

using ProgramStarter = bool (*)(const std::string& path, const std::string& workingDirectory);
void SetProgramStarter(ProgramStarter starter);  // nullptr: the real one

}  // namespace platform
