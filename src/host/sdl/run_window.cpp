#include "host/sdl/run_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "host/common/run_program.h"
#include "platform/termination_signals.h"
#include "host/sdl/open_gl_check.h"
#include "host/sdl/window_frontend.h"
#include "host/sdl/window_geometry.h"
#include "host/sdl/window_placement.h"

namespace host::sdl {

namespace {

const char* environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The displays the environment names, and SDL's drivers for them. SDL
// would otherwise fall back to a driver that draws nowhere, and the program
// would run with no window at all.
struct DisplayChoice {
    std::string drivers;  // empty: SDL_VIDEODRIVER chooses, or there is no display
    std::string named;    // for messages, e.g. "DISPLAY=:0"
};

DisplayChoice displayFromEnvironment() {
    DisplayChoice choice;
    auto name = [&](const char* variable) {
        const char* value = environmentValue(variable);
        if (!value) return false;
        if (!choice.named.empty()) choice.named += " and ";
        choice.named += std::string(variable) + "=" + value;
        return true;
    };
    // In SDL's own order of preference.
    if (name("DISPLAY")) choice.drivers = "x11";
    if (name("WAYLAND_DISPLAY")) choice.drivers += choice.drivers.empty() ? "wayland" : ",wayland";
    if (name("SDL_VIDEODRIVER")) choice.drivers.clear();
    return choice;
}

void prepareSdl(const DisplayChoice& display) {
    // The program's own handlers save the script; SDL's would turn a signal into a close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whole pixels: the font and the framebuffer stay crisp at every scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The software renderer draws straight into the window, not through OpenGL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!display.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, display.drivers.c_str());
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    return renderer;
}

struct SdlSession {
    SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO) == 0) {}
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok;
};

WindowOutcome notOpened(const DisplayChoice& display, const std::string& what) {
    return {false, 1, "cannot open a window on " + display.named + ": " + what};
}

}  // namespace

WindowOutcome runWindow(const HostOptions& options, const RunContext& context) {
    const DisplayChoice display = displayFromEnvironment();
    if (display.named.empty())
        return {false, 1, "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)"};
    prepareSdl(display);
    SdlSession session;
    if (!session.ok) return notOpened(display, SDL_GetError());

    const int displays = SDL_GetNumVideoDisplays();
    int monitor = options.display - 1;
    if (displays > 0 && monitor >= displays) {
        std::cerr << "scriptroller: --display " << options.display << ": there " << (displays == 1 ? "is" : "are")
                  << " only " << displays << " display" << (displays == 1 ? "" : "s") << "; opening on display 1\n";
        monitor = 0;
    }
    if (displays <= 0) monitor = 0;
    // The size until the window manager tells its frame, once the window is shown.
    const Rect usable = usableArea(monitor);
    const Size size = initialWindowSize({usable.width, usable.height});
    // Hidden until its renderer is chosen: an OpenGL renderer remakes the window.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    const std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window(
        SDL_CreateWindow("scriptroller", SDL_WINDOWPOS_CENTERED_DISPLAY(monitor),
                         SDL_WINDOWPOS_CENTERED_DISPLAY(monitor), size.width, size.height, flags),
        SDL_DestroyWindow);
    if (!window) return notOpened(display, SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), 160, 120);
    // Where OpenGL would only be emulated, SDL's own software renderer costs
    // far less; SDL_RENDER_DRIVER overrides the choice.
    if (!environmentValue("SDL_RENDER_DRIVER") && openGlWouldBeEmulated(window.get())) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(createRenderer(window.get()),
                                                                                 SDL_DestroyRenderer);
    if (!renderer) return notOpened(display, std::string("cannot draw in it: ") + SDL_GetError());
    // Its size, its place and full screen come with its frame, once shown (window_placement.h).
    SDL_ShowWindow(window.get());
    platform::installTerminationSignalHandlers();
    WindowFrontend frontend(options, context, window.get(), renderer.get());
    return {true, runProgramOn(frontend, options, context, std::cerr), {}};
}

}  // namespace host::sdl
