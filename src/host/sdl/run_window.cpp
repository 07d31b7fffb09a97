#include "host/sdl/run_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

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
    installTerminationSignals();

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
    SDL_Renderer* created = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC);
    if (!created) created = SDL_CreateRenderer(window.get(), -1, 0);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(created, SDL_DestroyRenderer);
    if (!renderer) {
        std::cerr << "scriptroller: cannot draw in the window: " << SDL_GetError() << '\n';
        return 2;
    }
    WindowFrontend frontend(options, window.get(), renderer.get());
    return runProgramOn(frontend, options, std::cerr);
}

}  // namespace host::sdl
