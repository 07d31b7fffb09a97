/*
 * Reads counters from the text files under /proc and turns them into totals, rates and yes-or-no
 * answers. processUsage() adds up the threads at one moment, and measureUsage() takes two such
 * samples around a sleep and divides the difference by the time passed. Processes may end at any
 * point during a read, so a missing file gives zero, an empty list or "ended" according to the
 * question asked.
 */
#include "support/process_usage.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>
#include <iterator>
#include <sstream>
#include <thread>

namespace test {

namespace {

// The scheduler's nanosecond count of one thread.
double threadCpuSeconds(const std::filesystem::path& task) {
    std::ifstream schedstat(task / "schedstat");
    long long runNs = -1;
    // Only the first number, the time spent running, is used. A thread that has gone leaves no
    // file to read and adds 0.
    if (schedstat >> runNs && runNs >= 0) return static_cast<double>(runNs) / 1e9;
    return 0;
}

long long threadVoluntarySwitches(const std::filesystem::path& task) {
    std::ifstream status(task / "status");
    std::string line;
    while (std::getline(status, line)) {
        // Matching at the line's start keeps "nonvoluntary_ctxt_switches:" from being taken for
        // this field.
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stoll(line.substr(line.find(':') + 1));
    }
    return 0;
}

}  // namespace

ProcessUsage processUsage(const std::string& pid) {
    ProcessUsage usage;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + pid + "/task";
    // With the error code, a missing process gives an empty loop instead of a throw, and ok stays
    // false.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        usage.cpuSeconds += threadCpuSeconds(task.path());
        usage.voluntarySwitches += threadVoluntarySwitches(task.path());
        usage.ok = true;
    }
    return usage;
}

UsageRate measureUsage(const std::string& pid, double seconds) {
    const ProcessUsage before = processUsage(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const ProcessUsage after = processUsage(pid);
    UsageRate rate;
    // The time is measured, not taken from the argument, because a sleep may last longer than
    // asked.
    rate.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rate.ok = before.ok && after.ok;
    if (!rate.ok) return rate;
    // Half a processor second over 2 seconds is 25 percent; several busy threads can go above 100.
    rate.corePercent = 100.0 * (after.cpuSeconds - before.cpuSeconds) / rate.seconds;
    rate.wakeUpsPerSecond = static_cast<double>(after.voluntarySwitches - before.voluntarySwitches) / rate.seconds;
    return rate;
}

std::vector<std::string> childrenOf(const std::string& pid) {
    std::vector<std::string> children;
    // A process that ends while it is read fails the read (ESRCH), which the
    // stream throws: it has no children then.
    try {
        std::ifstream list("/proc/" + pid + "/task/" + pid + "/children");
        for (std::string child; list >> child;) children.push_back(child);
    } catch (const std::ios_base::failure&) {
        children.clear();
    }
    return children;
}

bool processEnded(const std::string& pid) {
    std::string text;
    try {
        std::ifstream stat("/proc/" + pid + "/stat");
        text.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return true;  // it ended while it was read (ESRCH)
    }
    // The command name stands in parentheses and may itself hold spaces or ")", so the last one is
    // sought. The state letter is two characters on: in "12 (a) b) Z 1" that is Z. No ")" at all
    // means nothing could be read, so the process is gone.
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || text.compare(close + 2, 1, "Z") == 0;
}

std::uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") return value;
    }
    return 0;
}

namespace {

std::uint64_t statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // std::stoull skips the blanks before the number and stops at the unit, kB: "2048 kB"
        // gives 2097152 bytes.
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(field.size())) * 1024;
    }
    return 0;
}

}  // namespace

std::uint64_t peakResidentBytes() { return statusKilobytes("VmHWM:"); }

std::uint64_t residentBytes() { return statusKilobytes("VmRSS:"); }

}  // namespace test
