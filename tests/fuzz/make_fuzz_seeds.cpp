// Writes small valid files of every kind the fuzzers read, as their starting
// corpus: DIR/NAME for the fuzzer fuzz_NAME.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "korvex/scene/figure.h"
#include "korvex/scene/world_file.h"
#include "tools/assetgen/ms3d_writer.h"
#include "tools/assetgen/video_writer.h"
#include "tools/assetgen/writers.h"

namespace {

// A world file with a child and a polyhedron (DIR/world_file) and a key
// frame for the fuzzer's small figure (DIR/key_frame).
bool WriteSceneSeeds(const std::string& dir) {
    // Opening a file does not create its directory, so both have to exist before the writes below.
    // These calls throw if the directory cannot be made.
    std::filesystem::create_directories(dir + "/world_file");
    std::filesystem::create_directories(dir + "/key_frame");
    korvex::ObjectList objects;
    objects.push_back(std::make_unique<korvex::CMyGLObject>());
    // Refers to the object itself, which the list holds by pointer, so the reference stays good if
    // the list grows.
    korvex::CMyGLObject& root = *objects[0];
    root.name = "BoxMan";
    root.kind = korvex::PLANE_BOX;
    root.planeBox = std::make_unique<korvex::CPlaneBox>();
    for (float x : {0.f, 1.f, 1.f})
        root.planeBox->points.push_back(
            std::make_unique<korvex::Vector_3D>(x, x == 1 ? 1.f : 0.f, 0.f));
    auto face = std::make_unique<korvex::CPlanePlgn>();
    // The face only borrows the points; the box owns them. Each point is its own allocation, so
    // the addresses survive any growth of the vector, and face and points go away together with
    // the box.
    for (auto& p : root.planeBox->points) face->points.push_back(p.get());
    root.planeBox->planes.push_back(std::move(face));
    // The same names and nesting as the figure built in key_frame_fuzz.cpp, so the frame written
    // below addresses joints that exist there.
    for (const char* name : {"Left_Hip_Joint", "Right_Hip_Joint"}) {
        root.children.push_back(std::make_unique<korvex::CMyGLObject>());
        root.children.back()->name = name;
        root.children.back()->children.push_back(std::make_unique<korvex::CMyGLObject>());
        root.children.back()->children[0]->name = "Foot";
        // Turns the hips away from zero, so that the seed has angles other than 0 to store.
        root.children.back()->ang = {0, 0, 20};
    }
    if (!korvex::WriteWorldFile(dir + "/world_file/boxman.txt", objects)) return false;
    std::FILE* file = std::fopen((dir + "/key_frame/step.txt").c_str(), "w");
    if (!file) return false;
    korvex::WriteKeyFrame(root, file, "Step 01");
    // Closing flushes the buffered text, so a disk that fills up shows here and makes the seed
    // count as failed.
    return std::fclose(file) == 0;
}

// A clip of four small frames (DIR/video).
bool WriteVideoSeed(const std::string& dir) {
    std::vector<assetgen::Picture> frames;
    for (int k = 0; k < 4; ++k) {
        assetgen::Picture p(16, 16);
        // The first channel steps through 0, 60, 120 and 180 from frame to frame, so the pictures
        // differ. The other two are ramps over x and y that end at 15 * 16 = 240, within a byte.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                p.SetBytes(x, y, uint8_t(k * 60), uint8_t(x * 16), uint8_t(y * 16));
        frames.push_back(std::move(p));
    }
    return assetgen::WriteMjpegAvi(dir + "/video/clip.avi", frames, 10, 8);
}

}  // namespace

// Builds one small picture and writes it in the many formats, then adds the text, sound, scene,
// model and video seeds. The exit code is 2 for a wrong number of arguments, 1 if any write failed
// and 0 if all succeeded.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    assetgen::Picture picture(6, 4, 4);
    // Each row has three equal pixels, then three more, which gives 24-bit run-length files real
    // runs. The fourth channel rises by 40 per pixel, so with 32 bits no two neighbours are equal.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            picture.SetBytes(x, y, uint8_t(x < 3 ? 200 : 20), uint8_t(y * 60), 90, uint8_t(x * 40));
    using assetgen::TgaKind;
    // The chain stops at the first failure and leaves the later seeds unwritten. The game_tga set
    // includes a run-length file on purpose: that fuzzer's rules switch run lengths off, so it
    // starts with an input to refuse as well as two to accept.
    bool ok =
        assetgen::WriteTga(dir + "/tga/plain24.tga", picture, TgaKind::Uncompressed, 24) &&
        assetgen::WriteTga(dir + "/tga/plain32.tga", picture, TgaKind::Uncompressed, 32) &&
        assetgen::WriteTga(dir + "/tga/rle24.tga", picture, TgaKind::RunLength, 24) &&
        assetgen::WriteTga(dir + "/tga/rle32.tga", picture, TgaKind::RunLength, 32) &&
        assetgen::WriteTga(dir + "/game_tga/plain24.tga", picture, TgaKind::Uncompressed, 24) &&
        assetgen::WriteTga(dir + "/game_tga/plain32.tga", picture, TgaKind::Uncompressed, 32) &&
        assetgen::WriteTga(dir + "/game_tga/rle32.tga", picture, TgaKind::RunLength, 32) &&
        assetgen::WriteTga(dir + "/driver_font/plain24.tga", picture, TgaKind::Uncompressed, 24) &&
        assetgen::WriteTga(dir + "/driver_font/plain32.tga", picture, TgaKind::Uncompressed, 32) &&
        assetgen::WriteBmp24(dir + "/bmp24/pic.bmp", picture) &&
        assetgen::WriteBmp24(dir + "/image/pic.bmp", picture) &&
        assetgen::WriteJpeg(dir + "/image/pic.jpg", picture) &&
        assetgen::WriteRaw(dir + "/image/cmyk.jpg",
                           assetgen::EncodeCmykJpeg(picture, assetgen::CmykKind::AdobeYcck)) &&
        assetgen::WritePng(dir + "/image/pic.png", picture) &&
        assetgen::WriteBmp24(dir + "/height_map_bitmap/map.bmp", assetgen::Picture(8, 8)) &&
        assetgen::WriteWav(dir + "/wave/tone.wav", {0, 900, 1800, 900, 0, -900}, 22050, 1) &&
        assetgen::WriteRaw(dir + "/raw_height_map/small.raw", {10, 200, 30, 90}) &&
        assetgen::WriteText(dir + "/help_text/07_GLhelp.txt",
                            "07. Lighting\n07. Lighting\nL  :Lighting on/off\nF  :Filter\n") &&
        assetgen::WriteText(dir + "/readme/Readme_07.txt", "A crate.\r\n\r\nKeys:\tL F\n") &&
        assetgen::WriteText(dir + "/last_lesson/LastNum.txt", "07. Lighting and Texture Filters") &&
        assetgen::WriteText(dir + "/walk_world/rooms.txt",
                            "// a wall\r\nNUMPOLLIES 2\r\n0 0 -2 0 0\r\n1 0 -2 1 0\r\n"
                            "1 1 -2 1 1\r\n\r\n0 0 -2 0 0\n1 1 -2 1 1\n/ x\n0 1 -2 0 1\n") &&
        assetgen::WriteText(dir + "/morph_points/square.txt",
                            "// corners\nVertices: 4\n-1 -1 0\n1 -1 0\n\n1 1 0\n-1 1 0\n") &&
        WriteSceneSeeds(dir) &&
        assetgen::WriteText(
            dir + "/shell_text/help.txt",
            "07. Lighting\r\n07. Svet\r\nL  :Lighting on/off\r\nPage Up:Move away\n") &&
        assetgen::WriteText(dir + "/shell_text/options.txt", "--count\n12\n--name\nX4\n--flag\n") &&
        assetgen::WriteMs3d(dir + "/ms3d/cottage.ms3d", assetgen::MakeCottage()) &&
        WriteVideoSeed(dir);
    // One triangle: a count, then three vertices of normal and position.
    std::vector<uint8_t> model = {1, 0, 0, 0};
    // Three vertices of six floats make 18 values, and each vertex gets 0 to 1.25 in steps of
    // 0.25. With the four-byte count in front the file is 4 + 18 * 4 = 76 bytes long.
    for (int i = 0; i < 18; ++i) {
        const float value = float(i % 6) * 0.25f;
        // Takes the float's bytes as they lie in memory. The count above is written low byte
        // first, so the two agree on a little-endian machine.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        model.insert(model.end(), bytes, bytes + 4);
    }
    // Testing `ok` first means that these two are skipped after an earlier failure.
    ok = ok && assetgen::WriteRaw(dir + "/cel_model/one.bin", model) &&
         assetgen::WriteText(dir + "/shade_ramp/ramp.txt", "0.2\n0.5\n1.0\n");
    // A tetrahedron: four points, four triangles sharing six edges.
    const char* tetrahedron =
        "4\n0 1 0\n-1 -1 1\n1 -1 1\n0 -1 -1\n4\n"
        "1 2 3  0 0 1 0 0 1 0 0 1\n1 3 4  1 0 0 1 0 0 1 0 0\n"
        "1 4 2  -1 0 0 -1 0 0 -1 0 0\n2 4 3  0 -1 0 0 -1 0 0 -1 0\n";
    // Here the write stands before `ok`, so this seed is written even after an earlier failure,
    // and that failure still counts. The triangles number their points from 1, and each line goes
    // on with three normals, one per corner.
    ok = assetgen::WriteText(dir + "/shadow_object/tetrahedron.txt", tetrahedron) && ok;
    return ok ? 0 : 1;
}
