// What reaches the window from the person and the system: keys, buttons,
// the close button, resizes and lost textures, a signal; and the polls at
// which the program asks for them.
#include "host/sdl/close_request.h"
#include "host/sdl/window_frontend.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host::sdl {

namespace {

constexpr std::uint16_t escWord = 0x011B;

}  // namespace

void WindowFrontend::endKeyPoll(machine::Machine& machine, bool idle) {
    if (idle) {
        const bool text = machine::currentScreen(machine).kind == machine::ScreenKind::Text;
        stats_.noteIdlePoll(!text, nowNs());
        // Closing the window asks what Esc asks in the editor, once the editor
        // can answer, and never answers the question itself.
        if (closeRequested_ && text && machine.keyboard().empty() && keys().empty()) {
            closeRequested_ = false;
            if (!saveFirstQuestionShown(program())) arriveKey(machine, escWord);
        }
    }
    RealClockFrontend::endKeyPoll(machine, idle);
    waitedSincePoll_ = false;
}

void WindowFrontend::bell(machine::Machine&) { bell_.ring(nowNs()); }

void WindowFrontend::keyEntered(std::uint16_t) { stats_.noteKeyPushed(nowNs()); }

void WindowFrontend::pumpEvents(machine::Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(machine, event);
}

void WindowFrontend::handleEvent(machine::Machine& machine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_KEYDOWN: {
        lastKeyModifiers_ = event.key.keysym.mod;
        const auto result = translator_.keyDown(event.key.keysym.scancode, event.key.keysym.mod);
        if (result.toggleFullscreen) {
            if (!event.key.repeat) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                windowDirty_ = true;
            }
        } else if (result.word) {
            arriveKey(machine, *result.word);
        }
        break;
    }
    case SDL_KEYUP: lastKeyModifiers_ = event.key.keysym.mod; break;
    case SDL_TEXTINPUT:
        arriveKeys(machine, translator_.textInput(event.text.text, lastKeyModifiers_));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
        const auto button = event.button.button == SDL_BUTTON_LEFT ? MouseLatch::Button::Left : MouseLatch::Button::Right;
        if (event.type == SDL_MOUSEBUTTONDOWN) mouse().press(button);
        else mouse().release(button);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: windowDirty_ = true; break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture's contents are gone: upload the whole picture again.
        shownGeneration_ = ~std::uint64_t{0};
        previousSteps_.reset();
        tallShows_ = {};
        windowDirty_ = true;
        break;
    default: break;
    }
}

}  // namespace host::sdl
