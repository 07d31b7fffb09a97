/*
 * Empties SDL's event queue on each pump and passes every event to one handler, which sorts it by
 * type and forwards it. Nothing is drawn here: the presenter is merely told that its window or
 * textures changed, and a close request is kept as a flag until it is answered. The modifiers of
 * the last key event are remembered because SDL's text event carries none of its own.
 */
#include "host/sdl/window_input.h"

#include "host/sdl/window_clipboard.h"

namespace host::sdl {

WindowInput::WindowInput(SDL_Window* window, bool fullscreen, KeyQueue& keys, MouseLatch& mouse,
                         WindowPresenter& presenter)
    : placement_(window, fullscreen), keys_(keys), mouse_(mouse), presenter_(presenter) {
    SDL_StartTextInput();
}

void WindowInput::pump(machine::Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(machine, event);
}

void WindowInput::handle(machine::Machine& machine, const SDL_Event& event) {
    // An event taken here is finished: it never reaches the switch, so it changes neither the
    // remembered modifiers nor the close flag.
    if (takeHandOverEvent(keys_, machine, event)) return;
    switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_KEYDOWN: {
        lastKeyModifiers_ = event.key.keysym.mod;
        const auto result = translator_.keyDown(event.key.keysym.scancode, event.key.keysym.mod);
        if (result.toggleFullscreen) {
            // Holding the keys sends repeated key-downs; they are swallowed, or the window would
            // flip back and forth.
            if (!event.key.repeat) {
                placement_.toggleFullscreen();
                presenter_.windowChanged();
            }
        } else if (result.word) {
            keys_.arrive(machine, *result.word);
        }
        break;
    }
    case SDL_KEYUP: lastKeyModifiers_ = event.key.keysym.mod; break;
    case SDL_TEXTINPUT: keys_.arrive(machine, translator_.textInput(event.text.text, lastKeyModifiers_)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Other buttons must stop here, since the choice below takes whatever is not left for
        // right.
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
        const auto button =
            event.button.button == SDL_BUTTON_LEFT ? MouseLatch::Button::Left : MouseLatch::Button::Right;
        if (event.type == SDL_MOUSEBUTTONDOWN) mouse_.press(button);
        else mouse_.release(button);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: presenter_.windowChanged(); break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: presenter_.texturesLost(); break;
    default: break;
    }
}

}  // namespace host::sdl
