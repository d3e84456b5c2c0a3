// A bare program's start, for bench/start_up_run: SDL2 and GL only, the
// host's window attributes and size, lesson 05's first frame, one swap, the
// frame fence, exit.
//
//   bare_start WIDTH HEIGHT VIEW_TOP VIEW_HEIGHT
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdlib>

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

namespace {

// The host's window attributes, its first frame of lesson 05 and its fence.
int BareStart(int width, int height, int viewTop, int viewHeight) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    platform::SetSwapWaitsForDrawing(true);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window =
        SDL_CreateWindow("bare start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);
    lesson05::Init();
    glViewport(0, height - viewTop - viewHeight, width, viewHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / viewHeight, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    lesson05::Draw();
    SDL_GL_SwapWindow(window);
    platform::FencePresentedFrame();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    return BareStart(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                     std::atoi(argv[4]));
}
