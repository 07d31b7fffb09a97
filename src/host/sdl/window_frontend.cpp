/*
 * Shows the machine's screen in an SDL window and feeds the machine keys and mouse buttons. Calls
 * from the running program drive it: at a poll the pacer chooses between passing, looking at
 * events and resting, and a timed sleep runs its own loop of events and frames. These paths ask
 * frameDue whether the window is out of date, and present then rebuilds the picture or redraws
 * just the blinking cells and the cursor. pixels_ holds the picture without the cursor, which is
 * put on the texture alone. A helper thread turns wakes from the pipe into SDL events, so that a
 * blocked wait ends.
 */
#include "host/sdl/window_frontend.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/common/termination_signals.h"
#include "host/sdl/close_request.h"
#include "host/common/wake_pipe.h"
#include "host/sdl/graphics_frame.h"
#include "host/sdl/window_geometry.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace host::sdl {

namespace {

constexpr std::uint16_t escWord = 0x011B;
constexpr std::int64_t msNs = 1'000'000;
// Room kept beyond a present's measured cost before a deadline.
constexpr std::int64_t presentMarginNs = 2 * msNs;
// How often the picture is shown while the program works without waiting
// (an import): progress a person can follow, at little cost to the work.
constexpr std::int64_t busyFrameIntervalNs = 33 * msNs;

// One refresh of the window's display, e.g. 16,666,666 ns at 60 Hz. SDL gives a rate of 0 when it
// does not know it, so 60 Hz is assumed then, which also keeps the division from failing. The
// constructor takes the result as the first guess at a present's cost.
std::int64_t refreshPeriodNs(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1'000'000'000LL / mode.refresh_rate;
    }
    return 1'000'000'000LL / 60;
}

// While this holds, the texture and pixels_ can be kept; a difference makes a frame due and has
// rebuildPicture allocate both anew.
bool sameShape(const machine::ScreenShape& a, const machine::ScreenShape& b) {
    return a.kind == b.kind && a.width == b.width && a.height == b.height;
}

}  // namespace

WindowFrontend::WindowFrontend(const HostOptions& options, SDL_Window* window, SDL_Renderer* renderer)
    : options_(options), window_(window), renderer_(renderer), fullscreen_(options.fullscreen),
      presentCost_(refreshPeriodNs(window)) {
    if (const char* path = std::getenv("SCRIPTROLLER_KEYLOG"); path && *path) keyLog_.open(path, std::ios::trunc);
    if (options.tapeText) tape_.emplace(TapePlayer::splitLines(*options.tapeText), options.machine.workingDirectory);
    SDL_StartTextInput();
    SDL_RendererInfo info{};
    // present relies on this flag: only with the software renderer does it count on the last frame
    // still being there, and so draw a few cells or leave out the clear.
    softwareRenderer_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // SDL's waits do not watch the pipe, so this thread does and pushes an event instead. The
    // event carries nothing and handleEvent ignores it; its whole use is to end a wait so that the
    // caller looks again.
    if (const int fd = wakeFd(); fd >= 0) {
        waker_ = std::thread([this, fd] {
            for (;;) {
                pollfd wake{fd, POLLIN, 0};
                // An interrupted poll goes on as if it were a wake, which costs one needless look;
                // another failure ends the thread.
                if (::poll(&wake, 1, -1) < 0 && errno != EINTR) return;
                drainWakes();
                if (stopWaker_.load()) return;
                SDL_Event event{};
                event.type = SDL_USEREVENT;
                SDL_PushEvent(&event);
            }
        });
    }
}

WindowFrontend::~WindowFrontend() {
    // The flag is set before the wake. The other way round, the thread could drain the wake, find
    // the flag still clear and block in poll again, and join would never return.
    if (waker_.joinable()) {
        stopWaker_.store(true);
        wakeHost();
        waker_.join();
    }
    // runWindow declares the renderer before the frontend, so it is still alive here. Destroying a
    // renderer frees its textures as well, so this has to come first.
    if (texture_) SDL_DestroyTexture(texture_);
    if (const char* path = std::getenv("SCRIPTROLLER_WINDOW_STATS"); path && *path) {
        std::ofstream out(path, std::ios::trunc);
        out << "seconds " << static_cast<double>(clock_.nowNs()) * 1e-9 << "\npresents " << stats_.presents
            << "\nuploads " << stats_.uploads << "\nwaits " << stats_.waits << "\nidle_polls " << stats_.idlePolls
            << "\npresent_ms " << static_cast<double>(stats_.presentNs) * 1e-6 << "\nsleeps " << stats_.sleeps
            << "\nchanges_at_sleeps " << stats_.changesAtSleeps << "\nkey_frames " << stats_.keyFrames
            << "\nkey_to_frame_ms_total " << static_cast<double>(stats_.keyToFrameNs) * 1e-6
            << "\nkey_to_frame_ms_max " << static_cast<double>(stats_.keyToFrameMaxNs) * 1e-6 << "\ngraphics_seconds "
            << static_cast<double>(stats_.graphicsNs) * 1e-9 << "\ngraphics_polls " << stats_.graphicsPolls
            << "\ngraphics_presents " << stats_.graphicsPresents << "\nempty_presents " << stats_.emptyPresents
            << '\n';
    }
}

// --- Time --------------------------------------------------------------------

void WindowFrontend::noteGraphicsTime(const machine::Machine& machine) {
    // Adds up the time between successive calls made in a graphics mode: calls at 10, 30 and 45 ms
    // add 35 ms. A call in text mode clears the mark, so that the time spent in text is not
    // counted when graphics return.
    if (machine::currentScreen(machine).kind != machine::ScreenKind::Graphics) {
        stats_.lastGraphicsCallNs.reset();
        return;
    }
    const std::int64_t now = clock_.nowNs();
    if (stats_.lastGraphicsCallNs) stats_.graphicsNs += now - *stats_.lastGraphicsCallNs;
    stats_.lastGraphicsCallNs = now;
}

// Each round takes in events, shows a due frame if there is room, then waits for an event, a blink
// change or the deadline. The normal return comes only once the deadline has passed; a termination
// signal leaves through the exception from checkTermination.
void WindowFrontend::sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    waitedSincePoll_ = true;
    noteGraphicsTime(machine);
    ++stats_.sleeps;
    // Counts the sleeps that find video memory changed since an earlier sleep, however many writes
    // came between.
    if (machine.memory().videoGeneration() != stats_.lastSeenGeneration) {
        stats_.lastSeenGeneration = machine.memory().videoGeneration();
        ++stats_.changesAtSleeps;
    }
    bool passedOver = false;
    for (;;) {
        checkTermination();
        pumpEvents(machine);
        const std::int64_t now = clock_.nowNs();
        if (now >= deadlineNs) return;
        if (frameDue(machine, now)) {
            // With an estimate of 6 ms, 10 ms left is enough, as 10 > 6 + 2, but 8 ms left is not.
            // After a present the loop starts over, because time has passed and input may have
            // come.
            if (presentCost_.fitsIn(deadlineNs - now)) {
                present(machine, now);
                continue;
            }
            // No room before this deadline: the frame waits for a later one.
            if (!passedOver) presentCost_.passedOver();
            // One sleep lowers the estimate once, say from 16 ms to 14 ms, however many events
            // bring the loop round again.
            passedOver = true;
        }
        std::int64_t wake = deadlineNs;
        // A text screen can change by blinking alone, with no write to video memory, so the wait
        // must also end at the next phase change.
        if (machine::currentScreen(machine).kind == machine::ScreenKind::Text) {
            wake = std::min(wake, blinkPhaseAt(now, machine.scanRates().framesPerSecond).nextChangeNs);
        }
        waitForEventsUntil(wake);
        pacer_.looked(clock_.nowNs());
    }
}

// Waits once and may return early, so callers must look at the clock and the queue again
// themselves. Without a time it waits until an event comes. The null argument leaves that event in
// the queue for pumpEvents.
void WindowFrontend::waitForEventsUntil(std::optional<std::int64_t> untilNs) {
    ++stats_.waits;
    if (!untilNs) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const std::int64_t remaining = *untilNs - clock_.nowNs();
    if (remaining <= 0) return;
    // SDL waits in whole milliseconds; the last part is slept exactly.
    const auto wholeMs = static_cast<int>(std::min<std::int64_t>((remaining - msNs) / msNs, 1000));
    // With 16.6 ms left SDL waits 15 ms, and a later call covers the rest. With 1.9 ms left
    // wholeMs is 0 and the time is slept out on the clock, so events go unnoticed for less than 2
    // ms.
    if (wholeMs >= 1) {
        SDL_WaitEventTimeout(nullptr, wholeMs);
        return;
    }
    clock_.sleepUntil(*untilNs);
}

// --- Input -------------------------------------------------------------------

void WindowFrontend::keyPoll(machine::Machine& machine, bool idle) {
    checkTermination();
    if (idle) {
        ++stats_.idlePolls;
        const bool text = machine::currentScreen(machine).kind == machine::ScreenKind::Text;
        if (!text) {
            noteGraphicsTime(machine);
            ++stats_.graphicsPolls;
        } else if (stats_.lastGraphicsCallNs) {
            stats_.lastGraphicsCallNs.reset();
        }
        // The tape gets its turn only when no key is waiting to be read.
        if (tape_ && machine.keyboard().empty()) tape_->atIdlePoll(machine, clock_.nowNs());
        // Closing the window asks what Esc asks in the editor, once the editor
        // can answer, and never answers the question itself.
        if (closeRequested_ && text && machine.keyboard().empty()) {
            // Cleared first, so that one close gives at most one Esc. If the question is already
            // on the screen the request is dropped and the question stands.
            closeRequested_ = false;
            if (!saveFirstQuestionShown(program_)) pushKey(machine, escWord);
        }
    }
    // The keyboard is read again here, since a key pushed just above means the program no longer
    // waits and must not be put to rest.
    const bool waiting = idle && machine.keyboard().empty();
    act(machine, pacer_.keyPoll(machine.workDone(), waiting, [this] { return clock_.nowNs(); }));
    // Cleared after act, which reads it to tell whether the program has slept since its last key
    // poll.
    waitedSincePoll_ = false;
}

void WindowFrontend::mousePoll(machine::Machine& machine) {
    checkTermination();
    // This comes before the buttons are read, so that clicks among the events it takes in already
    // count in this poll.
    act(machine, pacer_.mousePoll(machine.workDone(), [this] { return clock_.nowNs(); }));
    const auto state = buttons_.poll();
    machine.setMouseButtons(state[ButtonLatch::Left], state[ButtonLatch::Right]);
}

void WindowFrontend::act(machine::Machine& machine, PollPacer::Action action) {
    switch (action) {
    case PollPacer::Action::Rest: rest(machine); break;
    case PollPacer::Action::Look: {
        pumpEvents(machine);
        // A program that works without waiting is shown now and then; one
        // that waits is shown inside its waits, where there is room.
        const std::int64_t now = clock_.nowNs();
        // At 33 ms apart a busy program gets about 30 frames a second at most. One that has slept
        // since its last key poll is left out, as sleepUntil already shows its frames.
        if (!waitedSincePoll_ && now - lastPresentNs_ >= busyFrameIntervalNs && frameDue(machine, now)) {
            present(machine, now);
        }
        break;
    }
    case PollPacer::Action::Pass: break;
    }
}

// Puts a waiting program to rest for one wait at most, then returns to it; if it still has nothing
// to do, its next poll brings it back here.
void WindowFrontend::rest(machine::Machine& machine) {
    pumpEvents(machine);
    // The events just taken in may hold what the program waits for, so it gets control back before
    // any frame or wait.
    if (!machine.keyboard().empty() || closeRequested_) return;
    std::int64_t now = clock_.nowNs();
    bell_.settle(now);
    if (frameDue(machine, now)) present(machine, now);
    // Read again because the present took time, and the wake times below are compared with the
    // present moment.
    now = clock_.nowNs();
    std::optional<std::int64_t> wake;
    // Keeps the earliest of the times offered. If none is offered, wake stays empty and only an
    // event ends the wait.
    const auto dueBy = [&](std::int64_t at) { wake = wake ? std::min(*wake, at) : at; };
    if (machine::currentScreen(machine).kind == machine::ScreenKind::Text &&
        (hasBlinkingCells_ || machine.cursor().visible)) {
        dueBy(blinkPhaseAt(now, machine.scanRates().framesPerSecond).nextChangeNs);
    }
    if (tape_ && tape_->waitEndNs() > now) dueBy(tape_->waitEndNs());
    // The floor of 10 ms keeps a settle time that is already past, or very near, from turning the
    // rests into a busy loop.
    if (bell_.sounding()) dueBy(std::max(bell_.settleDueNs(), now + 10 * msNs));
    waitForEventsUntil(wake);
    pumpEvents(machine);
    pacer_.looked(clock_.nowNs());
}

void WindowFrontend::bell(machine::Machine&) { bell_.ring(clock_.nowNs()); }

void WindowFrontend::checkTermination() const {
    // Signals are acted on here, at polls and in sleeps, by an exception that unwinds through the
    // running program. SIGTERM, number 15, gives 128 + 15 = 143, as shells report it.
    if (const int signal = pendingTerminationSignal()) {
        throw machine::PowerOff{128 + signal, "scriptroller: ended by signal " + std::to_string(signal), true};
    }
}

void WindowFrontend::pushKey(machine::Machine& machine, std::uint16_t word) {
    const bool kept = machine.pushKey(word);
    // Holds the time of the first key not yet followed by a changed picture. Keys typed before
    // that frame do not move it, so the latency is counted from the earliest.
    if (!stats_.keyPushedNs) stats_.keyPushedNs = clock_.nowNs();
    if (keyLog_.is_open()) {
        char line[16];
        // The longest line, four digits with " lost" and the newline, takes 11 bytes with its
        // terminator, so it fits in 16.
        std::snprintf(line, sizeof line, "%04X%s\n", word, kept ? "" : " lost");
        keyLog_ << line << std::flush;
    }
}

void WindowFrontend::pumpEvents(machine::Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(machine, event);
}

// Only takes note of events and draws nothing: keys go to the machine, buttons to the latch, and
// close requests and window changes become flags that later polls and frames act on.
void WindowFrontend::handleEvent(machine::Machine& machine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_KEYDOWN: {
        // Kept because SDL's text events carry no modifiers; textInput below is given those of the
        // latest key event.
        lastKeyModifiers_ = event.key.keysym.mod;
        const auto result = keys_.keyDown(event.key.keysym.scancode, event.key.keysym.mod);
        if (result.toggleFullscreen) {
            // A held key sends repeats, which would flip the window back and forth.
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
        // The window may have lost its contents or changed size while the machine's screen stayed
        // the same, so only this flag makes a frame due.
        case SDL_WINDOWEVENT_SHOWN: windowDirty_ = true; break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture's contents are gone: upload the whole picture again.
        shownGeneration_ = ~std::uint64_t{0};
        windowDirty_ = true;
        break;
    default: break;
    }
}

// --- Presenting ----------------------------------------------------------------

std::optional<std::pair<int, int>> WindowFrontend::cursorCellToDraw(const machine::Machine& machine,
                                                                    const BlinkPhase& blink) const {
    if (machine::currentScreen(machine).kind != machine::ScreenKind::Text) return std::nullopt;
    const machine::Machine::Cursor cursor = machine.cursor();
    if (!cursor.visible || !blink.cursorOn) return std::nullopt;
    // updateCursor dereferences the result of the same cursorLines call without a test, relying on
    // this one.
    if (!cursorLines(machine.adapter(), cursor.start, cursor.stop)) return std::nullopt;
    return std::pair{cursor.row, cursor.column};
}

// Compares the machine with what the last frame recorded and changes nothing itself. The blink and
// cursor tests come after the return for graphics, because they apply to text alone.
bool WindowFrontend::frameDue(const machine::Machine& machine, std::int64_t nowNs) const {
    if (windowDirty_) return true;
    if (machine.memory().videoGeneration() != shownGeneration_) return true;
    if (!sameShape(machine::currentScreen(machine), textureShape_)) return true;
    if (textureShape_.kind != machine::ScreenKind::Text) return false;
    const BlinkPhase blink = blinkPhaseAt(nowNs, machine.scanRates().framesPerSecond);
    if (hasBlinkingCells_ && blink.charactersOn != shownCharactersOn_) return true;
    return cursorCellToDraw(machine, blink) != cursorDrawnAt_;
}

void WindowFrontend::rebuildPicture(const machine::Machine& machine, const BlinkPhase& blink) {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    const bool text = shape.kind == machine::ScreenKind::Text;
    const int width = text ? textWidth : shape.width;
    const int height = text ? textHeight : shape.height;
    // A texture that could not be created stays null, so the next rebuild tries again; until then
    // uploads and the copy to the window are skipped.
    if (!texture_ || !sameShape(shape, textureShape_)) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        textureShape_ = shape;
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    const PixelView frame{pixels_, width};
    // The cells with attribute bit 7 are listed here once, so that a blink change redraws these
    // and not all 2000.
    blinkingCells_.clear();
    if (text) {
        drawTextScreen(frame, machine, blink.charactersOn);
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                if (machine::visibleCell(machine, row, column).attribute & 0x80) blinkingCells_.emplace_back(row, column);
            }
        }
    } else {
        drawGraphicsScreen(frame, machine);
    }
    hasBlinkingCells_ = !blinkingCells_.empty();
    // SDL takes the pitch in bytes: 720 pixels of four bytes make 2880.
    if (texture_) SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width * 4);
    ++stats_.uploads;
    // Records what the texture now holds, for frameDue to compare. The cursor's place is forgotten
    // because the full upload has wiped it, and updateCursor then draws it again.
    shownGeneration_ = machine.memory().videoGeneration();
    shownCharactersOn_ = blink.charactersOn;
    cursorDrawnAt_.reset();
    // The pointer has no part in the rolling display.
    const bool wantPointer = text;
    if (wantPointer != pointerShown_) {
        SDL_ShowCursor(wantPointer ? SDL_ENABLE : SDL_DISABLE);
        pointerShown_ = wantPointer;
    }
}

// Draws the listed cells into pixels_ first and uploads from there, so that the buffer and the
// texture agree when the cursor is later lifted off a cell.
void WindowFrontend::redrawBlinkingCells(const machine::Machine& machine, const BlinkPhase& blink) {
    const PixelView frame{pixels_, textWidth};
    const bool monochrome = machine.videoMode() == machine::videoMode::monochromeText;
    for (const auto& [row, column] : blinkingCells_) {
        drawCell(frame, row, column, machine::visibleCell(machine, row, column), blink.charactersOn, monochrome);
        uploadCell(row, column, pixels_.data() + row * cellHeight * textWidth + column * cellWidth, textWidth);
        if (cursorDrawnAt_ == std::pair{row, column}) cursorDrawnAt_.reset();  // drawn over: the cursor goes on again
    }
    shownCharactersOn_ = blink.charactersOn;
}

void WindowFrontend::uploadCell(int row, int column, const std::uint32_t* pixels, int pitch) {
    if (!texture_) return;
    const SDL_Rect cell{column * cellWidth, row * cellHeight, cellWidth, cellHeight};
    SDL_UpdateTexture(texture_, &cell, pixels, pitch * 4);
}

// Moves the cursor on the texture alone. The old cell is restored from pixels_, and the new one is
// a copy of its cell with the cursor lines filled in, so pixels_ stays free of the cursor.
void WindowFrontend::updateCursor(const machine::Machine& machine, const BlinkPhase& blink) {
    const auto want = cursorCellToDraw(machine, blink);
    if (want == cursorDrawnAt_) return;
    if (cursorDrawnAt_) {
        const auto [row, column] = *cursorDrawnAt_;
        uploadCell(row, column, pixels_.data() + row * cellHeight * textWidth + column * cellWidth, textWidth);
    }
    if (want) {
        const auto [row, column] = *want;
        std::array<std::uint32_t, cellWidth * cellHeight> patch{};
        const PixelView cell{patch, cellWidth};
        for (int line = 0; line < cellHeight; ++line) {
            const std::uint32_t* source = pixels_.data() + (row * cellHeight + line) * textWidth + column * cellWidth;
            std::copy(source, source + cellWidth, patch.begin() + line * cellWidth);
        }
        const machine::Machine::Cursor cursor = machine.cursor();
        const auto lines = cursorLines(machine.adapter(), cursor.start, cursor.stop);
        const std::uint8_t attribute = machine::visibleCell(machine, row, column).attribute;
        // In monochrome only the intensity bit counts: attribute 0x0F gives entry 15 and 0x07
        // entry 7. In colour the low four bits choose, so 0x1E gives entry 14.
        const std::uint32_t colour =
            machine.videoMode() == machine::videoMode::monochromeText ? textPalette[(attribute & 0x08) ? 15 : 7] : textPalette[attribute & 0x0F];
        drawCursor(cell, 0, 0, *lines, colour);
        uploadCell(row, column, patch.data(), cellWidth);
    }
    cursorDrawnAt_ = want;
}

void WindowFrontend::present(machine::Machine& machine, std::int64_t nowNs) {
    const BlinkPhase blink = blinkPhaseAt(nowNs, machine.scanRates().framesPerSecond);
    const machine::ScreenShape shape = machine::currentScreen(machine);
    const bool windowWasDirty = windowDirty_;
    const bool videoChanged =
        machine.memory().videoGeneration() != shownGeneration_ || !sameShape(shape, textureShape_);
    const bool blinked = !videoChanged && shape.kind == machine::ScreenKind::Text && hasBlinkingCells_ &&
                         blink.charactersOn != shownCharactersOn_;
    const bool pictureChanged = videoChanged || blinked;
    if (videoChanged) rebuildPicture(machine, blink);
    else if (blinked) redrawBlinkingCells(machine, blink);
    // Taken after the redraws, which forget the cursor if they drew over it. On a blink its cell
    // is then one of blinkingCells_, so the clip below still covers it.
    std::optional<std::pair<int, int>> cursorWas = cursorDrawnAt_;
    if (shape.kind == machine::ScreenKind::Text) updateCursor(machine, blink);

    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Rect view = fitFourByThree({outputWidth, outputHeight});
    const SDL_Rect target{view.x, view.y, view.width, view.height};
    const Turn turn = pictureTurn(shape.kind, options_.mirror, options_.flip);
    const auto flip = static_cast<SDL_RendererFlip>((turn.horizontal ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (turn.vertical ? SDL_FLIP_VERTICAL : 0));
    const std::int64_t started = clock_.nowNs();
    // The software renderer keeps the last frame in the window: when only the
    // cursor or the blinking characters blinked, only their cells are drawn again.
    const bool cursorOnly = softwareRenderer_ && !videoChanged && !windowDirty_;
    if (cursorOnly) {
        SDL_Rect clip{0, 0, 0, 0};
        bool any = false;
        std::vector<std::optional<std::pair<int, int>>> cells{cursorWas, cursorDrawnAt_};
        if (blinked) cells.insert(cells.end(), blinkingCells_.begin(), blinkingCells_.end());
        for (const auto& cell : cells) {
            if (!cell) continue;
            const auto [row, column] = *cell;
            // The picture is scaled with integer division, so each edge is moved out by a pixel to
            // cover the rounding. In a view 640 wide at x = 0, column 1 spans 8 to 16 and is
            // clipped from 7 to 17.
            const int x0 = view.x + column * cellWidth * view.width / textWidth - 1;
            const int x1 = view.x + (column + 1) * cellWidth * view.width / textWidth + 1;
            const int y0 = view.y + row * cellHeight * view.height / textHeight - 1;
            const int y1 = view.y + (row + 1) * cellHeight * view.height / textHeight + 1;
            const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
            // One rectangle has to enclose the cells, so two far apart redraw what lies between
            // them as well. The copy below still names the whole texture; the clip limits what is
            // drawn.
            if (any) SDL_UnionRect(&clip, &rect, &clip);
            else clip = rect;
            any = true;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
    } else if (windowDirty_ || !softwareRenderer_) {
        // The borders stay black; the software renderer keeps them between frames.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (texture_) SDL_RenderCopyEx(renderer_, texture_, nullptr, &target, 0.0, nullptr, flip);
    if (cursorOnly) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    lastPresentNs_ = clock_.nowNs();
    ++stats_.presents;
    if (shape.kind == machine::ScreenKind::Graphics) ++stats_.graphicsPresents;
    if (!pictureChanged && !windowWasDirty && cursorWas == cursorDrawnAt_) ++stats_.emptyPresents;
    const std::int64_t cost = clock_.nowNs() - started;
    stats_.presentNs += cost;
    // A blink change ends the measurement too, but a moved cursor or a redrawn window alone does
    // not.
    if (pictureChanged && stats_.keyPushedNs) {
        const std::int64_t latency = clock_.nowNs() - *stats_.keyPushedNs;
        ++stats_.keyFrames;
        stats_.keyToFrameNs += latency;
        stats_.keyToFrameMaxNs = std::max(stats_.keyToFrameMaxNs, latency);
        stats_.keyPushedNs.reset();
    }
    // sleepUntil relies on this estimate. From 18 ms, a present of 10 ms lowers it to 17 ms, while
    // one of 25 ms raises it to 25 ms at once.
    presentCost_.presented(cost);
    windowDirty_ = false;
}

}  // namespace host::sdl
