#include "host/sdl/window_placement.h"

namespace host::sdl {

namespace {

// A window manager reports the frame once it has taken the window, which it
// does as the window is shown; this waits a little for that, and no more.
constexpr int frameWaitMs = 200;
constexpr int frameLookMs = 5;

Frame frameOf(SDL_Window* window) {
    Frame frame;
    for (int waited = 0;; waited += frameLookMs) {
        SDL_PumpEvents();
        // Not known to the video driver at all (Wayland): no frame to wait for.
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
        if (frame.top || frame.left || frame.bottom || frame.right || waited >= frameWaitMs) return frame;
        SDL_Delay(frameLookMs);
    }
}

void place(SDL_Window* window, Rect rect) {
    SDL_SetWindowSize(window, rect.width, rect.height);
    SDL_SetWindowPosition(window, rect.x, rect.y);
}

}  // namespace

Rect usableArea(int display) {
    SDL_Rect usable{0, 0, baseViewSize.width, baseViewSize.height};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    return {usable.x, usable.y, usable.w, usable.h};
}

void fitWindowToScreen(SDL_Window* window) {
    const Frame frame = frameOf(window);
    const int display = SDL_GetWindowDisplayIndex(window);
    const Rect usable = usableArea(display < 0 ? 0 : display);
    place(window, centredWindow(usable, frame, initialWindowSize({usable.width, usable.height}, frame)));
}

void WindowPlacement::toggleFullscreen() {
    if (!fullscreen_) {
        Rect rect{};
        SDL_GetWindowPosition(window_, &rect.x, &rect.y);
        SDL_GetWindowSize(window_, &rect.width, &rect.height);
        windowed_ = rect;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        fullscreen_ = true;
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    fullscreen_ = false;
    // Without a window manager the window keeps the screen's size; with one
    // it may keep its own idea of the place.
    if (windowed_) place(window_, *windowed_);
    else fitWindowToScreen(window_);
}

}  // namespace host::sdl
