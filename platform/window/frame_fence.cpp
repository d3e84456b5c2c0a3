#include "platform/window/frame_fence.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdint>

namespace platform {

namespace {

// The sync entry points, from GL 3.2 or ARB_sync.
using Sync = struct __GLsync*;
using FenceSyncFn = Sync(APIENTRY*)(GLenum, GLbitfield);
using ClientWaitSyncFn = GLenum(APIENTRY*)(Sync, GLbitfield, uint64_t);
using DeleteSyncFn = void(APIENTRY*)(Sync);
constexpr GLenum kSyncGpuCommandsComplete = 0x9117;
constexpr GLbitfield kSyncFlushCommandsBit = 0x00000001;
constexpr GLenum kTimeoutExpired = 0x911B;
constexpr uint64_t kOneSecondNs = 1000000000ull;

struct FenceState {
    bool on = false;
    void* context = nullptr;  // the context the fence and entry points belong to
    Sync fence = nullptr;
    uint64_t waits = 0;
    FenceSyncFn fenceSync = nullptr;
    ClientWaitSyncFn clientWaitSync = nullptr;
    DeleteSyncFn deleteSync = nullptr;
};

FenceState& F() {
    static FenceState state;
    return state;
}

void BindTo(void* context) {
    FenceState& f = F();
    f.context = context;
    f.fence = nullptr;
    f.fenceSync = reinterpret_cast<FenceSyncFn>(SDL_GL_GetProcAddress("glFenceSync"));
    f.clientWaitSync =
        reinterpret_cast<ClientWaitSyncFn>(SDL_GL_GetProcAddress("glClientWaitSync"));
    f.deleteSync = reinterpret_cast<DeleteSyncFn>(SDL_GL_GetProcAddress("glDeleteSync"));
    if (!f.fenceSync || !f.clientWaitSync || !f.deleteSync) f.fenceSync = nullptr;
}

}  // namespace

void SetSwapWaitsForDrawing(bool on) {
    F().on = on;
}

void FencePresentedFrame() {
    FenceState& f = F();
    if (!f.on) return;
    void* context = SDL_GL_GetCurrentContext();
    if (!context) return;
    if (context != f.context) BindTo(context);
    if (!f.fenceSync) {
        glFinish();
        ++f.waits;
        return;
    }
    if (f.fence) {
        // Waits in slices: a driver that never signals ends the wait rather than the run.
        for (int slice = 0; slice < 10; ++slice) {
            GLenum result = f.clientWaitSync(f.fence, kSyncFlushCommandsBit, kOneSecondNs);
            if (result != kTimeoutExpired) break;
        }
        f.deleteSync(f.fence);
        f.fence = nullptr;
        ++f.waits;
    }
    f.fence = f.fenceSync(kSyncGpuCommandsComplete, 0);
    if (f.fence) glFlush();
}

uint64_t FramesWaitedFor() {
    return F().waits;
}

void ForgetFrameFence(void* context) {
    FenceState& f = F();
    if (context != f.context) return;
    // Deleted while its context is still there; a later context starts afresh.
    if (f.fence && SDL_GL_GetCurrentContext() == context) f.deleteSync(f.fence);
    f.fence = nullptr;
    f.context = nullptr;
}

}  // namespace platform
