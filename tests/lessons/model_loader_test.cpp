// The MilkShape reader on the generated cottage and on damaged variants:
// every truncation, indices past their counts, wrong identifiers and
// versions. A damaged file is refused with its reason and leaves the model
// empty; nothing is read past the buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "lessons/common/model.h"
#include "platform/files/files.h"
#include "platform/ui/message_box.h"
#include "tools/assetgen/ms3d_writer.h"
#include "tools/assetgen/writers.h"

namespace {

using lessons::Ms3dResult;

// Lets the tests fill a model straight from a byte buffer through ParseMilkshape. The override is
// a stub: the tests that use this class do not load from a file.
class TestModel : public lessons::Model {
  public:
    bool loadModelData(const char*) override { return false; }
};

// The parser learns the buffer's end from the size alone, so a test shortens or damages a file
// just by changing the vector. The reason may be left out, and a null pointer is then passed on.
Ms3dResult Parse(const std::vector<uint8_t>& bytes, lessons::Model& model,
                 std::string* reason = nullptr) {
    return lessons::ParseMilkshape(bytes.data(), bytes.size(), model, reason);
}

TEST(MilkshapeReader, ReadsTheCottageWithItsGroupsMaterialsAndFlippedT) {
    const assetgen::Ms3dModel source = assetgen::MakeCottage();
    TestModel model;
    ASSERT_EQ(Parse(assetgen::EncodeMs3d(source), model), Ms3dResult::Ok);
    EXPECT_EQ(model.vertexCount, int(source.vertices.size()));
    EXPECT_EQ(model.triangleCount, int(source.triangles.size()));
    // These two counts are asserted, not just expected, because the lines below index meshes up to
    // 2 and materials up to 1.
    ASSERT_EQ(model.meshCount, 3);
    ASSERT_EQ(model.materialCount, 2);
    EXPECT_EQ(model.meshes[0].materialIndex, 0);
    EXPECT_EQ(model.meshes[2].materialIndex, -1) << "the chimney has no material (byte 0xFF)";
    EXPECT_EQ(model.meshes[1].triangleCount, int(source.groups[1].triangles.size()));
    EXPECT_EQ(model.materials[0].textureFile, "data/CottageWalls.bmp");
    EXPECT_EQ(model.materials[1].textureFile, "data/CottageRoof.bmp");
    EXPECT_FLOAT_EQ(model.materials[0].diffuse[0], 0.8f);
    const assetgen::Ms3dTriangle& t = source.triangles[0];
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(model.triangles[0].s[k], t.s[k]);
        // The s coordinate is kept as stored while t is turned over, so a stored t of 0.25 must
        // load as 0.75.
        EXPECT_FLOAT_EQ(model.triangles[0].t[k], 1.0f - t.t[k]);
        EXPECT_EQ(model.triangles[0].vertexIndices[k], t.vertices[size_t(k)]);
    }
    EXPECT_FLOAT_EQ(model.vertices[2].location[1], source.vertices[2][1]);

    // Across 40 to 80 units, as the lesson's camera expects.
    float lo = 1e9f, hi = -1e9f;
    // The start values lie far outside the model, so the first vertex replaces both. The width is
    // measured along x alone.
    for (const lessons::ModelVertex& v : model.vertices) {
        lo = std::min(lo, v.location[0]);
        hi = std::max(hi, v.location[0]);
    }
    EXPECT_GE(hi - lo, 40.0f);
    EXPECT_LE(hi - lo, 80.0f);
}

TEST(MilkshapeReader, VersionsThreeAndFourLoadOthersDoNot) {
    // Versions 2 and 5 sit directly on either side of the accepted pair, so a limit that is off by
    // one fails here.
    for (int version : {2, 3, 4, 5}) {
        assetgen::Ms3dModel source = assetgen::MakeCottage();
        source.version = version;
        TestModel model;
        EXPECT_EQ(Parse(assetgen::EncodeMs3d(source), model),
                  version == 3 || version == 4 ? Ms3dResult::Ok : Ms3dResult::NotMs3d)
            << "version " << version;
    }
    std::vector<uint8_t> bytes = assetgen::EncodeMs3d(assetgen::MakeCottage());
    // Byte 3 belongs to the identifier. The version behind it is still a good one, so the refusal
    // can come from the identifier alone.
    bytes[3] = 'X';
    TestModel model;
    EXPECT_EQ(Parse(bytes, model), Ms3dResult::NotMs3d);
}

TEST(MilkshapeReader, EveryTruncationIsRefusedAndLeavesTheModelEmpty) {
    const std::vector<uint8_t> bytes = assetgen::EncodeMs3d(assetgen::MakeCottage());
    // The materials end 14 bytes before the file does (the animation fields).
    const size_t needed = bytes.size() - 14;
    // The loop ends one byte short of what the parser needs, and the check after it passes exactly
    // that many, so the boundary is pinned from both sides. Size 0 is included, where the vector's
    // data() may be null.
    for (size_t size = 0; size < needed; ++size) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(size));
        cut.shrink_to_fit();  // so the sanitizers see a read past the end
        TestModel model;
        ASSERT_NE(Parse(cut, model), Ms3dResult::Ok) << size << " bytes";
        ASSERT_EQ(model.vertexCount + model.triangleCount + model.meshCount + model.materialCount,
                  0);
    }
    TestModel model;
    std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + long(needed));
    EXPECT_EQ(Parse(exact, model), Ms3dResult::Ok) << "what follows the materials is not read";
}

TEST(MilkshapeReader, IndicesPastTheirCountsAreRefusedWithAReason) {
    // The damage is done to the source model before it is encoded, so the bytes stay whole and
    // just one kind of reference is wrong. With n vertices the last good index is n - 1, so n
    // itself is the smallest bad one; likewise material 2 where there are two materials.
    struct Case {
        const char* name;
        std::function<void(assetgen::Ms3dModel&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"vertex index", [](auto& m) { m.triangles[3].vertices[1] = uint16_t(m.vertices.size()); },
         "names vertex"},
        {"triangle index",
         [](auto& m) { m.groups[1].triangles.push_back(uint16_t(m.triangles.size() + 7)); },
         "names triangle"},
        {"material index", [](auto& m) { m.groups[0].material = 2; }, "names material"},
        {"no materials", [](auto& m) { m.materials.clear(); }, "names material"},
    };
    for (const Case& c : cases) {
        assetgen::Ms3dModel source = assetgen::MakeCottage();
        c.damage(source);
        TestModel model;
        std::string reason;
        EXPECT_EQ(Parse(assetgen::EncodeMs3d(source), model, &reason), Ms3dResult::Damaged)
            << c.name;
        // The reason is searched for a fragment, because the full text also carries details that
        // differ from case to case.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(model.meshCount, 0) << c.name;
    }
}

TEST(MilkshapeReader, ATextureNameWithoutTerminatorStopsAtItsField) {
    assetgen::Ms3dModel source = assetgen::MakeCottage();
    std::vector<uint8_t> bytes = assetgen::EncodeMs3d(source);
    // Fill the last material's texture and alpha-map names with letters.
    const size_t materialStart = bytes.size() - 14 - 361;
    // The material record is 361 bytes long and the texture name starts at byte 105 of it. Two
    // name fields of 128 bytes fill the rest exactly (105 + 256 = 361), so no zero byte stops the
    // name before the next field; the parser has to stop at 128 by itself.
    std::memset(bytes.data() + materialStart + 105, 'a', 256);
    TestModel model;
    ASSERT_EQ(Parse(bytes, model), Ms3dResult::Ok);
    EXPECT_EQ(model.materials[1].textureFile, std::string(128, 'a'));
}

TEST(MilkshapeReader, LoadModelDataSaysWhichFileIsMissingOrDamaged) {
    platform::MessageRecorder messages;
    platform::ScopedMessagePresenter presenter(&messages);
    lessons::MilkshapeModel model;
    EXPECT_FALSE(model.loadModelData("/nonexistent/dir/model.ms3d"));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].caption, "No File:");
    EXPECT_NE(messages.entries[0].text.find("MilkshapeModel::loadModelData\nNo File "
                                            "exist:\n/nonexistent/dir/model.ms3d\nin Directory:\n"),
              std::string::npos);

    const std::string path =
        (std::filesystem::temp_directory_path() / "vistrel_damaged.ms3d").string();
    std::vector<uint8_t> bytes = assetgen::EncodeMs3d(assetgen::MakeCottage());
    // The first 200 bytes hold the header but not all of the cottage's vertices, so the vertex
    // section is the one named in the message.
    bytes.resize(200);
    ASSERT_TRUE(assetgen::WriteRaw(path, bytes));
    EXPECT_FALSE(model.loadModelData(path.c_str()));
    // The recorder keeps the message of the missing file, so the new one is the second entry.
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_NE(messages.entries[1].text.find("damaged (the vertices run past the end of the file)"),
              std::string::npos)
        << messages.entries[1].text;
    EXPECT_EQ(model.triangleCount, 0);
    std::filesystem::remove(path);
}

}  // namespace
