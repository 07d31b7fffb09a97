#include "host/sdl/window_placement.h"

namespace host::sdl {

namespace {

// A window manager reports the frame once it has taken the window, which it
// does as the window is shown; this waits a little for that, and no more.
constexpr int frameWaitMs = 200;
constexpr int frameLookMs = 5;

std::optional<Frame> frameOf(SDL_Window* window) {
    Frame frame;
    for (int waited = 0;; waited += frameLookMs) {
        SDL_PumpEvents();
        // Not known to the video driver at all (Wayland): no frame to wait for.
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
            return std::nullopt;
        }
        if (frame.top || frame.left || frame.bottom || frame.right) return frame;
        if (waited >= frameWaitMs) return Frame{};
        SDL_Delay(frameLookMs);
    }
}

void place(SDL_Window* window, Rect rect) {
    SDL_SetWindowSize(window, rect.width, rect.height);
    SDL_SetWindowPosition(window, rect.x, rect.y);
}

int displayOf(SDL_Window* window) {
    const int display = SDL_GetWindowDisplayIndex(window);
    return display < 0 ? 0 : display;
}

}  // namespace

Rect usableArea(int display) {
    SDL_Rect usable{0, 0, baseViewSize.width, baseViewSize.height};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
    return {usable.x, usable.y, usable.w, usable.h};
}

WindowPlacement::WindowPlacement(SDL_Window* window, bool fullscreen) : window_(window) {
    const std::optional<Frame> frame = frameOf(window_);
    // Where the driver knows no frames (Wayland), the compositor does the rest.
    managed_ = !frame || frame->top || frame->left || frame->bottom || frame->right;
    const Rect usable = usableArea(displayOf(window_));
    place(window_, centredWindow(usable, frame.value_or(Frame{}),
                                 initialWindowSize({usable.width, usable.height}, frame.value_or(Frame{}))));
    if (fullscreen) toggleFullscreen();
}

void WindowPlacement::toggleFullscreen() {
    if (!fullscreen_) {
        Rect rect{};
        SDL_GetWindowPosition(window_, &rect.x, &rect.y);
        SDL_GetWindowSize(window_, &rect.width, &rect.height);
        windowed_ = rect;
        if (managed_) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_Rect bounds{};
            SDL_GetDisplayBounds(displayOf(window_), &bounds);
            place(window_, {bounds.x, bounds.y, bounds.w, bounds.h});
        }
        fullscreen_ = true;
        return;
    }
    if (managed_) SDL_SetWindowFullscreen(window_, 0);
    fullscreen_ = false;
    // A window manager may keep its own idea of the size and the place.
    if (windowed_) place(window_, *windowed_);
}

}  // namespace host::sdl
