// Decode time of LoadMyBitmap (existence test, read, decode, conversion to
// the texture layout, the caller's copy) against SDL2_image's own decode of
// the same file. The ratio of the two is our overhead.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "images/textures.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/writers.h"

namespace {

// A 512 x 512 picture with some detail, written once as BMP and JPEG.
const std::string& Dir() {
    static const std::string dir = [] {
        std::string d =
            (std::filesystem::temp_directory_path() / ("vistrel-bench-" + std::to_string(getpid())))
                .string();
        assetgen::Picture p(512, 512);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                float n = assetgen::Fbm(x / 32.0f, y / 32.0f, 5);
                p.Set(x, y, {n, 0.5f * n + 0.2f, 1 - n});
            }
        assetgen::WriteBmp24(d + "/pic.bmp", p);
        assetgen::WriteJpeg(d + "/pic.jpg", p, 90);
        std::atexit([] { std::filesystem::remove_all(Dir()); });
        return d;
    }();
    return dir;
}

void OurDecode(benchmark::State& state, const char* name) {
    const std::string path = Dir() + "/" + name;
    for (auto _ : state) {
        images::TextureBitmap bitmap = images::LoadMyBitmap(path);
        if (!bitmap) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(bitmap);
    }
}

void SdlDecode(benchmark::State& state, const char* name) {
    const std::string path = Dir() + "/" + name;
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
}

BENCHMARK_CAPTURE(OurDecode, Jpeg, "pic.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlDecode, Jpeg, "pic.jpg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OurDecode, Bmp, "pic.bmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SdlDecode, Bmp, "pic.bmp")->Unit(benchmark::kMicrosecond);

}  // namespace
