#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace machine {
class Machine;
}

namespace program {
struct Program;
}

namespace host {

// The tape of the harness: lines of input events that play the person at
// the keyboard, applied when the program is idle. Any host may play one;
// the headless host always does.
class TapePlayer {
public:
    TapePlayer(std::vector<std::string> lines, std::filesystem::path outputDirectory);
    static std::vector<std::string> splitLines(const std::string& text);

    // At an idle poll, unless a wait is running: applies lines until one
    // puts a key into the buffer or begins a wait. Throws machine::PowerOff
    // when the tape ends, says quit, or holds a faulty line.
    void atIdlePoll(machine::Machine& machine, std::int64_t nowNs);
    // When the running wait ends and the next line may apply (in the past
    // when no wait runs): a host that blocks at idle polls wakes by then.
    std::int64_t waitEndNs() const { return waitEndNs_; }

    // The program whose state the state event writes, from start-up to its end.
    void attachProgram(const program::Program* program) { program_ = program; }

private:
    void applyLines(machine::Machine& machine);
    // True when the line put a key into the buffer or began a wait.
    bool applyLine(machine::Machine& machine, const std::string& line, int number);
    void writeOutput(const std::string& name, const std::string& content, int number);
    std::int64_t milliseconds(const std::string& text, int number, const std::string& event);
    [[noreturn]] void fail(int number, const std::string& message);

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::filesystem::path outputDirectory_;
    std::int64_t nowNs_ = 0;
    std::int64_t waitEndNs_ = 0;
    const program::Program* program_ = nullptr;
};

}  // namespace host
