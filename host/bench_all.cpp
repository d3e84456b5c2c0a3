// The listing and the all-lessons benchmark: both walk the compiled-in rows
// of the registry in order, named from the catalogue the selection dialog shows.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/host.h"
#include "host/lesson_names.h"
#include "host/program.h"
#include "host/registry.h"
#include "host/shared_state.h"
#include "platform/files/output_file.h"
#include "platform/files/process.h"
#include "platform/ui/message_box.h"
#include "platform/window/display_lost.h"
#include "platform/window/ending_signal.h"
#include "shell/catalogue.h"

namespace host {

namespace {

// Prints the compiled-in lessons as tab-separated lines, or runs them one after another and writes
// their timings as CSV rows. RunBenchAll settles its output file and its choice of rows before the
// first lesson starts. For each run it then sets the shared lesson id, clears the key state, runs
// the lesson and turns the figures, or the messages its presenter collected, into a row. A failed
// lesson does not stop the rest, but it does decide the exit code.
struct Names {
    std::string english, russian;
};

Names NamesOf(const char* id) {
    // The index found in the English list is used for the Russian one too, so both must keep the
    // same order and length. An id not found, as with an empty catalogue, gets the fixed name.
    int index = shell::FindByPrefix(englishNames, id);
    if (index < 0) return {"Unknown Lesson", "Unknown Lesson"};
    return {shell::NameWithoutId(englishNames[static_cast<size_t>(index)]),
            shell::NameWithoutId(russianNames[static_cast<size_t>(index)])};
}

std::vector<const LessonEntry*> CompiledInLessons() {
    std::vector<const LessonEntry*> rows;
    // Taken by reference because the list keeps pointers to the registry's own rows, which must
    // stay in place while it is used.
    for (const LessonEntry& row : RegistryRows())
        if (!row.separateProgram) rows.push_back(&row);
    return rows;
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        // Quotes are doubled and line breaks become spaces, so a record stays on one line: a "b",
        // c turns into "a ""b"", c".
        quoted += c == '\r' || c == '\n' ? ' ' : c;
    }
    return quoted + "\"";
}

// Says every message on standard error, as an unattended run does, and
// keeps them for the lesson's row.
class RememberingPresenter : public platform::StderrPresenter {
  public:
    platform::MessageAnswer Show(const std::string& text, const std::string& caption,
                                 platform::MessageIcon icon,
                                 platform::MessageButtons buttons) override {
        said += (said.empty() ? "" : "; ") + platform::OneLine(text, caption);
        return StderrPresenter::Show(text, caption, icon, buttons);
    }
    std::string said;  // every message of the lesson's run, in order
};

}  // namespace

void ListLessons() {
    PrepareHost();
    for (const LessonEntry* row : CompiledInLessons()) {
        Names names = NamesOf(row->id);
        std::printf("%s\t%s\t%s\n", row->id, names.english.c_str(), names.russian.c_str());
    }
    std::fflush(stdout);
}

int RunBenchAll(const char* programName) {
    RunOptions& options = Options();
    if (options.benchFrames <= 0) options.benchFrames = 600;
    std::string why;
    platform::OutputFile table;
    if (!table.Open(options.benchAll, why)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", programName, options.benchAll.c_str(),
                     why.c_str());
        return 1;
    }
    PrepareHost();
    std::vector<const LessonEntry*> rows = CompiledInLessons();
    if (!options.benchOnly.empty()) {
        std::vector<const LessonEntry*> chosen;
        for (const std::string& id : options.benchOnly) {
            const LessonEntry* row = FindLesson(id.c_str());
            if (!row) {
                std::fprintf(stderr, "%s: no compiled-in lesson %s\n", programName, id.c_str());
                return 1;
            }
            chosen.push_back(row);
        }
        rows = chosen;
    }
    std::FILE* csv = table.Stream();
    // A display that goes away still leaves the rows measured so far.
    platform::FinishIfDisplayLost keepRows([&] {
        if (!table.Commit(why))
            std::fprintf(stderr, "%s: cannot write %s: %s\n", programName, options.benchAll.c_str(),
                         why.c_str());
    });
    std::fprintf(
        csv, "id,name,frames,median_ms,p95_ms,lesson_ms,host_ms,host_share,rss_growth_mib,error\n");
    RememberingPresenter presenter;
    platform::SetMessagePresenter(&presenter);
    int failures = 0;
    // A run ended by a signal stops here, not at the next lesson.
    for (size_t i = 0; i < rows.size() && !platform::EndingSignal(); ++i) {
        const LessonEntry& row = *rows[i];
        std::string name = NamesOf(row.id).english;
        std::memset(currentLessonId, 0, sizeof currentLessonId);
        std::strncpy(currentLessonId, row.id, sizeof currentLessonId - 1);
        ClearKeyState();
        ctrlHeld = 0;
        presenter.said.clear();
        // The lesson's own memory: the most it held beyond what the program
        // held when it started (which depends on the lessons before it).
        const uint64_t before = platform::ResidentBytes();
        platform::ResetPeakResident();
        FrameFigures figures;
        int code = RunCurrentLesson(&figures);
        const uint64_t peak = platform::PeakResidentBytes();
        double peakMiB = static_cast<double>(peak > before ? peak - before : 0) / (1024.0 * 1024.0);
        if (code != 0 || figures.frames == 0) {
            ++failures;
            std::string error =
                presenter.said.empty() ? "ended with code " + std::to_string(code) : presenter.said;
            std::fprintf(csv, "%s,%s,%d,,,,,,%.1f,%s\n", row.id, CsvField(name).c_str(),
                         figures.frames, peakMiB, CsvField(error).c_str());
            std::fprintf(stderr, "[%zu/%zu] %s %s failed: %s\n", i + 1, rows.size(), row.id,
                         name.c_str(), error.c_str());
            continue;
        }
        double share = figures.medianMs > 0 ? figures.hostMs / figures.medianMs : 0.0;
        std::fprintf(csv, "%s,%s,%d,%.4f,%.4f,%.4f,%.4f,%.3f,%.1f,\n", row.id,
                     CsvField(name).c_str(), figures.frames, figures.medianMs, figures.p95Ms,
                     figures.lessonMs, figures.hostMs, share, peakMiB);
        std::fprintf(stderr, "[%zu/%zu] %s %s %.1f ms\n", i + 1, rows.size(), row.id, name.c_str(),
                     figures.medianMs);
    }
    platform::SetMessagePresenter(nullptr);
    bool written = table.Commit(why);
    if (!written)
        std::fprintf(stderr, "%s: cannot write %s: %s\n", programName, options.benchAll.c_str(),
                     why.c_str());
    return failures == 0 && written ? 0 : 1;
}

}  // namespace host
