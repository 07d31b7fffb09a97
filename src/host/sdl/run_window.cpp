#include "host/sdl/run_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "host/common/run_program.h"
#include "host/common/termination_signals.h"
#include "host/sdl/window_frontend.h"
#include "host/sdl/window_geometry.h"

namespace host::sdl {

namespace {

bool environmentNames(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void prepareSdl() {
    // The program's own handlers save the script; SDL's would turn a signal into a close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whole pixels: the font and the framebuffer stay crisp at every scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The software renderer draws straight into the window, not through OpenGL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

// An OpenGL renderer that the processor emulates (a display without a GPU,
// such as a virtual one) costs far more than SDL's own software renderer.
bool emulatedOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned glRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRenderer) : nullptr;
    if (!name) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string_view::npos || text.find("softpipe") != std::string_view::npos ||
           text.find("Software Rasterizer") != std::string_view::npos;
}

// Asked on a hidden window of its own, so that the program's window is made
// once, for the renderer it keeps.
bool openGlIsEmulated() {
    if (std::getenv("SDL_RENDER_DRIVER")) return false;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!probe) return false;
    SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, 0);
    const bool emulated = renderer && emulatedOpenGl(renderer);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(probe);
    return emulated;
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    return renderer;
}

struct SdlSession {
    SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO) == 0) {}
    ~SdlSession() { SDL_Quit(); }
    bool ok;
};

}  // namespace

bool displayAvailable() {
    if (!environmentNames("DISPLAY") && !environmentNames("WAYLAND_DISPLAY") && !environmentNames("SDL_VIDEODRIVER")) {
        return false;
    }
    prepareSdl();
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int runWindow(const HostOptions& options) {
    prepareSdl();
    SdlSession session;
    if (!session.ok) {
        std::cerr << "scriptroller: cannot open a window: " << SDL_GetError() << '\n';
        return 2;
    }
    installTerminationSignalHandlers();
    // Held for the whole run, so that the OpenGL library is not unloaded after
    // the probe (its allocations then stay traceable).
    SDL_GL_LoadLibrary(nullptr);
    if (openGlIsEmulated()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");

    SDL_Rect usable{0, 0, baseViewSize.width, baseViewSize.height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const Size size = initialWindowSize({usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow("scriptroller", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                         flags),
        SDL_DestroyWindow);
    if (!window) {
        std::cerr << "scriptroller: cannot open a window: " << SDL_GetError() << '\n';
        return 2;
    }
    SDL_SetWindowMinimumSize(window.get(), 160, 120);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(createRenderer(window.get()),
                                                                                 SDL_DestroyRenderer);
    if (!renderer) {
        std::cerr << "scriptroller: cannot draw in the window: " << SDL_GetError() << '\n';
        return 2;
    }
    WindowFrontend frontend(options, window.get(), renderer.get());
    return runProgramOn(frontend, options, std::cerr);
}

}  // namespace host::sdl
