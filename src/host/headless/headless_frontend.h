#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "host/common/host_frontend.h"

namespace host::headless {

// The host of a headless run: a virtual clock, and the tape that plays the
// person at the keyboard. Lines of the tape apply when the program is idle:
// when it polls the keyboard and finds the buffer empty, or reads the mouse
// a third time in a row with no key poll and no wait between. (A frontend
// built on it with no tape plays the person in some other way.)
class HeadlessFrontend : public HostFrontend {
public:
    // The context's tape, if any, writes its files into outputDirectory.
    HeadlessFrontend(const RunContext& context, const std::filesystem::path& outputDirectory,
                     std::ostream& diagnostics);

    std::int64_t nowNs() override { return nowNs_; }
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    void bell(machine::Machine& machine) override;
    std::int64_t timelineCatchUpNs() const override { return 0; }  // the virtual clock is never late

    static constexpr std::int64_t pollCostNs = 10'000;
    static constexpr std::int64_t idleLimitNs = 600'000'000'000LL;
    static constexpr int mouseReadsOfALoop = 3;

protected:
    void waitUntil(machine::Machine& machine, std::int64_t deadlineNs) override;

private:
    void checkIdleLimit() const;
    void readButtons(machine::Machine& machine);

    std::ostream& diagnostics_;
    std::int64_t nowNs_ = 0;
    std::int64_t lastIdleNs_ = 0;
    int mouseReadsInARow_ = 0;
};

}  // namespace host::headless
