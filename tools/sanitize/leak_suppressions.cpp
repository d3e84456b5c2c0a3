// Built into every program of the sanitizer build: the leak checker's list of
// memory that the GL driver, the font and desktop libraries keep until the
// process ends by design. Everything else that is never freed is reported,
// in the build step that generates the data as in the tests and the sweep.
extern "C" const char* __lsan_default_suppressions() {
    return
        // Mesa: the GLX client, the software rasteriser and its LLVM JIT.
        "leak:libGLX_mesa.so\n"
        "leak:libgallium\n"
        "leak:swrast_dri.so\n"
        "leak:libLLVM\n"
        "leak:libglapi.so\n"
        // Font configuration caches and the desktop bus.
        "leak:libfontconfig.so\n"
        "leak:libdbus-1.so\n"
        // Xlib and XCB connection state.
        "leak:libX11.so\n"
        "leak:libxcb\n";
}
