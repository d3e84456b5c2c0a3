// libFuzzer entry for the image readers: the TGA reader, the plain 24-bit
// BMP reader and the picture decoder, one program each (FUZZ_TGA, FUZZ_BMP24,
// FUZZ_IMAGE), and the TGA reader under the shooting gallery's rules
// (FUZZ_GAME_TGA: plain files only, no messages). Whatever the bytes, a reader must fail cleanly.
#include <cstdint>
#include <cstdio>

#include "images/textures.h"
#include "images/tga.h"
#include "platform/media/image.h"
#include "platform/ui/message_box.h"

namespace {

class Silent : public platform::MessagePresenter {
  public:
    platform::MessageAnswer Show(const std::string&, const std::string&, platform::MessageIcon,
                                 platform::MessageButtons) override {
        return platform::MessageAnswer::Ok;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Silent silent;
    platform::SetMessagePresenter(&silent);
    std::freopen("/dev/null", "w", stdout);  // the BMP reader reports on standard output
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#if defined(FUZZ_IMAGE)
    platform::Image image;
    if (platform::DecodeImage(data, size, image) &&
        image.SizeBytes() != size_t(image.Pitch()) * image.Height())
        __builtin_trap();
#else
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
#if defined(FUZZ_TGA)
    images::TgaImage image;
    bool loaded = images::LoadTga(image, file);
    if (loaded != (image.imageData != nullptr)) __builtin_trap();
#elif defined(FUZZ_GAME_TGA)
    images::TgaImage image;
    bool loaded =
        images::LoadTga(image, file, images::TgaRules{.runLength = false, .messages = false});
    if (loaded != (image.imageData != nullptr) || (loaded && data[2] != 2)) __builtin_trap();
#elif defined(FUZZ_BMP24)
    images::Bmp24Image image;
    if (images::LoadBmp24(file, "input", image) &&
        image.data.size() != size_t(image.width) * image.height * 3)
        __builtin_trap();
#endif
    std::fclose(file);
#endif
    return 0;
}
