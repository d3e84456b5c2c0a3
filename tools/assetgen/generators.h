// The generators of the data files. Each gen_*.cpp file defines some; to add
// one, declare it below and give it one row in kGenerators.
#pragma once
#include <string>

namespace assetgen {

// Where a generator writes: the staged tree's root, which holds Data/ (and
// any lower-case data/ path a lesson names resolves into Data/ as well).
struct GenContext {
    std::string root;
    std::string Path(const std::string& relative) const { return root + "/" + relative; }
};

using GeneratorFunction = bool (*)(const GenContext& context);
struct Generator {
    const char* name;
    GeneratorFunction make;
};

// clang-format off
bool GenerateBasicLessonTextures(const GenContext& context);  // gen_basic_textures.cpp
bool GenerateFontAndSoundData(const GenContext& context);     // gen_fonts_sounds.cpp
bool GenerateTerrain(const GenContext& context);               // gen_terrain.cpp
bool GenerateBouncingBallsData(const GenContext& context);     // gen_bouncing_balls.cpp
bool GenerateFlightData(const GenContext& context);            // gen_flight.cpp
bool GenerateEffectsLessonData(const GenContext& context);     // gen_effects.cpp
bool GenerateLessonScenes(const GenContext& context);          // gen_scenes_22_44_10_25.cpp
bool GenerateKorvexScene(const GenContext& context);           // gen_korvex.cpp
bool GenerateVideoTexture(const GenContext& context);          // gen_video.cpp
bool GenerateGalleryAndReflectionData(const GenContext& context);  // gen_gallery_reflection.cpp
bool GenerateShadowObject(const GenContext& context);          // gen_shadow_object.cpp
bool GenerateModelData(const GenContext& context);             // gen_model.cpp
bool GenerateSmallLessonData(const GenContext& context);       // gen_small_lessons_09_29.cpp

// clang-format on
inline constexpr Generator kGenerators[] = {
    {"basic lesson textures", GenerateBasicLessonTextures},
    {"font and sound lesson data", GenerateFontAndSoundData},
    {"terrain height map", GenerateTerrain},
    {"bouncing balls data", GenerateBouncingBallsData},
    {"space flight data", GenerateFlightData},
    {"effect lessons data", GenerateEffectsLessonData},
    {"emboss, lens flare, world and morph data", GenerateLessonScenes},
    {"boxing scene world and key frames", GenerateKorvexScene},
    {"video texture clip", GenerateVideoTexture},
    {"shooting gallery, TGA and reflection lesson data", GenerateGalleryAndReflectionData},
    {"shadow object", GenerateShadowObject},
    {"model and its pictures", GenerateModelData},
    {"stars, flag, boxes, masks, sphere map, driver font and raw pictures",
     GenerateSmallLessonData},
};

}  // namespace assetgen
