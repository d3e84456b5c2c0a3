// The folders of platform/ stand in layers: a file includes the headers of
// its own folder and of the layers below, never of one above or beside it,
// and no header comes back round to itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lower numbers lie below; folders on one level never include each other.
const std::map<std::string, int> kLayer = {
    {"files", 0}, {"input", 0}, {"gl_trace", 0},  {"window", 1},
    {"ui", 2},    {"media", 3}, {"recording", 3},
};

struct Arrow {
    std::string from, to;  // a platform/ file and a platform/ header it includes
};

std::vector<Arrow> PlatformIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"(platform/[^"]+)\")");
    std::vector<Arrow> arrows;
    for (const auto& entry : fs::recursive_directory_iterator(root / "platform")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string from = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) arrows.push_back({from, m[1]});
    }
    return arrows;
}

// "ui" for platform/ui/dialog.h; empty for a file straight under platform/.
std::string FolderOf(const std::string& path) {
    const size_t start = path.find('/') + 1, end = path.find('/', start);
    return end == std::string::npos ? std::string() : path.substr(start, end - start);
}

std::vector<std::string> WrongArrows(const std::vector<Arrow>& arrows) {
    std::vector<std::string> wrong;
    for (const Arrow& a : arrows) {
        const std::string from = FolderOf(a.from), to = FolderOf(a.to);
        if (from == to && !from.empty()) continue;
        const auto f = kLayer.find(from), t = kLayer.find(to);
        if (f == kLayer.end() || t == kLayer.end())
            wrong.push_back(a.from + " -> " + a.to + ": a folder with no layer");
        else if (t->second >= f->second)
            wrong.push_back(a.from + " -> " + a.to + (t->second > f->second ? ": up" : ": beside"));
    }
    return wrong;
}

// A header that includes, through others, itself.
std::vector<std::string> Circles(const std::vector<Arrow>& arrows) {
    std::map<std::string, std::vector<std::string>> next;
    for (const Arrow& a : arrows) next[a.from].push_back(a.to);
    std::set<std::string> done, onPath;
    std::vector<std::string> circles;
    std::function<void(const std::string&)> visit = [&](const std::string& file) {
        if (done.count(file)) return;
        onPath.insert(file);
        for (const std::string& to : next[file]) {
            if (onPath.count(to))
                circles.push_back(file + " -> " + to);
            else
                visit(to);
        }
        onPath.erase(file);
        done.insert(file);
    };
    for (const auto& [file, _] : next) visit(file);
    return circles;
}

TEST(PlatformLayers, TheCheckTellsArrowsThatRunUpOrBesideOrCircle) {
    const std::vector<Arrow> fixture = {
        {"platform/ui/dialog.cpp", "platform/window/window.h"},       // down: fine
        {"platform/ui/dialog.cpp", "platform/ui/dialog.h"},           // own folder: fine
        {"platform/window/window.cpp", "platform/ui/ui.h"},           // up
        {"platform/media/image.cpp", "platform/recording/replay.h"},  // beside
        {"platform/sound/beep.cpp", "platform/files/files.h"},        // no layer
        {"platform/input/a.h", "platform/input/b.h"},
        {"platform/input/b.h", "platform/input/a.h"},  // a circle
    };
    EXPECT_EQ(WrongArrows(fixture),
              (std::vector<std::string>{
                  "platform/window/window.cpp -> platform/ui/ui.h: up",
                  "platform/media/image.cpp -> platform/recording/replay.h: beside",
                  "platform/sound/beep.cpp -> platform/files/files.h: a folder with no layer"}));
    EXPECT_EQ(Circles(fixture),
              std::vector<std::string>{"platform/input/b.h -> platform/input/a.h"});
}

TEST(PlatformLayers, EveryIncludeInsidePlatformRunsDown) {
    const std::vector<Arrow> arrows = PlatformIncludes(VISTREL_SOURCE_DIR);
    ASSERT_GT(arrows.size(), 100u);  // the tree was read
    for (const std::string& wrong : WrongArrows(arrows)) ADD_FAILURE() << wrong;
    for (const std::string& circle : Circles(arrows)) ADD_FAILURE() << "a circle: " << circle;
}

}  // namespace
