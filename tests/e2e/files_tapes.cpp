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

namespace test::files {

void expectScreen(const TempDir& dir, const std::string& screenFile, const std::string& attrsFile,
                  const ExpectedScreen& expected) {
    const std::string screen = dir.read(screenFile);
    EXPECT_TRUE(screen == expected.screenText()) << screenFile << ": " << firstDifference(expected.screenText(), screen);
    if (attrsFile.empty()) return;
    const std::string attrs = dir.read(attrsFile);
    EXPECT_TRUE(attrs == expected.attrsText()) << attrsFile << ": " << firstDifference(expected.attrsText(), attrs);
}

std::vector<std::string> driveC(const TempDir& dir, std::vector<std::string> more) {
    std::filesystem::create_directories(dir.path() / "disk");
    std::vector<std::string> options{"--drive", "C=" + (dir.path() / "disk").string()};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

std::string typed(const std::string& text) {
    std::string tape;
    for (std::size_t at = 0; at < text.size(); at += 15) tape += "text " + text.substr(at, 15) + "\n";
    return tape;
}

std::string erased(int count) {
    std::string tape;
    for (int k = 0; k < count; ++k) tape += k % 15 == 0 ? (k ? "\nkey Backspace" : "key Backspace") : " Backspace";
    return tape + "\n";
}

ExpectedScreen dialogScreen(bool save, const std::string& nameText, const std::vector<std::string>& listRows) {
    ExpectedScreen s;
    s.put(7, 11, 0x1F, std::string(59, ' '));
    s.put(1, 10, 0x0E, "╔═══════════════════════════════════════════════════════════╗");
    for (int row = 2; row <= 7; ++row) {
        s.put(row, 10, 0x0E, "║                                                           ║");
    }
    s.put(8, 10, 0x0E, "╚═══════════════════════════════════════════════════════════╝");
    s.put(3, 10, 0x0E, "╟───────────────────────────────────────────────────────────╢");
    s.put(6, 10, 0x0E, "╟───────────────────────────────────────────────────────────╢");
    if (save) {
        s.put(2, 11, 0x1F, "                     Save Current File                     ");
        s.put(4, 11, 0x0F, " Enter A File Name To Save This File Under.  You Can Enter ");
        s.put(5, 11, 0x0F, " A Path Name If You Want To Save To A Different Directory. ");
    } else {
        s.put(2, 11, 0x1F, "                       Load Text File                      ");
        s.put(4, 11, 0x0F, " Enter A File Name To Load.  You Can Enter A Path Name If  ");
        s.put(5, 11, 0x0F, " You Need To Load From A Different Directory.              ");
    }
    s.put(7, 12, 0x1F, std::string(58, ' '));
    s.put(7, 12, 0x1F, nameText);
    s.put(7, 12 + static_cast<int>(nameText.size()), 0x9E, "_");

    s.put(9, 31, 0x0F, "╔════════════════╗");
    for (int row = 10; row <= 24; ++row) {
        s.put(row, 31, 0x0F, "║                ║");
        s.put(row, 29, 0x0F, "│");
        s.put(row, 50, 0x0F, "│");
    }
    s.put(25, 31, 0x0F, "╚════════════════╝");
    s.put(9, 1, 0x0F, "────────────────────────────┐");
    s.put(25, 1, 0x0F, "────────────────────────────┘");
    s.put(11, 1, 0x0F, "────────────────────────────┤");
    s.put(10, 7, 0x0E, "Available Keys:");
    s.put(14, 8, 0x0B, "↑").put(14, 9, 0x0F, " - Up 1 Line");
    s.put(15, 8, 0x0B, "↓").put(15, 9, 0x0F, " - Down 1 Line");
    s.put(16, 2, 0x0B, "Page Up").put(16, 9, 0x0F, " - Up 15 Lines");
    s.put(17, 2, 0x0B, "Page Dn").put(17, 9, 0x0F, " - Down 15 Lines");
    s.put(18, 5, 0x0B, "Home").put(18, 9, 0x0F, " - Top Of List");
    s.put(19, 6, 0x0B, "End").put(19, 9, 0x0F, " - Bottom Of List");
    s.put(20, 4, 0x0B, "Enter").put(20, 9, 0x0F, " - Select Choice");
    s.put(21, 6, 0x0B, "Esc").put(21, 9, 0x0F, " - Return To Editor");
    s.put(9, 50, 0x0F, "┌──────────────────────────────");
    s.put(25, 50, 0x0F, "└──────────────────────────────");
    s.put(11, 50, 0x0F, "├──────────────────────────────");
    s.put(10, 60, 0x0E, "Usage Notes:");
    s.put(12, 52, 0x0F, "Entries enclosed in brackets").put(12, 72, 0x0B, "brackets");
    s.put(13, 52, 0x0F, "are subdirectories.  If you");
    s.put(14, 52, 0x0F, "select a subdirectory, its");
    s.put(15, 52, 0x0F, "contents will be displayed.");
    s.put(17, 52, 0x0F, "Selecting [.] or [..] will").put(17, 62, 0x0B, "[.]").put(17, 69, 0x0B, "[..]");
    s.put(18, 52, 0x0F, "move up one directory.");
    s.put(20, 52, 0x0F, "Entries made up of a letter");
    s.put(21, 52, 0x0F, "and a colon (A: for example)").put(21, 65, 0x0B, "A: for example");
    s.put(22, 52, 0x0F, "are drive letters.  Selecting");
    s.put(23, 52, 0x0F, "a drive letter will cause the");
    s.put(24, 52, 0x0F, "program switch to that drive.");
    for (std::size_t k = 0; k < listRows.size() && k < 15; ++k) {
        const int row = 10 + static_cast<int>(k);
        s.put(row, 33, row == 17 ? 0x1F : 0x0F, listRows[k]);
    }
    return s;
}

std::vector<std::string> listRows(const std::vector<std::string>& shownEntries, int selected) {
    std::vector<std::string> rows;
    const std::string blank(14, ' ');
    for (int k = 0; k < 15; ++k) {
        const int index = selected - 7 + k;
        if (index < 0 || index >= static_cast<int>(shownEntries.size())) {
            rows.push_back(blank);
            continue;
        }
        const std::string& entry = shownEntries[static_cast<std::size_t>(index)];
        std::string name = entry;
        const bool bracket = !name.empty() && name.front() == '[';
        if (bracket) name = name.substr(1, name.size() - 2);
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
    PauseCapture frontend(host::tapeRun(tape), dir.path(), diagnostics);
    PausedRun run;
    try {
        machine::Machine machine(hostOptions->machine, frontend);
        program::Program program(machine, hostOptions->commandTail);
        program.files.openDocuments = documents::linkedDocumentReaders;
        run.result.status = app::runProgram(program);
    } catch (const machine::PowerOff& off) {
        if (!off.message.empty()) diagnostics << off.message << '\n';
        run.result.status = off.status;
    }
    run.result.diagnostics = diagnostics.str();
    run.screen = frontend.screen;
    run.attrs = frontend.attrs;
    return run;
}

std::string scriptLine(const std::string& text) {
    std::string line = text;
    line.resize(32, ' ');
    return line + "\r\n";
}

}  // namespace test::files
