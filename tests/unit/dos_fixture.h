#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/dos/dos.h"
#include "machine/dos_error.h"
#include "machine/frontend.h"
#include "machine/machine.h"
#include "support/tape_run.h"

namespace test {

// The DOS error number a call throws, 0 when it succeeds.
inline int dosErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const machine::DosError& error) {
        return error.code();
    }
    return 0;
}

// A machine with no one at it: time stands still and no key ever comes.
class QuietFrontend : public machine::Frontend {
public:
    std::int64_t nowNs() override { return now_; }
    void sleepUntil(machine::Machine&, std::int64_t deadlineNs) override { now_ = deadlineNs; }
    void keyPoll(machine::Machine&, bool) override {}
    void mousePoll(machine::Machine&) override {}
    void bell(machine::Machine&) override {}

private:
    std::int64_t now_ = 0;
};

// A temporary directory mapped as drive C: and current at start, with
// further drives as given ("A=/some/where").
struct DosFixture {
    explicit DosFixture(std::vector<machine::dos::DriveMapping> extra = {}, std::string startIn = {}) {
        machine::MachineConfig config;
        config.drives = std::move(extra);
        config.drives.push_back({'C', dir.path()});
        config.workingDirectory = startIn.empty() ? dir.path() : dir.path() / startIn;
        if (!startIn.empty()) std::filesystem::create_directories(config.workingDirectory);
        pc = std::make_unique<machine::Machine>(config, frontend);
    }
    machine::dos::Dos& dos() { return pc->dos(); }
    // Makes a directory (with its parents) below the drive's root.
    void mkdir(const std::string& name) const { std::filesystem::create_directories(dir.path() / name); }

    TempDir dir;
    QuietFrontend frontend;
    std::unique_ptr<machine::Machine> pc;
};

}  // namespace test
