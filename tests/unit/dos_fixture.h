#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/dos/dos.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "support/tape_run.h"
#include "support/virtual_frontend.h"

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
    VirtualFrontend frontend;  // no one at the machine: no key ever comes
    std::unique_ptr<machine::Machine> pc;
};

}  // namespace test
