// What every host's run of the program writes to its diagnostics at the end:
// the fatal report a window closes at once and a tape never shows, and
// nothing after a normal end.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "host/common/run_program.h"
#include "host/headless/headless_frontend.h"
#include "machine/dos_error.h"
#include "machine/machine.h"

namespace {

// The headless host with no tape, answering the program's idle polls with
// keys, or with a platform failure that no handler of the program covers.
class ScriptedFrontend : public host::headless::HeadlessFrontend {
public:
    explicit ScriptedFrontend(std::vector<std::uint16_t> keys, bool fail = false)
        : HeadlessFrontend({}, "/", diagnostics_), keys_(std::move(keys)), fail_(fail) {}

    void keyPoll(machine::Machine& machine, bool idle) override {
        HeadlessFrontend::keyPoll(machine, idle);
        if (!idle || !machine.keyboard().empty()) return;
        if (fail_) throw machine::DosError(21);
        if (next_ < keys_.size()) machine.pushKey(keys_[next_++]);
    }

private:
    std::ostringstream diagnostics_;  // the bell
    std::vector<std::uint16_t> keys_;
    std::size_t next_ = 0;
    bool fail_;
};

host::HostOptions optionsIn(const std::filesystem::path& directory) {
    host::HostOptions options;
    options.machine.workingDirectory = directory;
    options.machine.drives = {{'C', directory}};
    return options;
}

TEST(RunProgram, WritesTheFatalReportLeftOnTheScreen) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("run_program." + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    struct Row {
        const char* name;
        host::HostOptions options;
        int status;
        std::string report;
    };
    host::HostOptions small = optionsIn(directory);
    small.machine.memoryRows = 100;
    const Row rows[] = {
        {"error no handler covers", optionsIn(directory), 1, "Error 21: the program has to stop.\n"},
        {"too little memory", small, 7, "Out of memory\n"},
    };
    for (const Row& row : rows) {
        ScriptedFrontend frontend({}, true);
        std::ostringstream diagnostics;
        EXPECT_EQ(host::runProgramOn(frontend, row.options, {}, diagnostics), row.status) << row.name;
        EXPECT_EQ(diagnostics.str(), row.report) << row.name;
    }
    std::filesystem::remove_all(directory);
}

TEST(RunProgram, WritesNothingAfterANormalEnd) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("run_program_end." + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // Esc, then N to "Save First? (Y/N/Esc)".
    ScriptedFrontend frontend({0x011B, 0x316E});
    std::ostringstream diagnostics;
    EXPECT_EQ(host::runProgramOn(frontend, optionsIn(directory), {}, diagnostics), 0);
    EXPECT_EQ(diagnostics.str(), "");
    std::filesystem::remove_all(directory);
}

}  // namespace
