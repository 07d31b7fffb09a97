#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/tape_run.h"

namespace machine {
class Machine;
}

// Runs the real program in process with a script put straight into its line
// buffer, driven by a tape, and models what the display must show.
namespace display_test {

// A font whose runs follow a formula, so that every glyph row differs; row
// 0 is full and must never show, the space is empty.
std::vector<std::int16_t> testFontValues();
// The file image: mark, load segment and offset, length, then the values.
std::string fontFileImage(const std::vector<std::int16_t>& values, std::uint8_t mark = 0xFD,
                          std::optional<std::uint16_t> length = std::nullopt);

struct ScriptRun {
    std::vector<std::string> rows;  // the text of rows 11, 12, ...; each padded to 32
    int currentRow = 11;
    std::vector<std::string> options;  // host options and command tail
    // Host folders for the installed font; none unless a test asks.
    std::vector<std::filesystem::path> dataDirectories;
    // When set, the host keeps the program to its timeline as a visible
    // host does (machine::Frontend::timelineCatchUpNs) and each of its
    // sleeps wakes this late: lateNs(the sleep's number, from 0).
    std::function<std::int64_t(int sleep)> lateNs = nullptr;
    bool served = false;  // the server watches the run, as with --serve
};

struct RunResult {
    int status = 0;
    std::string diagnostics;
    int bells = 0;
    int currentRow = 0;
    double defaultDelay = 0;
    bool fontKept = false;
    std::vector<std::int64_t> displayPollsNs;  // keyboard polls made in graphics mode
    std::vector<std::int64_t> editorPollsNs;   // and in text mode
};

RunResult runScript(const test::TempDir& dir, const ScriptRun& run, const std::string& tape);

// Called whenever the virtual clock moves (a wait, a poll), with the machine
// and the span the clock moved over.
using ClockWatch = std::function<void(const machine::Machine&, std::int64_t fromNs, std::int64_t toNs)>;
RunResult runScript(const test::TempDir& dir, const ScriptRun& run, const std::string& tape, ClockWatch onTime);

enum class Kind { Vga, Ega, Cga, Hercules };

// An adapter and draw size to run a display test on: the host options that
// choose the adapter (and the command tail), and whether the draw size goes
// into SETUP.DAT (else the tail's letter sets it).
struct AdapterCase {
    const char* name;
    Kind kind;
    std::vector<std::string> options;
    int drawSize;
    bool setupFile;
};
inline void PrintTo(const AdapterCase& c, std::ostream* out) { *out << c.name; }

// The display's picture computed from its rules on a plain byte array.
// bands: how many bands have been drawn; scrolled: whether the last of them
// has been moved up too (true at the end stand).
std::string modelPicture(Kind kind, int drawSize, const std::vector<std::int16_t>& font,
                         const std::vector<std::string>& lines, int bands, bool scrolled);

// Bands of one line on each adapter (Vga and Ega: 42 / drawSize rounded up).
int bandsPerLine(Kind kind, int drawSize);

// The bands a roll from row 11 has drawn when the line at row stands with
// its letters' middle nearest the screen's middle (the lower of two as
// near): the band drawn last lies on the bottom rows, not yet moved.
int bandsWithRowAtMiddle(Kind kind, int drawSize, int row);

// "" when equal, else where the pictures first differ.
std::string pictureDifference(const std::string& expected, const std::string& actual);

// The length of RetraceDelay(units) and of the scroll's block copy on an adapter.
std::int64_t delayNs(Kind kind, int units);
std::int64_t copyNs(Kind kind);
inline constexpr std::int64_t pollNs = 10'000;

// SETUP.DAT with these three numbers.
std::string setupFile(int drawSize, int smoothing, double delay);

// The editor's Line value at row 25, columns 46 to 49, of a screen capture.
std::string lineValue(const std::string& screen);

}  // namespace display_test
