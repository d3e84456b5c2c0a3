// Choosing the picked object from the selection buffer's hit records.
#include "lessons/common/picking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each record in a buffer is a name count, the nearest depth, the farthest depth and then the
// names. A result of -1 means nothing was picked.
TEST(PickResolutionTest, NearestHitWinsAndEqualDepthsKeepTheEarlier) {
    struct Case {
        const char* name;
        std::vector<GLuint> buffer;
        int hits;
        int expected;
    };
    // In the last case the first record fills 3 + 2 = 5 entries, so the second starts at index 5.
    // Its nearest depth of 40 beats 50, which picks 3.
    const std::vector<Case> cases = {
        {"no hit", {}, 0, -1},
        {"one hit", {1, 500, 900, 4}, 1, 4},
        {"nearest of three", {1, 900, 950, 2, 1, 100, 300, 7, 1, 400, 500, 1}, 3, 7},
        {"equal depths", {1, 100, 300, 5, 1, 100, 200, 6}, 2, 5},
        {"depth above 2^31 is far (unsigned)",
         {1, 0x90000000u, 0x90000000u, 3, 1, 0x10u, 0x20u, 8},
         2,
         8},
        {"hits beyond the buffer are ignored", {1, 100, 200, 5, 1}, 2, 5},
        {"overflow count", {1, 100, 200, 5}, -1, -1},
        {"a name count past the buffer", {0xFFFFFFFFu, 100, 200, 5}, 1, -1},
        {"records with several names give the innermost", {2, 50, 60, 9, 4, 1, 40, 80, 3}, 2, 3},
    };
    // Streaming the case name tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(lessons::ResolvePick(c.buffer.data(), c.hits, int(c.buffer.size())), c.expected)
            << c.name;
}

}  // namespace
