// The GL state a learner looks at beside a call: matrices, enabled
// capabilities, current attributes, the bound texture (with a small picture
// of it), blending, depth, alpha and stencil tests, lights, fog, viewport and
// scissor box, as lines of text read from the current context.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gltrace {

struct StateLine {
    const char* section;  // "Modelview", "Enabled", "Texture", ...
    std::string name, value;
};

struct StateReport {
    std::vector<StateLine> lines;
    // The bound 2D texture shrunk to at most kThumbnailSize on its long side,
    // RGBA rows from the top; empty without one.
    static constexpr int kThumbnailSize = 96;
    int thumbnailWidth = 0, thumbnailHeight = 0;
    std::vector<uint8_t> thumbnail;
};

// Reads the state now (outside glBegin/glEnd).
StateReport ReadState();

// The name of an enum value (GL_LINEAR), or its number in hex.
std::string EnumValueName(uint32_t value);

}  // namespace gltrace
