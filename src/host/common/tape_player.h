#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace machine {
class Machine;
}

namespace program {
struct Program;
}

namespace host {

class KeyQueue;

// The tape of the harness: lines of input events that play the person at
// the keyboard, applied when the program is idle. Any host may play one;
// the headless host always does.
class TapePlayer {
public:
    TapePlayer(std::vector<std::string> lines, std::filesystem::path outputDirectory);
    static std::vector<std::string> splitLines(const std::string& text);

    // At an idle poll, unless a wait is running: applies lines until one
    // puts a key into the buffer or begins a wait. A text line's keys go in
    // through the host's key queue, so that none is lost to the buffer's
    // size; the state event reports the program (null before it starts).
    // Throws machine::PowerOff when the tape ends, says quit, or holds a
    // faulty line.
    void atIdlePoll(machine::Machine& machine, std::int64_t nowNs, const program::Program* program, KeyQueue& keys);
    // When the running wait ends and the next line may apply (in the past
    // when no wait runs): a host that blocks at idle polls wakes by then.
    std::int64_t waitEndNs() const { return waitEndNs_; }

private:
    // One line of the tape being applied: its event, the rest after the
    // event's space, and its number for messages.
    struct EventLine {
        std::string event;
        std::string rest;
        int number;
    };
    // What an event does; true when it put a key into the buffer or began a wait.
    using Event = bool (TapePlayer::*)(machine::Machine&, const EventLine&);
    struct EventRow {
        std::string_view name;
        Event apply;
    };
    static const EventRow events_[];

    void applyLines(machine::Machine& machine);
    bool applyLine(machine::Machine& machine, const std::string& line, int number);
    bool key(machine::Machine& machine, const EventLine& line);
    bool text(machine::Machine& machine, const EventLine& line);
    bool mouse(machine::Machine& machine, const EventLine& line);
    bool wait(machine::Machine& machine, const EventLine& line);
    bool until(machine::Machine& machine, const EventLine& line);
    // screen, attrs, cursor, picture and mode: what the machine shows, to a file.
    bool capture(machine::Machine& machine, const EventLine& line);
    bool state(machine::Machine& machine, const EventLine& line);
    bool quit(machine::Machine& machine, const EventLine& line);
    // paste FILE and drop FILE: the host's hand-overs of a window's Ctrl+V and of a dropped file.
    bool paste(machine::Machine& machine, const EventLine& line);
    bool drop(machine::Machine& machine, const EventLine& line);

    void writeOutput(const std::string& name, const std::string& content, int number);
    std::int64_t milliseconds(const EventLine& line);
    [[noreturn]] void fail(int number, const std::string& message);

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::filesystem::path outputDirectory_;
    std::int64_t nowNs_ = 0;
    std::int64_t waitEndNs_ = 0;
    // What the lines being applied act on.
    const program::Program* program_ = nullptr;
    KeyQueue* keys_ = nullptr;
};

}  // namespace host
