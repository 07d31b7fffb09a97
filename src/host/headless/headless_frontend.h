#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "machine/frontend.h"

namespace host::headless {

// The host of a headless run: a virtual clock, and the tape that plays the
// person at the keyboard. Lines of the tape apply when the program is idle.
class HeadlessFrontend : public machine::Frontend {
public:
    HeadlessFrontend(std::vector<std::string> tapeLines, std::filesystem::path outputDirectory,
                     std::ostream& diagnostics);

    std::int64_t nowNs() override { return nowNs_; }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    void bell(machine::Machine& machine) override;

    static constexpr std::int64_t pollCostNs = 10'000;
    static constexpr std::int64_t idleLimitNs = 600'000'000'000LL;

private:
    // Applies lines until one puts a key or begins a wait; throws PowerOff
    // when the tape ends, says quit, or is faulty.
    void applyLines(machine::Machine& machine);
    // True when the line put a key into the buffer or began a wait.
    bool applyLine(machine::Machine& machine, const std::string& line, int number);
    void writeOutput(const std::string& name, const std::string& content, int number);
    [[noreturn]] void fail(int number, const std::string& message);
    void checkIdleLimit();

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::filesystem::path outputDirectory_;
    std::ostream& diagnostics_;
    std::int64_t nowNs_ = 0;
    std::int64_t waitEndNs_ = 0;
    std::int64_t lastIdleNs_ = 0;
};

}  // namespace host::headless
