/*
 * Builds the tape text, drive options and expected screens for file dialog tests, and can run a
 * tape with the screen captured at a pause. The rows from listRows go into dialogScreen, whose
 * result expectScreen compares with the files a tape wrote. runCapturingPause builds the machine
 * and program itself, because it needs its own frontend to see the waits.
 */
#include "e2e/files_tapes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/flow.h"
#include "documents/readers/readers.h"
#include "program/program.h"
#include "support/headless_options.h"
#include "host/headless/headless_frontend.h"
#include "host/common/screen_capture.h"
#include "machine/machine.h"
#include "machine/power_off.h"
#include "support/golden_screen.h"

namespace test::files {

void expectScreen(const TempDir& dir, const std::string& screenFile, const std::string& attrsFile,
                  const ExpectedScreen& expected) {
    const std::string screen = dir.read(screenFile);
    // Compares inside EXPECT_TRUE so that a failure prints the first difference and not two whole
    // screens. It does not stop the test, so the attributes are still compared.
    EXPECT_TRUE(screen == expected.screenText())
        << screenFile << ": " << firstDifference(expected.screenText(), screen);
    if (attrsFile.empty()) return;
    const std::string attrs = dir.read(attrsFile);
    EXPECT_TRUE(attrs == expected.attrsText()) << attrsFile << ": " << firstDifference(expected.attrsText(), attrs);
}

std::vector<std::string> driveC(const TempDir& dir, std::vector<std::string> more) {
    // Does nothing if the folder is already there, so a test may write files into it first.
    std::filesystem::create_directories(dir.path() / "disk");
    std::vector<std::string> options{"--drive", "C=" + (dir.path() / "disk").string()};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

std::string typed(const std::string& text) {
    std::string tape;
    // A text of 68 characters gives four lines of 15 and one of 8; an empty text gives no line.
    for (std::size_t at = 0; at < text.size(); at += 15) tape += "text " + text.substr(at, 15) + "\n";
    return tape;
}

std::string erased(int count) {
    std::string tape;
    // A new tape line starts at every 15th key: a count of 20 gives one line of 15 and one of 5.
    for (int k = 0; k < count; ++k) tape += k % 15 == 0 ? (k ? "\nkey Backspace" : "key Backspace") : " Backspace";
    return tape + "\n";
}

ExpectedScreen dialogScreen(bool save, const std::string& nameText, const std::vector<std::string>& listRows) {
    ExpectedScreen s = goldenScreen(save ? "file_dialog_save" : "file_dialog_load");
    // The name field, and the list box's 15 rows with the selected one in the middle.
    s.put(7, 12, 0x1F, std::string(58, ' '));
    // Written over the blanks, which clear the stored name first. A name longer than 58 characters
    // runs on past them.
    s.put(7, 12, 0x1F, nameText);
    s.put(7, 12 + static_cast<int>(nameText.size()), 0x9E, "_");
    for (int k = 0; k < 15; ++k) {
        // Screen rows 10 to 24; row 17 is k = 7, the selected entry, and gets its own colour.
        const int row = 10 + k;
        const std::size_t at = static_cast<std::size_t>(k);
        if (at < listRows.size()) s.put(row, 33, row == 17 ? 0x1F : 0x0F, listRows[at]);
        else s.put(row, 33, 0x0F, std::string(14, ' '));
    }
    return s;
}

std::vector<std::string> listRows(const std::vector<std::string>& shownEntries, int selected) {
    std::vector<std::string> rows;
    const std::string blank(14, ' ');
    for (int k = 0; k < 15; ++k) {
        // With selected 0 and three entries, k from 0 to 6 gives negative indexes and blank rows,
        // k = 7 to 9 gives the entries, and the rest are blank again.
        const int index = selected - 7 + k;
        if (index < 0 || index >= static_cast<int>(shownEntries.size())) {
            rows.push_back(blank);
            continue;
        }
        const std::string& entry = shownEntries[static_cast<std::size_t>(index)];
        std::string name = entry;
        const bool bracket = !name.empty() && name.front() == '[';
        if (bracket) name = name.substr(1, name.size() - 2);
        // Pads or cuts to 12, so with the two outer characters a row is 14 wide, the same as a
        // blank one.
        name.resize(12, ' ');
        rows.push_back((bracket ? "[" : " ") + name + (bracket ? "]" : " "));
    }
    return rows;
}

namespace {

// A headless host that also photographs the screen at the first long pause.
class PauseCapture : public host::headless::HeadlessFrontend {
public:
    using HeadlessFrontend::HeadlessFrontend;
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override {
        // An empty screen text means nothing was captured yet, so later pauses cannot replace the
        // first.
        if (screen.empty() && deadlineNs - nowNs() >= 1'000'000'000LL) {
            screen = host::captureScreen(machine);
            attrs = host::captureAttributes(machine);
        }
        HeadlessFrontend::sleepUntil(machine, deadlineNs);
    }
    std::string screen;
    std::string attrs;
};

}  // namespace

PausedRun runCapturingPause(const TempDir& dir, const std::string& tape, const std::vector<std::string>& options) {
    const host::HostOptions options_ = test::headlessOptions(dir, options);
    const host::HostOptions* hostOptions = &options_;
    std::ostringstream diagnostics;
    // Made outside the try block so that the captured text can still be read after PowerOff has
    // unwound the machine and the program.
    PauseCapture frontend(host::tapeRun(tape), dir.path(), diagnostics);
    PausedRun run;
    try {
        machine::Machine machine(hostOptions->machine, frontend);
        program::Program program(machine, hostOptions->commandTail);
        program.files.openDocuments = documents::linkedDocumentReaders;
        run.result.status = app::runProgram(program);
    } catch (const machine::PowerOff& off) {
        if (!off.message.empty()) diagnostics << off.message << '\n';
        // Power off is an ordinary way to end, so its status becomes the run's; other exceptions
        // pass on to the caller.
        run.result.status = off.status;
    }
    run.result.diagnostics = diagnostics.str();
    run.screen = frontend.screen;
    run.attrs = frontend.attrs;
    return run;
}

std::string scriptLine(const std::string& text) {
    std::string line = text;
    // Also cuts a text longer than 32 characters.
    line.resize(32, ' ');
    return line + "\r\n";
}

}  // namespace test::files
