// Writes small valid files of every kind the fuzzers read, as their starting
// corpus: DIR/NAME for the fuzzer fuzz_NAME.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/writers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    assetgen::Picture picture(6, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            picture.SetBytes(x, y, uint8_t(x < 3 ? 200 : 20), uint8_t(y * 60), 90, uint8_t(x * 40));
    using assetgen::TgaKind;
    bool ok = assetgen::WriteTga(dir + "/tga/plain24.tga", picture, TgaKind::Uncompressed, 24) &&
              assetgen::WriteTga(dir + "/tga/plain32.tga", picture, TgaKind::Uncompressed, 32) &&
              assetgen::WriteTga(dir + "/tga/rle24.tga", picture, TgaKind::RunLength, 24) &&
              assetgen::WriteTga(dir + "/tga/rle32.tga", picture, TgaKind::RunLength, 32) &&
              assetgen::WriteBmp24(dir + "/bmp24/pic.bmp", picture) &&
              assetgen::WriteBmp24(dir + "/image/pic.bmp", picture) &&
              assetgen::WriteJpeg(dir + "/image/pic.jpg", picture) &&
              assetgen::WritePng(dir + "/image/pic.png", picture) &&
              assetgen::WriteWav(dir + "/wave/tone.wav", {0, 900, 1800, 900, 0, -900}, 22050, 1) &&
              assetgen::WriteRaw(dir + "/raw_height_map/small.raw", {10, 200, 30, 90}) &&
              assetgen::WriteText(dir + "/help_text/07_GLhelp.txt",
                                  "07. Lighting\n07. Lighting\nL  :Lighting on/off\nF  :Filter\n") &&
              assetgen::WriteText(dir + "/readme/Readme_07.txt", "A crate.\r\n\r\nKeys:\tL F\n") &&
              assetgen::WriteText(dir + "/last_lesson/LastNum.txt", "07. Lighting and Texture Filters");
    // One triangle: a count, then three vertices of normal and position.
    std::vector<uint8_t> model = {1, 0, 0, 0};
    for (int i = 0; i < 18; ++i) {
        const float value = float(i % 6) * 0.25f;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        model.insert(model.end(), bytes, bytes + 4);
    }
    ok = ok && assetgen::WriteRaw(dir + "/cel_model/one.bin", model) &&
         assetgen::WriteText(dir + "/shade_ramp/ramp.txt", "0.2\n0.5\n1.0\n");
    return ok ? 0 : 1;
}
