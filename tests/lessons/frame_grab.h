// The whole back buffer read at once, for tests that look for text and
// shapes by colour rather than at one projected point.
#pragma once
#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace testing_support {

struct FrameGrab {
    using Rgb = std::array<uint8_t, 3>;
    struct Box {
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        int count = 0;
        bool Empty() const { return count == 0; }
        double CentreX() const { return (minX + maxX) / 2.0; }
    };

    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // rows bottom-up, RGB

    static FrameGrab Read() {
        FrameGrab f;
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        f.width = viewport[2];
        f.height = viewport[3];
        f.pixels.resize(static_cast<size_t>(f.width) * f.height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, f.width, f.height, GL_RGB, GL_UNSIGNED_BYTE, f.pixels.data());
        return f;
    }
    // x from the left, y from the bottom.
    Rgb At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // Bounding box of the pixels the test accepts, within the given rows and columns.
    Box Find(const std::function<bool(Rgb)>& accept, int x0 = 0, int y0 = 0, int x1 = -1,
             int y1 = -1) const {
        if (x1 < 0) x1 = width - 1;
        if (y1 < 0) y1 = height - 1;
        Box b;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (accept(At(x, y))) {
                    b.minX = std::min(b.minX, x);
                    b.maxX = std::max(b.maxX, x);
                    b.minY = std::min(b.minY, y);
                    b.maxY = std::max(b.maxY, y);
                    ++b.count;
                }
        return b;
    }
};

inline bool NotBlack(FrameGrab::Rgb c) {
    return c[0] + c[1] + c[2] > 30;
}

}  // namespace testing_support
