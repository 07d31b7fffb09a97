#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "machine/frontend.h"
#include "machine/hand_over.h"
#include "machine/keyboard.h"
#include "machine/machine_config.h"
#include "machine/memory.h"
#include "machine/microphone.h"
#include "machine/mouse.h"
#include "machine/scan_rates.h"
#include "machine/scroll_timeline.h"
#include "machine/video_modes.h"

namespace machine {

namespace dos {
class Dos;
}

// The emulated PC: memory with the video window and BIOS data area, a video
// BIOS for the fitted adapter, the Hercules card's ports, the keyboard buffer,
// the mouse driver, the scan clock and timer tick, DOS, the speaker, and a
// microphone when the host connects one.
//
// It does not emulate a processor: the program is native code that calls the
// BIOS, DOS and the driver through this object. Nor does it emulate video
// timing beyond what the program can observe: the status ports answer from
// the scan clock, and a wait sleeps until its deadline instead of polling.
class Machine {
public:
    Machine(MachineConfig config, Frontend& frontend);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const MachineConfig& config() const { return config_; }
    Adapter adapter() const { return config_.adapter; }
    Memory& memory() { return memory_; }
    const Memory& memory() const { return memory_; }
    // Every DOS call of the program comes through here, and counts as work done.
    dos::Dos& dos() {
        ++work_;
        return *dos_;
    }

    // Moves whenever the program does something besides polling: video
    // memory or the cursor written, a DOS call, a wait begun, a port
    // written, the bell. A host that finds it where the program's previous
    // poll left it knows that the program only polls, waiting for a person,
    // and may block until input comes; otherwise the program is busy, and a
    // poll must cost next to nothing.
    std::uint64_t workDone() const { return memory_.videoGeneration() + work_; }

    // --- Video BIOS (interrupt 10h) ---
    // Function 00h. False when the BIOS refuses the mode; nothing changes then.
    bool setVideoMode(std::uint8_t mode);
    std::uint8_t videoMode() const { return biosMode_; }
    // Function 1Ah/00h: the active display code, or nullopt when the BIOS
    // does not answer the function.
    std::optional<std::uint8_t> displayCombination() const;
    struct EgaInfo {
        std::uint8_t colourMono;  // 0 colour, 1 monochrome
        std::uint8_t memoryCode;  // 0 to 3: 64 KB times (code + 1)
    };
    // Function 12h/10h, or nullopt when the BIOS does not answer it.
    std::optional<EgaInfo> egaInfo() const;
    // Function 02h (row and column from 0) and 01h (scan lines; hidden flag).
    void setCursorPosition(int row, int column);
    void setCursorShape(std::uint8_t start, std::uint8_t stop, bool visible);
    struct Cursor {
        int row;
        int column;
        bool visible;
        std::uint8_t start;
        std::uint8_t stop;
    };
    Cursor cursor() const { return cursor_; }
    bool herculesGraphics() const;

    // --- I/O ports ---
    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // --- Time ---
    std::int64_t nowNs() { return frontend_.nowNs(); }
    ScanRates scanRates() const;
    // Waits that the program makes. Each is counted from the previous
    // one's deadline, so that a run of waits keeps its pace however the
    // host schedules it; time lost to a late wake-up is made up over the
    // waits that follow.
    void waitNs(std::int64_t lengthNs);
    void waitScanLines(std::int64_t lines);
    // The time the bus needs to move count bytes, read and written.
    void busTransfer(std::uint32_t count);
    // A block copy the program has just made: its bus time, and a note of
    // what it did to the picture.
    void blockTransfer(std::uint16_t srcSegment, std::uint16_t srcOffset, std::uint16_t dstSegment,
                       std::uint16_t dstOffset, std::uint32_t count);
    // How the picture has been moving, for hosts; the program never reads it.
    const ScrollTimeline& scrollTimeline() const { return scrollTimeline_; }
    // A 16-bit ISA bus moving video memory: 4 MB/s, each byte read and written.
    static constexpr std::int64_t busTransferNs(std::uint32_t count) {
        return static_cast<std::int64_t>(count) * (2 * 1'000'000'000LL / 4'000'000);
    }
    // Sleeps until (in(port) & mask) differs from value or the timer tick
    // advances, whichever comes first. The monochrome retrace test uses it.
    void waitForStatusOrTick(std::uint16_t port, std::uint8_t mask, std::uint8_t value);
    std::uint32_t timerTicks();

    // --- Keyboard (interrupt 16h) ---
    // Checks for a key and reads it; never waits. flushRead marks the reads
    // that only empty the buffer.
    std::optional<std::uint16_t> readKeyWord(bool flushRead);
    bool pushKey(std::uint16_t word) { return keyboard_.push(word); }
    const Keyboard& keyboard() const { return keyboard_; }

    // --- Hand-overs from the host (hand_over.h) ---
    // It comes after the keys in the buffer when it is offered: it waits
    // until the program has read them. A newer offer replaces one not yet
    // taken. One that the program leaves for two idle keyboard polls (a
    // paste while the display rolls or a dialog waits) is dropped, so that
    // it never lands later by surprise.
    void offerHandOver(HandOver handOver);
    bool handOverWaiting() const { return handOver_.has_value() && keysBeforeHandOver_ == 0; }
    // One is offered and not yet taken or dropped, its keys before it read or not.
    bool handOverOffered() const { return handOver_.has_value(); }
    std::optional<HandOver> takeHandOver();

    // --- Mouse (interrupt 33h) ---
    MouseDriver::ResetResult mouseReset() const { return mouse_.reset(); }
    std::uint16_t mouseButtonStatus();
    void setMouseButtons(bool left, bool right) {
        mouse_.left = left;
        mouse_.right = right;
    }
    void setMousePointer(std::int16_t x, std::int16_t y) {
        mouse_.x = x;
        mouse_.y = y;
    }
    const MouseDriver& mouse() const { return mouse_; }

    // --- The program's installed data files ---
    // The host path of a data file by its bare name, from the first data
    // directory that holds it; nullopt for none or for a name with a path.
    std::optional<std::filesystem::path> findDataFile(std::string_view name) const;

    // --- Memory grants ---
    // Whether DOS grants the storage of a line buffer of this capacity.
    bool grantRows(int capacity) const;

    // --- Microphone ---
    void connectMicrophone(std::unique_ptr<SoundSource> source) { microphone_.connect(std::move(source)); }
    // Appends the samples heard since the last call, up to now.
    void listen(std::vector<std::int16_t>& samples) { microphone_.read(frontend_.nowNs(), samples); }

    // --- Speaker ---
    void bell() {
        ++work_;
        frontend_.bell(*this);
    }

    // --- CMOS (ports 70h and 71h) are reached through in and out. ---

private:
    void writeBiosData();
    // now, or the previous deadline while the program keeps up with it.
    std::optional<std::int64_t> runningTimeline(std::int64_t now) const;
    std::int64_t timelineAt(std::int64_t now) const;
    void waitOnTimeline(std::int64_t lengthNs);
    void clearForMode(std::uint8_t mode);

    MachineConfig config_;
    Frontend& frontend_;
    Memory memory_;
    Keyboard keyboard_;
    MouseDriver mouse_;
    std::unique_ptr<dos::Dos> dos_;
    Microphone microphone_;
    std::uint8_t biosMode_ = videoMode::colourText;
    Cursor cursor_{0, 0, true, 6, 7};
    ScrollTimeline scrollTimeline_;
    std::int64_t timelineNs_ = 0;  // where the last wait ended on the program's timeline
    int idlePollsSinceWait_ = 0;
    std::optional<HandOver> handOver_;
    int handOverIdlePolls_ = 0;   // idle keyboard polls the waiting hand-over has seen
    int keysBeforeHandOver_ = 0;  // keys in the buffer that came before it
    std::uint64_t work_ = 0;
    // Hercules card registers.
    std::uint8_t herculesConfig_ = 0;
    std::uint8_t herculesModeControl_ = 0x28;
    std::uint8_t herculesCrtcIndex_ = 0;
    std::array<std::uint8_t, 18> herculesCrtc_{};
    std::uint8_t cmosIndex_ = 0;
};

}  // namespace machine
