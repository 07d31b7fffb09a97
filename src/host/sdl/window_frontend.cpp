#include "host/sdl/window_frontend.h"

#include <poll.h>

#include <cerrno>
#include <ostream>

#include "platform/wake_pipe.h"

// The window's frontend is one object whose work is split by idea:
// window_timing.cpp (waits and rests), window_input.cpp (events and keys),
// window_presenting.cpp (the picture), window_glide.cpp (the picture between
// the steps of the rolling display, and the marker) and window_stats.cpp
// (the counts).
namespace host::sdl {

namespace {

std::int64_t refreshPeriodNs(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1'000'000'000LL / mode.refresh_rate;
    }
    return 1'000'000'000LL / 60;
}

}  // namespace

WindowFrontend::WindowFrontend(const HostOptions& options, const RunContext& context, SDL_Window* window,
                               SDL_Renderer* renderer)
    : RealClockFrontend(options, context, options.files.windowStats), options_(options), window_(window),
      renderer_(renderer), fullscreen_(options.fullscreen), refreshNs_(refreshPeriodNs(window)),
      presentCost_(refreshNs_), glideOn_(options.glide && SDL_RenderTargetSupported(renderer)) {
    if (!options.files.windowFrames.empty()) stats_.logFramesTo(options.files.windowFrames);
    SDL_StartTextInput();
    SDL_RendererInfo info{};
    softwareRenderer_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (const int fd = platform::wakeFd(); fd >= 0) {
        waker_ = std::thread([this, fd] {
            for (;;) {
                pollfd wake{fd, POLLIN, 0};
                if (::poll(&wake, 1, -1) < 0 && errno != EINTR) return;
                platform::drainWakes();
                if (stopWaker_.load()) return;
                SDL_Event event{};
                event.type = SDL_USEREVENT;
                SDL_PushEvent(&event);
            }
        });
    }
}

WindowFrontend::~WindowFrontend() {
    if (waker_.joinable()) {
        stopWaker_.store(true);
        platform::wakeHost();
        waker_.join();
    }
    if (texture_) SDL_DestroyTexture(texture_);
    if (previousTexture_) SDL_DestroyTexture(previousTexture_);
    if (tallTexture_) SDL_DestroyTexture(tallTexture_);
}

void WindowFrontend::writeStats(std::ostream& out) const { stats_.write(out, clock().nowNs(), refreshNs_); }

}  // namespace host::sdl
