#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <thread>
#include <vector>

#include "host/common/glide.h"
#include "host/common/real_clock_frontend.h"
#include "host/sdl/audio_bell.h"
#include "host/sdl/key_translation.h"
#include "host/sdl/present_cost.h"
#include "host/sdl/text_frame.h"
#include "host/sdl/window_geometry.h"
#include "host/sdl/window_stats.h"
#include "machine/frontend.h"
#include "machine/screen_view.h"

namespace host::sdl {

// The machine shown in an SDL window. Frames are presented from inside the
// machine's waits and idle polls, only when the picture, the cursor or the
// blink phase changed and only when the next deadline leaves room for a
// present, so a present that waits for the monitor never delays the program.
class WindowFrontend : public RealClockFrontend {
public:
    WindowFrontend(const HostOptions& options, const RunContext& context, SDL_Window* window, SDL_Renderer* renderer);
    ~WindowFrontend() override;

    void bell(machine::Machine& machine) override;

protected:
    void waitUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void endKeyPoll(machine::Machine& machine, bool idle) override;
    // The program waits for a person: show what it drew, then sleep until
    // an event or the next thing due (a blink, the tape, the bell).
    void rest(machine::Machine& machine) override;
    // The program works: read events, and show it now and then.
    void look(machine::Machine& machine) override;
    void keyEntered(std::uint16_t word) override;
    void writeStats(std::ostream& out) const override;

private:
    // Input (window_input.cpp).
    void pumpEvents(machine::Machine& machine);
    void handleEvent(machine::Machine& machine, const SDL_Event& event);

    // Timing (window_timing.cpp).
    // Blocks until an event arrives or the time passes, never past it
    // (no time: until an event).
    void waitForEventsUntil(std::optional<std::int64_t> untilNs);

    // Presenting (window_presenting.cpp).
    bool frameDue(const machine::Machine& machine, std::int64_t nowNs) const;
    void present(machine::Machine& machine, std::int64_t nowNs);
    void rebuildPicture(const machine::Machine& machine, const BlinkPhase& blink);
    void updateCursor(const machine::Machine& machine, const BlinkPhase& blink);
    // Only the blink phase changed: the cells with attribute bit 7, drawn and uploaded again.
    void redrawBlinkingCells(const machine::Machine& machine, const BlinkPhase& blink);
    std::optional<std::pair<int, int>> cursorCellToDraw(const machine::Machine& machine, const BlinkPhase& blink) const;
    void uploadCell(int row, int column, const std::uint32_t* pixels, int pitch);
    // The largest 4:3 area of the window, where the picture goes.
    Rect pictureView() const;

    // The glide and the marker (window_glide.cpp).
    // Whether the picture glides now: the glide is on and the display rolls.
    bool glides(const machine::Machine& machine) const;
    // The shift a present would show now, without taking it as shown.
    int glideShiftAt(const machine::Machine& machine, std::int64_t nowNs) const;
    // A frame of the glide is due: the monitor's next frame has come and the
    // picture stands off the framebuffer, or is to.
    bool glideFrameDue(const machine::Machine& machine, std::int64_t nowNs) const;
    // When the next frame of the glide is due, while the picture glides.
    std::optional<std::int64_t> nextGlideFrameNs(const machine::Machine& machine, std::int64_t nowNs) const;
    // Before the framebuffer goes into the texture: once the picture has
    // moved since, the texture's picture is kept to fill the strip the glide opens.
    void keepPictureBeforeStep(const machine::Machine& machine);
    // Takes the shift this frame shows and makes the tall picture it is cut from.
    void prepareGraphicsFrame(const machine::Machine& machine, Rect view, bool flipped, std::int64_t nowNs);
    // Draws the graphics picture into the view at the shift taken.
    void drawGraphicsFrame(Rect view);
    void drawMarker(Rect view, bool mirrored, bool flipped);

    HostOptions options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    AudioBell bell_;
    KeyTranslator translator_;
    std::uint16_t lastKeyModifiers_ = 0;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    PollPacer pacer_;
    // The program waited since its last key poll: its presents belong in the waits.
    bool waitedSincePoll_ = false;
    std::int64_t lastPresentNs_ = 0;
    // A wake-up of the host (wake_pipe.h: a signal) reaches SDL's event
    // wait as an event, pushed by a thread that waits for it.
    std::atomic<bool> stopWaker_{false};
    std::thread waker_;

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
    std::int64_t refreshNs_;  // the monitor's frame period
    PresentCost presentCost_;

    // The glide: what it showed last, and the picture from before the last
    // step (in a second texture) for the strip the shift opens.
    bool glideOn_;  // --no-glide, or a renderer that cannot draw into a texture, shows the steps
    GlideState glide_;
    int shownShiftPx_ = 0;
    std::int64_t glideFrameDueNs_ = 0;
    SDL_Texture* previousTexture_ = nullptr;
    std::uint64_t textureSteps_ = 0;  // the timeline's steps when the texture was filled
    std::optional<std::uint64_t> previousSteps_;
    // The tall picture the glide's frames are cut from, and what it holds.
    struct TallPicture {
        std::uint64_t generation = ~std::uint64_t{0};
        std::uint64_t steps = 0;
        bool withDropped = false;
        int stepRows = 0;
        int width = 0;
        int height = 0;
        bool flipped = false;
        bool operator==(const TallPicture&) const = default;
    };
    SDL_Texture* tallTexture_ = nullptr;
    TallPicture tallShows_;
    SDL_Rect tallFrame_{};

    WindowStats stats_;  // written when the run ends (host_files.h)
};

}  // namespace host::sdl
