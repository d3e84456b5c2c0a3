// The shooting gallery without a window: its reader of plain TGA files,
// dealing sprites, scoring and the escapes that lower morale.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "images/tga.h"
#include "lessons/lesson32.h"
#include "lessons/lessons.h"
#include "platform/ui/message_box.h"
#include "tools/assetgen/writers.h"

namespace {

using lesson32::GameObject;
lesson32::State& state = lesson32::state;

// Gives each test a game at level 1 with zero counters and blank sprites. Only the four saved
// counters and the random source are put back afterwards.
class GalleryGame : public ::testing::Test {
  protected:
    void SetUp() override {
        saved[0] = state.level;
        saved[1] = state.score;
        saved[2] = state.kills;
        saved[3] = state.misses;
        state.roll = 0;
        state.level = 1;
        state.score = state.kills = state.misses = 0;
        state.gameOver = false;
        for (GameObject& o : state.objects) o = GameObject{};
    }
    void TearDown() override {
        state.level = saved[0];
        state.score = saved[1];
        state.kills = saved[2];
        state.misses = saved[3];
        // Tests put their own draw functions here; without this line later tests would go on
        // drawing from them.
        state.random = lessons::DefaultRandom;
    }
    int saved[4] = {};
};

// The game's reading rules: type 2 only, and no message of its own.
bool ReadGameTga(const std::vector<uint8_t>& bytes, images::TgaImage& image) {
    // Hands the bytes to the reader as an in-memory stream. The cast only satisfies the signature,
    // since a stream opened with "rb" does not write to its buffer. For an empty vector fmemopen
    // may return null, which counts as a refused file.
    std::FILE* file = fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!file) return false;
    bool ok = images::LoadTga(image, file, images::TgaRules{.runLength = false, .messages = false});
    std::fclose(file);
    return ok;
}

TEST(GalleryTgaReader, ReadsPlainFilesOfBothDepthsAsRgb) {
    assetgen::Picture picture(3, 2, 4);
    // Picture rows count from the top, so y = 1 is the lower of the two rows. TGA stores blue
    // before red, so reading back 10, 20, 30 also proves that the channels were swapped into RGB
    // order.
    picture.SetBytes(0, 1, 10, 20, 30, 40);  // bottom-left: the first pixel in the file
    for (int bits : {24, 32}) {
        images::TgaImage image;
        ASSERT_TRUE(ReadGameTga(assetgen::EncodeTga(picture, assetgen::TgaKind::Uncompressed, bits),
                                image));
        EXPECT_EQ(image.width, 3u);
        EXPECT_EQ(image.height, 2u);
        EXPECT_EQ(image.bpp, uint32_t(bits));
        const uint8_t* p = image.imageData.get();
        EXPECT_EQ(p[0], 10);
        EXPECT_EQ(p[1], 20);
        EXPECT_EQ(p[2], 30);
        if (bits == 32) {
            EXPECT_EQ(p[3], 40);
        }
    }
}

TEST(GalleryTgaReader, RefusesEveryOtherFileSilently) {
    platform::MessageRecorder messages;
    // The presenter is global and points at a local recorder, so it has to be cleared before the
    // test returns. The checks in between are EXPECT, not ASSERT, so a failing case still reaches
    // that line.
    platform::SetMessagePresenter(&messages);
    const std::vector<uint8_t> good =
        assetgen::EncodeTga(assetgen::Picture(4, 4), assetgen::TgaKind::Uncompressed, 24);
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A TGA header is 18 bytes long, so the first 15 end inside it. Width and height are
    // little-endian pairs: clearing byte 12 or 14 turns 4 into 0, because the high byte is 0
    // already.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 15)},
        {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"run-length encoded",
         assetgen::EncodeTga(assetgen::Picture(4, 4), assetgen::TgaKind::RunLength, 24)},
        {"image ID present", with(0, 5)},
        {"colour map", with(1, 1)},
        {"x origin set", with(8, 1)},
        {"zero width", with(12, 0)},
        {"zero height", with(14, 0)},
        {"16 bits", with(16, 16)},
        {"huge size declared in a small file",
         [&] {
             // Bytes 12 to 15 now declare 65535 by 65535 pixels. At three bytes each that is
             // 12,884,508,675 bytes, more than 32 bits can count.
             std::vector<uint8_t> b = with(12, 0xFF);
             b[13] = b[14] = b[15] = 0xFF;
             return b;
         }()},
    };
    for (const Case& c : cases) {
        images::TgaImage image;
        EXPECT_FALSE(ReadGameTga(c.bytes, image)) << c.name;
        EXPECT_EQ(image.imageData, nullptr) << c.name;
    }
    EXPECT_TRUE(messages.entries.empty()) << "the game gives no message of its own";
    platform::SetMessagePresenter(nullptr);
}

TEST_F(GalleryGame, AShotScoresOnceAndTheSeventhKillOnLevelOneIsNotNeeded) {
    lesson32::ScoreShot(0);
    EXPECT_TRUE(state.objects[0].hit);
    EXPECT_EQ(state.score, 1);
    EXPECT_EQ(state.kills, 1);
    lesson32::ScoreShot(0);
    EXPECT_EQ(state.score, 1) << "an exploding sprite scores nothing";
    lesson32::ScoreShot(-1);
    lesson32::ScoreShot(5);  // beyond the sprites of level 1
    EXPECT_EQ(state.score, 1);

    state.misses = 4;
    // One kill is already counted, so these five make six, and 6 > 5 * 1 starts level 2. The flag
    // is cleared before each shot because a sprite already hit would not count.
    for (int shot = 0; shot < 5; ++shot) {
        state.objects[0].hit = false;
        lesson32::ScoreShot(0);
    }
    EXPECT_EQ(state.level, 2) << "six kills exceed five times level 1";
    EXPECT_EQ(state.kills, 0);
    EXPECT_EQ(state.misses, 0) << "a new level restores morale";
    EXPECT_EQ(state.score, 6);
}

TEST_F(GalleryGame, LevelsStopAtThirty) {
    state.level = 30;
    // 150 is 5 * 30, so the next kill passes the limit: the kills start over while the level stays
    // put.
    state.kills = 150;
    lesson32::ScoreShot(29);
    EXPECT_EQ(state.level, 30);
    EXPECT_EQ(state.kills, 0);
}

TEST_F(GalleryGame, EscapesCountOnceAndRisingSpritesTurnToFall) {
    // Level 4 puts these four sprites in play. Three of them start just inside an edge, the left
    // one by 0.05, so that a single tick carries them out.
    state.level = 4;
    GameObject& left = state.objects[0];
    left.direction = 0;
    left.distance = -10;
    left.x = -12.45f;  // the left edge at this distance is -12.5
    GameObject& right = state.objects[1];
    right.direction = 1;
    right.distance = -10;
    right.x = 12.45f;
    GameObject& falling = state.objects[2];
    falling.direction = 3;
    falling.y = -1.99f;
    GameObject& rising = state.objects[3];
    rising.direction = 2;
    rising.y = 4.45f;
    // An escape sets the same flag as a shot, which is what keeps the second tick from counting it
    // again.
    lesson32::Tick(15);
    EXPECT_TRUE(left.hit && right.hit && falling.hit);
    EXPECT_EQ(state.misses, 3);
    EXPECT_FALSE(rising.hit);
    EXPECT_EQ(rising.direction, 3);
    lesson32::Tick(15);
    EXPECT_EQ(state.misses, 3) << "an exploding sprite escapes only once";
    EXPECT_FLOAT_EQ(state.roll, -2 * 15 * 0.00005f) << "the backdrop scrolls with every tick";
}

int Highest() {
    return 0x7FFFFFFF;
}

TEST_F(GalleryGame, DealtBucketsFallFromTheTopWithinTheirDistancesRange) {
    // Every draw the largest: distance -(2^31-1 mod 4001)/100, kind 2^31-1 mod 5 = 2.
    state.random = Highest;
    lesson32::ResetObject(0);
    const GameObject& o = state.objects[0];
    EXPECT_EQ(o.kind, 2);
    EXPECT_EQ(o.direction, 2) << "targets rise";
    state.random = [] {
        static int calls = 0;
        // kind 1, distance -20, y, x, direction 1, the bucket's x from 0 .. 29
        const int script[] = {1, 2000, 0, 0, 1, 29};
        return script[calls++ % 6];
    };
    lesson32::ResetObject(0);
    EXPECT_EQ(o.kind, 1);
    EXPECT_FLOAT_EQ(o.distance, -20);
    // The script drew direction 1, but a bucket ends with 3 whatever was drawn.
    EXPECT_EQ(o.direction, 3);
    EXPECT_FLOAT_EQ(o.y, 4.5f);
    EXPECT_FLOAT_EQ(o.x, 14) << "at distance -20 a bucket lies in -15 .. 14";
}

TEST_F(GalleryGame, DealingKeepsTheSpritesInPlaySortedFarthestFirst) {
    state.level = 10;
    // Every slot is dealt, but only those below the level are compared. Distances are negative, so
    // farthest first means rising values.
    for (int i = 0; i < lesson32::kObjectCount; ++i) lesson32::ResetObject(i);
    for (int i = 1; i < state.level; ++i)
        EXPECT_LE(state.objects[i - 1].distance, state.objects[i].distance);
}

}  // namespace
