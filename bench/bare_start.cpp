// A bare program's start, for bench/start_up_run: SDL2 and GL only, the
// host's window attributes and size, lesson 05's frames, each swapped and
// fenced, exit (after FRAMES frames, 1 by default).
//
//   bare_start WIDTH HEIGHT VIEW_TOP VIEW_HEIGHT [FRAMES]
#include <SDL.h>

#include <cstdlib>

#include "bench/bare_loop.h"
#include "lessons/common/lesson_kit.h"
#include "lessons/lessons.h"
#include "platform/window/frame_fence.h"

// The two kit calls lesson 05 makes that speak to the host; defined here,
// they keep the host (and the libraries it loads) out of this program.
namespace lessons {
void ClaimLessonId(const char*) {}
bool AnimationPlaying() {
    return true;
}
}  // namespace lessons

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) return 2;
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const int frames = argc == 6 ? std::max(1, std::atoi(argv[5])) : 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    platform::SetSwapWaitsForDrawing(true);
    SDL_GLContext context = nullptr;
    SDL_Window* window = bench::OpenBareWindow(width, height, context);
    if (!window) return 1;
    lesson05::Init();
    bench::SetLessonView(width, height, std::atoi(argv[3]), std::atoi(argv[4]));
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        lesson05::Draw();
        SDL_GL_SwapWindow(window);
        platform::FencePresentedFrame();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
