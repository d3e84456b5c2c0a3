// The loop pieces every program shares: the median of bench samples, the
// frame budget and its last frame, the fixed-step clock from the session's
// start back to the real one, and a film that cannot be made.
#include "shell/run_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/recording/record_replay.h"
#include "platform/window/clock.h"

namespace {

// A manual clock stands still while the program sleeps.
bool RealClockIsCurrent() {
    const uint64_t before = platform::TickCountMs();
    platform::SleepMs(3);
    return platform::TickCountMs() > before;
}

TEST(RunLoop, MedianIsTheMiddleSampleOrTheUpperOfTwo) {
    struct Case {
        std::vector<double> values;
        double median;
    };
    for (const Case& c :
         std::vector<Case>{{{}, 0}, {{4}, 4}, {{9, 1, 5}, 5}, {{3, 1, 4, 2}, 3}, {{2, 2, 7, 2}, 2}})
        EXPECT_EQ(shell::Median(c.values), c.median) << c.values.size() << " values";
}

TEST(RunLoop, TheBudgetNamesTheLastFrame) {
    struct Case {
        int frames, benchFrames, passes, last;  // the 1-based frame that is the last
    };
    for (const Case& c :
         std::vector<Case>{{3, 0, 1, 3}, {3, 0, 2, 3}, {0, 4, 1, 4}, {9, 4, 2, 8}}) {
        shell::RunSettings settings;
        settings.frames = c.frames;
        settings.benchFrames = c.benchFrames;
        shell::RunLoop run(settings, c.passes);
        int last = 0;
        for (int frame = 1; frame <= 20 && last == 0; ++frame) {
            if (run.LastFrameNext()) last = frame;
            run.FrameDrawn();
        }
        EXPECT_EQ(last, c.last) << c.frames << " frames, " << c.benchFrames << " bench";
    }
    shell::RunLoop endless{shell::RunSettings{}};
    for (int frame = 0; frame < 50; ++frame, endless.FrameDrawn())
        ASSERT_FALSE(endless.LastFrameNext());
}

TEST(RunLoop, AFixedStepClockStartsAtTheSessionsStartAndEndsWithTheLoop) {
    shell::RunSettings settings;
    settings.fixedStepMs = 15;
    {
        shell::RunLoop run(settings);
        EXPECT_EQ(platform::TickCountMs(), platform::SessionClockStart());
        run.AdvanceClock();
        run.AdvanceClock();
        EXPECT_EQ(platform::TickCountMs(), platform::SessionClockStart() + 30);
        EXPECT_FALSE(RealClockIsCurrent());
        EXPECT_EQ(run.Finish(0), 0);
        EXPECT_TRUE(RealClockIsCurrent());
    }
    {
        shell::RunLoop run(settings);  // gone without Finish (an early return)
        run.AdvanceClock();
    }
    EXPECT_TRUE(RealClockIsCurrent());
}

TEST(RunLoop, AFilmThatCannotBeMadeIsRefused) {
    shell::RunSettings settings;
    settings.preview = std::filesystem::temp_directory_path().string();  // a directory
    shell::RunLoop run(settings);
    EXPECT_FALSE(run.OpenPreview());
    EXPECT_FALSE(run.Preview().IsOpen());
    EXPECT_EQ(run.Finish(0), 0);  // nothing was opened, nothing lost

    const shell::RunSettings noSettings;  // the loop keeps a reference: it must outlive it
    shell::RunLoop none{noSettings};
    EXPECT_TRUE(none.OpenPreview());  // none asked for
    EXPECT_FALSE(none.Preview().IsOpen());
}

}  // namespace
