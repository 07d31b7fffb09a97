#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/common/tape_player.h"
#include "host/common/host_frontend.h"

namespace host::headless {

// The host of a headless run: a virtual clock, and the tape that plays the
// person at the keyboard. Lines of the tape apply when the program is idle:
// when it polls the keyboard and finds the buffer empty, or reads the mouse
// a third time in a row with no key poll and no wait between.
class HeadlessFrontend : public HostFrontend {
public:
    HeadlessFrontend(std::vector<std::string> tapeLines, std::filesystem::path outputDirectory,
                     std::ostream& diagnostics);

    std::int64_t nowNs() override { return nowNs_; }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    void bell(machine::Machine& machine) override;
    TapePlayer* tapePlayer() override { return &tape_; }
    std::int64_t timelineCatchUpNs() const override { return 0; }  // the virtual clock is never late

    static constexpr std::int64_t pollCostNs = 10'000;
    static constexpr std::int64_t idleLimitNs = 600'000'000'000LL;
    static constexpr int mouseReadsOfALoop = 3;

private:
    void checkIdleLimit();

    TapePlayer tape_;
    std::ostream& diagnostics_;
    std::int64_t nowNs_ = 0;
    std::int64_t lastIdleNs_ = 0;
    int mouseReadsInARow_ = 0;
};

}  // namespace host::headless
