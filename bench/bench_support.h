#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "machine/frontend.h"
#include "machine/machine.h"

// What the benchmarks share: a virtual clock that only the program's waits
// and polls move, and the median of a set of timings.
namespace bench {

class VirtualClock : public machine::Frontend {
public:
    std::int64_t nowNs() override { return nowNs_; }
    void sleepUntil(machine::Machine&, std::int64_t deadlineNs) override { nowNs_ = std::max(nowNs_, deadlineNs); }
    void keyPoll(machine::Machine&, bool) override { nowNs_ += 10'000; }
    void mousePoll(machine::Machine&) override { nowNs_ += 10'000; }
    void bell(machine::Machine&) override {}

private:
    std::int64_t nowNs_ = 0;
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace bench
