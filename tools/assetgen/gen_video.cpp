// The video of the video-texture lesson: six seconds at 15 frames a second
// of a cartoon face that sways, looks around, talks and blinks in front of
// turning sun rays, with a bar along the bottom that fills as the clip runs.
// Bold shapes and strong colours keep it readable when it is wrapped round a
// sphere or a cylinder or used as a reflection. Every motion has the clip's
// length as its period, so the loop has no seam.
#include <cmath>
#include <vector>

#include "tools/assetgen/generators.h"
#include "tools/assetgen/procedural.h"
#include "tools/assetgen/video_writer.h"

namespace assetgen {

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kFramesPerSecond = 15;
constexpr int kFrames = 6 * kFramesPerSecond;
constexpr float kPi = 3.14159265f;

// How closed the eyelids are (0 open, 1 shut): two blinks of four frames.
float Lids(int frame) {
    for (int start : {22, 64}) {
        int k = frame - start;
        if (k >= 0 && k < 4) return k < 2 ? 0.5f + 0.5f * k : 1.0f - 0.5f * (k - 2);
    }
    return 0;
}

Picture Frame(int frame) {
    const float phase = 2 * kPi * float(frame) / kFrames;  // one turn per clip
    const float cx = kWidth / 2 + 22 * std::sin(phase), cy = 118 + 6 * std::sin(2 * phase);
    const float faceR = 78;
    const float lookX = 7 * std::cos(2 * phase), lookY = 4 * std::sin(4 * phase);
    const float mouthOpen = 0.25f + 0.75f * std::fabs(std::sin(5 * phase));
    const float lids = Lids(frame);
    const Colour skyTop = Rgb(40, 90, 200), skyBottom = Rgb(250, 140, 60);
    const Colour rayA = Rgb(255, 220, 90), rayB = Rgb(255, 120, 70);
    const Colour skin = Rgb(255, 204, 64), outline = Rgb(70, 35, 20);
    const Colour white = Rgb(250, 250, 250), iris = Rgb(40, 120, 60), pupil = Rgb(15, 15, 20);
    const Colour mouth = Rgb(120, 20, 30), tongue = Rgb(240, 110, 120), cheek = Rgb(250, 120, 90);

    Picture p(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            // Sky, and sixteen rays turning round the face, fading outwards.
            Colour c = Mix(skyTop, skyBottom, Smoothstep(0, float(kHeight), fy));
            const float angle = std::atan2(fy - cy, fx - cx) + phase * 0.5f;
            const float ray = 0.5f + 0.5f * std::sin(angle * 16);
            const float reach = Clamp01(1.2f - std::hypot(fx - cx, fy - cy) / 230.0f);
            c = Mix(c, Mix(rayB, rayA, ray), Smoothstep(0.35f, 0.65f, ray) * reach * 0.85f);

            // The head: outline ring, then the skin with cheeks.
            c = Mix(c, outline, Ellipse(fx, fy, cx, cy, faceR + 4, faceR + 4, 1.5f));
            Colour face = skin;
            face = Mix(face, Scale(skin, 0.8f),
                       Smoothstep(0.55f, 1.0f, std::hypot(fx - cx + 20, fy - cy + 25) / faceR));
            for (float side : {-1.0f, 1.0f})
                face = Mix(face, cheek, 0.55f * SoftBlob(fx, fy, cx + side * 46, cy + 18, 16, 11));
            c = Mix(c, face, Ellipse(fx, fy, cx, cy, faceR, faceR, 1.5f));

            // Eyes that look around; the lids come down over them to blink.
            for (float side : {-1.0f, 1.0f}) {
                const float ex = cx + side * 28, ey = cy - 20;
                const float eye = Ellipse(fx, fy, ex, ey, 17, 21, 1.2f);
                if (eye <= 0) continue;
                Colour e = Mix(outline, white, Ellipse(fx, fy, ex, ey, 15, 19, 1.2f));
                e = Mix(e, iris, Ellipse(fx, fy, ex + lookX, ey + lookY, 9, 9, 1.0f));
                e = Mix(e, pupil, Ellipse(fx, fy, ex + lookX, ey + lookY, 4.5f, 4.5f, 1.0f));
                e = Mix(e, white, Ellipse(fx, fy, ex + lookX - 3, ey + lookY - 3, 2, 2, 1.0f));
                const float lidEdge = ey - 21 + 42 * lids;
                e = Mix(e, Scale(skin, 0.9f), lids > 0 ? Clamp01(lidEdge - fy + 0.5f) : 0.0f);
                c = Mix(c, e, eye);
            }
            // Eyebrows that lift as the eyes look up.
            for (float side : {-1.0f, 1.0f})
                c = Mix(c, outline,
                        Ellipse(fx, fy, cx + side * 28, cy - 48 + lookY * 0.8f, 15, 3.5f, 1.2f));

            // A talking mouth: dark inside, a tongue, the upper lip kept straight.
            const float mx = cx, my = cy + 30, mh = 4 + 18 * mouthOpen;
            float inside = Ellipse(fx, fy, mx, my, 30, mh, 1.2f) * Clamp01(fy - my + 3);
            Colour m = Mix(mouth, tongue, Ellipse(fx, fy, mx, my + mh * 0.7f, 16, mh * 0.5f, 1.2f));
            c = Mix(c, outline, Ellipse(fx, fy, mx, my, 33, mh + 3, 1.2f) * Clamp01(fy - my + 5));
            c = Mix(c, m, inside);

            // The clip's progress along the bottom.
            if (y >= kHeight - 10 && y < kHeight - 4 && x >= 8 && x < kWidth - 8) {
                const bool done = float(x - 8) / float(kWidth - 16) <= float(frame + 1) / kFrames;
                c = done ? Rgb(255, 255, 255) : Rgb(30, 30, 60);
            }
            p.Set(x, y, c);
        }
    }
    return p;
}

}  // namespace

bool GenerateVideoTexture(const GenContext& context) {
    std::vector<Picture> frames;
    frames.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) frames.push_back(Frame(i));
    return WriteMjpegAvi(context.Path("Data/face2.avi"), frames, kFramesPerSecond);
}

}  // namespace assetgen
