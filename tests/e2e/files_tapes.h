#pragma once

#include <string>
#include <vector>

#include "support/expected_screen.h"
#include "support/tape_run.h"

// Helpers of the file dialog tapes: drive C: is the folder "disk" of the
// test's directory (so the tape's own output files never show in a listing),
// and expected dialog screens are the committed ones with their name and
// list put in.
namespace test::files {

// Host options that make dir/disk the root of drive C:, the start directory.
std::vector<std::string> driveC(const TempDir& dir, std::vector<std::string> more = {});

// Compares a tape's screen (and attrs, unless empty) file with the expected
// screen, naming the first line that differs.
void expectScreen(const TempDir& dir, const std::string& screenFile, const std::string& attrsFile,
                  const ExpectedScreen& expected);

// A tape that types a text of any length, 15 keys to a line.
std::string typed(const std::string& text);
// Backspace pressed count times.
std::string erased(int count);
// One line of a script file: the text padded to 32 characters, then CR LF.
std::string scriptLine(const std::string& text);

// The committed dialog (its frame and the picker's panels) with this name
// in the name field and these list rows from top to bottom (15 texts as
// shown at column 33, the selected one the 8th; blank rows after the last).
ExpectedScreen dialogScreen(bool save, const std::string& nameText, const std::vector<std::string>& listRows);

// The 15 list rows when the entries are shown from index sel - 7 on: blanks
// above and below, each entry as " name " or "[name]" padded to 12.
std::vector<std::string> listRows(const std::vector<std::string>& shownEntries, int selected);

// Runs a tape and keeps the text screen (screen and attrs) as it was when
// the program began its first wait of at least a second.
struct PausedRun {
    TapeResult result;
    std::string screen;
    std::string attrs;
};
PausedRun runCapturingPause(const TempDir& dir, const std::string& tape, const std::vector<std::string>& options);

}  // namespace test::files
