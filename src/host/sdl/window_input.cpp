// What reaches the window from the person and the system: keys, buttons,
// the close button, resizes and lost textures, a signal; and the polls at
// which the program asks for them.
#include "host/common/key_log_format.h"
#include "platform/termination_signals.h"
#include "host/sdl/close_request.h"
#include "host/sdl/window_frontend.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host::sdl {

namespace {

constexpr std::uint16_t escWord = 0x011B;

}  // namespace

void WindowFrontend::keyPoll(machine::Machine& machine, bool idle) {
    checkTermination();
    if (idle) {
        const bool text = machine::currentScreen(machine).kind == machine::ScreenKind::Text;
        stats_.noteIdlePoll(!text, clock_.nowNs());
        if (tape_ && machine.keyboard().empty()) tape_->atIdlePoll(machine, clock_.nowNs());
        // Closing the window asks what Esc asks in the editor, once the editor
        // can answer, and never answers the question itself.
        if (closeRequested_ && text && machine.keyboard().empty()) {
            closeRequested_ = false;
            if (!saveFirstQuestionShown(program_)) pushKey(machine, escWord);
        }
    }
    const bool waiting = idle && machine.keyboard().empty();
    act(machine, pacer_.keyPoll(machine.workDone(), waiting, [this] { return clock_.nowNs(); }));
    waitedSincePoll_ = false;
}

void WindowFrontend::mousePoll(machine::Machine& machine) {
    checkTermination();
    act(machine, pacer_.mousePoll(machine.workDone(), [this] { return clock_.nowNs(); }));
    const auto state = buttons_.poll();
    machine.setMouseButtons(state[ButtonLatch::Left], state[ButtonLatch::Right]);
}

void WindowFrontend::bell(machine::Machine&) { bell_.ring(clock_.nowNs()); }

void WindowFrontend::checkTermination() const {
    platform::throwIfTerminationRequested();
}

void WindowFrontend::pushKey(machine::Machine& machine, std::uint16_t word) {
    const bool kept = machine.pushKey(word);
    stats_.noteKeyPushed(clock_.nowNs());
    if (keyLog_.is_open()) keyLog_ << keyLogLine(word, kept) << std::flush;
}

void WindowFrontend::pumpEvents(machine::Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(machine, event);
}

void WindowFrontend::handleEvent(machine::Machine& machine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_KEYDOWN: {
        lastKeyModifiers_ = event.key.keysym.mod;
        const auto result = keys_.keyDown(event.key.keysym.scancode, event.key.keysym.mod);
        if (result.toggleFullscreen) {
            if (!event.key.repeat) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                windowDirty_ = true;
            }
        } else if (result.word) {
            pushKey(machine, *result.word);
        }
        break;
    }
    case SDL_KEYUP: lastKeyModifiers_ = event.key.keysym.mod; break;
    case SDL_TEXTINPUT:
        for (const std::uint16_t word : keys_.textInput(event.text.text, lastKeyModifiers_)) pushKey(machine, word);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
        const auto button = event.button.button == SDL_BUTTON_LEFT ? ButtonLatch::Left : ButtonLatch::Right;
        if (event.type == SDL_MOUSEBUTTONDOWN) buttons_.press(button);
        else buttons_.release(button);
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
