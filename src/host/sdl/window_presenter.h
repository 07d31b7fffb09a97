#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "host/common/host_options.h"
#include "host/common/reading_marker.h"
#include "host/common/text_look.h"
#include "host/sdl/present_cost.h"
#include "host/sdl/window_geometry.h"
#include "host/sdl/window_glide.h"
#include "host/sdl/window_stats.h"
#include "machine/screen_view.h"
#include "platform/real_time_clock.h"

namespace machine {
class Machine;
}

namespace host::sdl {

// The picture in the window: the framebuffer or the text page drawn into a
// texture (only what changed: the blinking cells, the cursor's cell), and
// presented at 4:3, turned as asked, gliding while the display rolls, with
// the reading marker over it.
class WindowPresenter {
public:
    WindowPresenter(const HostOptions& options, SDL_Renderer* renderer, std::int64_t refreshNs,
                    const platform::RealTimeClock& clock, WindowStats& stats);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // The picture, the cursor or the blink phase changed since the last present.
    bool frameDue(const machine::Machine& machine, std::int64_t nowNs) const;
    void present(const machine::Machine& machine, std::int64_t nowNs);
    // When the next frame of the glide is due, while the picture glides.
    std::optional<std::int64_t> nextGlideFrameNs(const machine::Machine& machine, std::int64_t nowNs) const;

    // When the text shown next changes by itself: the cursor's blink phase
    // while a cursor shows, the characters' while some cell blinks (none:
    // the text stands until the machine changes it).
    std::optional<std::int64_t> nextBlinkNs(const machine::Machine& machine, std::int64_t nowNs) const;
    std::int64_t lastPresentNs() const { return lastPresentNs_; }
    PresentCost& cost() { return presentCost_; }

    // The window must be drawn again whole (exposed, resized, full screen).
    void windowChanged() { windowDirty_ = true; }
    // The textures' contents are gone: the whole picture goes up again.
    void texturesLost();

private:
    void rebuildPicture(const machine::Machine& machine, const BlinkPhase& blink);
    void updateCursor(const machine::Machine& machine, const BlinkPhase& blink);
    // Only the blink phase changed: the cells with attribute bit 7, drawn and uploaded again.
    void redrawBlinkingCells(const machine::Machine& machine, const BlinkPhase& blink);
    std::optional<std::pair<int, int>> cursorCellToDraw(const machine::Machine& machine, const BlinkPhase& blink) const;
    void uploadCell(int row, int column, const std::uint32_t* pixels, int pitch);
    void drawMarker(const machine::Machine& machine);
    // Where the rolling display and the marker beside it go in the window.
    MarkedPicture markedView(const machine::Machine& machine) const;
    // The largest 4:3 area of the window, where the picture goes (beside the
    // marker, when there is one).
    Rect pictureView(const machine::Machine& machine) const;
    WindowGlide::Shown shown() const { return {texture_, textureShape_, shownGeneration_, pixels_}; }

    const bool mirror_;
    const bool flip_;
    const bool marker_;
    SDL_Renderer* renderer_;
    const platform::RealTimeClock& clock_;
    WindowStats& stats_;
    WindowGlide glide_;

    // What the texture shows.
    SDL_Texture* texture_ = nullptr;
    machine::ScreenShape textureShape_{machine::ScreenKind::Text, 0, 0};
    std::vector<std::uint32_t> pixels_;
    std::uint64_t shownGeneration_ = ~std::uint64_t{0};
    bool shownCharactersOn_ = true;
    bool hasBlinkingCells_ = false;
    std::vector<std::pair<int, int>> blinkingCells_;  // row, column of the cells that blink, as last drawn
    std::optional<std::pair<int, int>> cursorDrawnAt_;
    bool windowDirty_ = true;
    bool pointerShown_ = true;
    bool softwareRenderer_ = false;
    PresentCost presentCost_;
    std::int64_t lastPresentNs_ = 0;
};

}  // namespace host::sdl
