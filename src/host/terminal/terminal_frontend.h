#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "host/common/real_clock_frontend.h"
#include "host/terminal/cell_image.h"
#include "host/terminal/frame_output.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/graphics_detection.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/pixel_screen.h"
#include "host/terminal/terminal_paste.h"
#include "host/terminal/terminal_session.h"

namespace host::terminal {

// Shows the machine in a terminal and reads the person's keys and mouse
// buttons from it. All its work happens inside the machine's waits and
// polls: it presents changed frames (while the display rolls, one at each
// of its steps; at most frameRateHz a second; and only once the terminal
// has taken the last), decodes input into the keyboard buffer, and while the
// program only waits for a person it sleeps in ppoll(2) until input, a
// signal or a resize, or the next thing it must do, with no wake-up of its own.
class TerminalFrontend : public RealClockFrontend {
public:
    TerminalFrontend(TerminalSession& session, const HostOptions& options, const RunContext& context);

    void bell(machine::Machine& machine) override;

    // Frames written and frames the machine changed, for the benchmarks.
    std::int64_t framesWritten() const { return framesWritten_; }
    // What the terminal said about itself that could not be so, for a notice once it is back.
    const std::string& graphicsNotice() const { return detection_.notice(); }

    // Once the program has ended, before the terminal is given back: takes
    // the pictures away, and waits a little for answers to the questions
    // asked at start that are still on their way, so that none lands in the
    // shell's input.
    void finish();

    // Above the display's fastest steps (51 a second), so that every step
    // is shown, and no faster than a monitor shows them.
    static constexpr int frameRateHz = 60;
    // How soon a frame held back for a line that still sends the last one looks again.
    static constexpr std::int64_t queuedLookNs = 5'000'000;
    static constexpr std::int64_t frameIntervalNs = 1'000'000'000LL / frameRateHz;
    // How long a lone Esc waits for the rest of a sequence.
    static constexpr std::int64_t escTimeoutNs = 30'000'000;
    // How long any sequence cut short waits for its end while the terminal's
    // answers may still come, so that an answer split in two is never taken
    // for keys.
    static constexpr std::int64_t answerTimeoutNs = 250'000'000;

protected:
    void waitUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void rest(machine::Machine& machine) override;
    void look(machine::Machine& machine) override;
    // Before the recovery file's message is printed; a frame cut short
    // would swallow what gives the terminal back.
    void beforeEnding() override {
        output_.drain();
        session_.restore();
    }
    void writeStats(std::ostream& out) const override;

private:
    enum class Pump {
        Wait,  // until the deadline, whatever comes
        Look,  // once, without blocking
        Rest,  // until the first input event, or the tape's next line is due
    };
    // Reads input, presents frames and checks for signals.
    void pump(machine::Machine& machine, Pump how, std::int64_t untilNs);
    // Blocks until the terminal sends, a signal or a resize comes, or the time.
    bool waitForInput(std::int64_t untilNs);  // true when the wake pipe ended it
    // Reads what the terminal has sent; true when any event came.
    bool readInput(machine::Machine& machine, std::int64_t nowNs);
    bool decodePending(machine::Machine& machine, std::int64_t nowNs);
    // A mouse report's cell becomes the machine's pointer.
    void pointAt(machine::Machine& machine, const InputEvent& event);
    // atRest: the program waits for a person, so a changed frame is shown at once.
    void presentIfDue(machine::Machine& machine, std::int64_t nowNs, bool atRest);
    // How long a sequence cut short waits for the rest.
    std::int64_t sequenceTimeoutNs(std::int64_t nowNs) const;
    // Writes a frame and counts it.
    void writeFrame(bool graphics);

    TerminalSession& session_;
    HostOptions options_;
    std::string pending_;  // input bytes not yet decoded
    // A bracketed paste goes to the program whole, as a paste, not as keys.
    BracketedPaste paste_;
    std::int64_t pendingSinceNs_ = 0;

    CellImage shown_;
    TerminalCursor shownCursor_;
    std::uint64_t shownGeneration_ = 0;
    bool shownValid_ = false;
    std::int64_t nextFrameNs_ = 0;
    bool framePending_ = false;
    std::string frame_;
    std::int64_t framesWritten_ = 0;
    FrameOutput output_;
    bool heldForOutput_ = false;  // the frame pending waits for the terminal to take the last

    // Real pixels: what the terminal answered about itself, the pictures
    // shown, and what the graphics modes were last shown as.
    GraphicsDetection detection_;
    PixelScreen pixels_;
    GraphicsDetection::Choice shownChoice_;
    std::uint64_t shownSteps_ = 0;  // the scroll steps the picture shown had made

    // The counts written when the run ends (host_files.h).
    struct Counts {
        long long bytes = 0;
        std::int64_t frames = 0;
        long long graphicsBytes = 0;
        std::int64_t graphicsFrames = 0;
        std::int64_t firstGraphicsNs = -1;
        std::int64_t lastGraphicsNs = -1;
        std::uint64_t firstGraphicsSteps = 0;  // the scroll steps at those frames
        std::uint64_t lastGraphicsSteps = 0;
    } counts_;
};

}  // namespace host::terminal
