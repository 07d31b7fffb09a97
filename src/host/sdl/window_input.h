#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "host/common/key_queue.h"
#include "host/common/mouse_latch.h"
#include "host/sdl/key_translation.h"
#include "host/sdl/window_placement.h"
#include "host/sdl/window_presenter.h"

namespace machine {
class Machine;
}

namespace host::sdl {

// What reaches the window from the person and the system: keys (into the
// host's key queue), the mouse buttons (into its latch), the close button,
// Alt+Enter, resizes and lost textures (to the presenter).
class WindowInput {
public:
    WindowInput(SDL_Window* window, bool fullscreen, KeyQueue& keys, MouseLatch& mouse, WindowPresenter& presenter);

    // Takes every event that waits.
    void pump(machine::Machine& machine);

    // The window's close button was pressed (or the system asked), and no
    // Esc has answered it yet.
    bool closeRequested() const { return closeRequested_; }
    void closeAnswered() { closeRequested_ = false; }

private:
    void handle(machine::Machine& machine, const SDL_Event& event);

    WindowPlacement placement_;
    KeyQueue& keys_;
    MouseLatch& mouse_;
    WindowPresenter& presenter_;
    KeyTranslator translator_;
    std::uint16_t lastKeyModifiers_ = 0;
    bool closeRequested_ = false;
};

}  // namespace host::sdl
