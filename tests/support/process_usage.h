#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a running process has used, read from /proc: processor time and the
// times it went to sleep of its own accord (a wake-up ends each of them),
// summed over its threads.
namespace test {

struct ProcessUsage {
    double cpuSeconds = 0;
    long long voluntarySwitches = 0;
    bool ok = false;
};

ProcessUsage processUsage(const std::string& pid);

// Usage over a span of wall time, as a share of one core and per second.
struct UsageRate {
    double corePercent = 0;
    double wakeUpsPerSecond = 0;
    double seconds = 0;
    bool ok = false;
};

UsageRate measureUsage(const std::string& pid, double seconds);

// The process's children, none once it has ended.
std::vector<std::string> childrenOf(const std::string& pid);

// Whether the process has ended (gone, or a zombie waiting for its parent).
bool processEnded(const std::string& pid);

// This process's own: the bytes it has read from files so far (rchar), the
// most memory it has held at once (VmHWM) and the memory it holds now (VmRSS).
std::uint64_t bytesReadSoFar();
std::uint64_t peakResidentBytes();
std::uint64_t residentBytes();

}  // namespace test
