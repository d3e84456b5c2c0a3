// The raw height map: wrapped lookups that never leave the map, the loader's
// messages, and the whole-word extension search of the terrain lessons.
#include "lessons/common/height_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "lessons/common/extension_probe.h"
#include "platform/ui/message_box.h"

namespace {

using lessons::HeightAt;

// Neighbouring columns differ by 7 and neighbouring rows by 13, so a lookup that is off by one
// shows. A missed wrap shows too: (1024, 0) read straight through would land on column 0 of row 1
// and give 13 instead of 0.
std::vector<uint8_t> NumberedMap() {
    std::vector<uint8_t> map(lessons::kHeightMapBytes);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) map[size_t(y) * 1024 + x] = uint8_t((x * 7 + y * 13) & 0xFF);
    return map;
}

uint8_t Expected(int x, int y) {
    return uint8_t((x * 7 + y * 13) & 0xFF);
}

TEST(HeightMapTest, LookupsWrapInBothDirectionsAndStayInsideTheMap) {
    const std::vector<uint8_t> map = NumberedMap();
    // The pair x, y is asked for, and column, row is the cell that must answer. Negative input
    // needs a true modulo, since % in C++ gives -1 for -1: here -1025 + 2048 = 1023, 3000 - 2048 =
    // 952, and INT_MIN, a multiple of 1024, ends at 0.
    struct Case {
        int x, y, column, row;
    } cases[] = {
        {0, 0, 0, 0},         {16, 32, 16, 32},      {1024, 0, 0, 0},
        {0, 1024, 0, 0},      {1024, 1024, 0, 0},    {1023, 1023, 1023, 1023},
        {-1, 0, 1023, 0},     {0, -1, 0, 1023},      {-1025, 5, 1023, 5},
        {2050, 3000, 2, 952}, {INT_MAX, 0, 1023, 0}, {INT_MIN, INT_MIN, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeightAt(map.data(), c.x, c.y), Expected(c.column, c.row)) << c.x << ", " << c.y;
    EXPECT_EQ(HeightAt(nullptr, 5, 5), 0);
}

TEST(HeightMapTest, LoaderReportsAMissingFileAndFillsFromTheStartOfAShortOne) {
    platform::MessageRecorder messages;
    platform::SetMessagePresenter(&messages);
    // The 7 is neither 0 nor a byte of the short file below, so untouched bytes can be told from
    // read ones and from cleared ones.
    std::vector<uint8_t> buffer(lessons::kHeightMapBytes, 7);
    lessons::LoadRawHeightMap("no/such/Terrain.raw", buffer.size(), buffer.data());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, "Can't Find The Height Map!");
    EXPECT_EQ(messages.entries[0].caption, "Error");
    EXPECT_EQ(buffer[0], 7) << "buffer left as it was";

    const std::string path =
        (std::filesystem::temp_directory_path() / "short_terrain.raw").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    const uint8_t bytes[] = {200, 201, 202};
    std::fwrite(bytes, 1, 3, f);
    std::fclose(f);
    lessons::LoadRawHeightMap(path, buffer.size(), buffer.data());
    // The count still stands at the one message of the missing file.
    EXPECT_EQ(messages.entries.size(), 1u) << "a short file is no error";
    EXPECT_EQ(buffer[0], 200);
    EXPECT_EQ(buffer[2], 202);
    EXPECT_EQ(buffer[3], 7);
    std::remove(path.c_str());
    platform::SetMessagePresenter(nullptr);
}

TEST(ExtensionProbeTest, NamesCountOnlyAsWholeWords) {
    // The longer name comes before the exact one, so a search that gives up at its first partial
    // hit would miss the entry at the end.
    const char* list =
        "GL_ARB_vertex_buffer_object_extra GL_EXT_fog_coord GL_ARB_vertex_buffer_object";
    // The two-word name does occur in the list letter for letter, but it ends inside a longer
    // word.
    struct Case {
        const char* extensions;
        const char* name;
        bool found;
    } cases[] = {
        {list, "GL_ARB_vertex_buffer_object", true},
        {list, "GL_EXT_fog_coord", true},
        {list, "GL_EXT_fog", false},
        {"GL_ARB_vertex_buffer_object_extra", "GL_ARB_vertex_buffer_object", false},
        {"XGL_ARB_multitexture", "GL_ARB_multitexture", false},
        {list, "", false},
        {list, "GL_EXT_fog_coord GL_ARB", false},
        {nullptr, "GL_EXT_fog_coord", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lessons::ExtensionListContains(c.extensions, c.name), c.found) << c.name;
}

}  // namespace
