// The terminal host run for real inside tmux, which stands in for the
// person's terminal: what tmux shows is compared with the headless host's
// screen for the same input, and the keys tmux sends are checked against
// the BIOS words they must become.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "host/terminal/braille_image.h"
#include "host/terminal/marker_overlay.h"
#include "machine/code_page_437.h"
#include "host/common/pbm.h"
#include "support/key_log.h"
#include "support/served_program.h"
#include "support/tape_run.h"
#include "support/process_usage.h"
#include "support/run_command.h"
#include "support/tmux_session.h"

namespace {

using test::eventually;
using test::runCommand;
using test::shellQuoted;

bool tmuxInstalled() { return test::tmuxInstalled(); }

// The program in a tmux pane of its own, logging the key words it takes.
class Tmux : public test::TmuxSession {
public:
    Tmux(const test::TempDir& dir, int columns, int rows, const std::string& arguments = {})
        : TmuxSession(dir.path(), columns, rows,
                      "SCRIPTROLLER_KEYLOG=keys.log " + shellQuoted(SCRIPTROLLER_BINARY) + " --terminal " + arguments),
          dir_(dir) {}
    std::vector<std::string> keyLog() const { return test::loggedWords(dir_.path() / "keys.log"); }

private:
    const test::TempDir& dir_;
};

// The pane as cells: tmux's capture with colours, decoded back into glyphs
// and PC attribute bytes.
struct PaneCells {
    std::vector<std::string> glyphs;  // UTF-8, row after row
    std::vector<int> attributes;      // -1 where a cell has the terminal's default colours
};

PaneCells decodeCapture(const std::string& capture, int columns) {
    static constexpr int pcFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    PaneCells cells;
    int foreground = -1;
    int background = -1;
    bool blink = false;
    int column = 0;
    for (std::size_t i = 0; i < capture.size();) {
        const auto byte = static_cast<unsigned char>(capture[i]);
        if (byte == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < capture.size() && capture[end] != 'm') ++end;
            std::stringstream parameters(capture.substr(i + 2, end - i - 2));
            std::string number;
            while (std::getline(parameters, number, ';')) {
                const int n = number.empty() ? 0 : std::stoi(number);
                if (n == 0) foreground = background = -1, blink = false;
                else if (n == 5) blink = true;
                else if (n == 25) blink = false;
                else if (n >= 30 && n <= 37) foreground = pcFromAnsi[n - 30];
                else if (n >= 90 && n <= 97) foreground = 8 + pcFromAnsi[n - 90];
                else if (n == 39) foreground = -1;
                else if (n >= 40 && n <= 47) background = pcFromAnsi[n - 40];
                else if (n == 49) background = -1;
            }
            i = end + 1;
            continue;
        }
        if (byte == '\n') {
            for (; column < columns; ++column) cells.glyphs.push_back(" "), cells.attributes.push_back(-1);
            column = 0;
            ++i;
            continue;
        }
        const std::size_t length = std::max<std::size_t>(machine::utf8Start(byte).length, 1);
        cells.glyphs.push_back(capture.substr(i, length));
        cells.attributes.push_back(
            foreground < 0 || background < 0 ? -1 : (blink ? 0x80 : 0) | background << 4 | foreground);
        ++column;
        i += length;
    }
    return cells;
}

PaneCells headlessCells(const std::string& screen, const std::string& attributes) {
    PaneCells cells;
    std::size_t i = 0;
    while (i < screen.size()) {
        const auto byte = static_cast<unsigned char>(screen[i]);
        if (byte == '\n') {
            ++i;
            continue;
        }
        const std::size_t length = std::max<std::size_t>(machine::utf8Start(byte).length, 1);
        cells.glyphs.push_back(screen.substr(i, length));
        i += length;
    }
    std::istringstream hex(attributes);
    std::string value;
    while (hex >> value) cells.attributes.push_back(std::stoi(value, nullptr, 16));
    return cells;
}

// The first cell where the pane differs from the headless screen, or "".
std::string firstCellDifference(const PaneCells& pane, const PaneCells& headless) {
    if (headless.glyphs.size() != 2000 || headless.attributes.size() != 2000) return "headless capture is not 80 x 25";
    if (pane.glyphs.size() < 2000) return "pane has only " + std::to_string(pane.glyphs.size()) + " cells";
    for (std::size_t i = 0; i < 2000; ++i) {
        if (pane.glyphs[i] != headless.glyphs[i] || pane.attributes[i] != headless.attributes[i]) {
            return "row " + std::to_string(i / 80 + 1) + " column " + std::to_string(i % 80 + 1) + ": pane '" +
                   pane.glyphs[i] + "' attr " + std::to_string(pane.attributes[i]) + ", headless '" +
                   headless.glyphs[i] + "' attr " + std::to_string(headless.attributes[i]);
        }
    }
    return "";
}

// The cells' glyphs of an image, as UTF-8 row after row.
std::vector<std::string> glyphsOf(const host::terminal::CellImage& image) {
    std::vector<std::string> glyphs;
    for (const host::terminal::TerminalCell& cell : image.cells) {
        std::string text;
        machine::appendUtf8(text, cell.glyph);
        glyphs.push_back(text);
    }
    return glyphs;
}

// Waits until the pane shows the headless screen, colours included.
void expectPaneShows(const Tmux& tmux, const PaneCells& expected) {
    std::string difference;
    EXPECT_TRUE(eventually([&] {
        difference = firstCellDifference(decodeCapture(tmux.capture(true), 80), expected);
        return difference.empty();
    })) << difference;
}

class TerminalUnderTmux : public testing::Test {
protected:
    void SetUp() override {
        if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_F(TerminalUnderTmux, ShowsWhatTheHeadlessHostShowsColoursIncluded) {
    struct Step {
        std::string tmuxKeys;  // arguments of one send-keys
        int keyCount;          // the BIOS words they make (at most 15: the buffer's size)
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // sent once the editor is up, each after the last has arrived
        std::string tape;         // the same input for the headless host
    };
    const Case cases[] = {
        {"editor_at_start", {}, ""},
        {"after_cursor_keys", {{"Down Down End", 3}}, "key Down Down End\n"},
        {"typed_script",
         {{"-l 'Hello, speaker'", 14}, {"Enter", 1}, {"-l 'Second line'", 11}},
         "text Hello, speaker\nkey Enter\ntext Second line\n"},
        {"typed_then_ctrl_home_and_ins",
         {{"-l abc", 3}, {"Enter C-Home IC", 3}},
         "text abc\nkey Enter Ctrl+Home Ins\n"},
        // Ctrl+Z reaches the program as its undo; it never suspends it.
        {"typed_undone_and_redone",
         {{"-l abc", 3}, {"Enter", 1}, {"-l def", 3}, {"C-z", 1}, {"C-z C-y", 2}},
         "text abc\nkey Enter\ntext def\nkey Ctrl+Z\nkey Ctrl+Z Ctrl+Y\n"},
        {"help_page", {{"F1", 1}}, "key F1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir headlessDir;
        const auto run = test::runTape(headlessDir, c.tape + "screen s.txt\nattrs a.txt\n");
        ASSERT_EQ(run.status, 0) << run.messages();
        const PaneCells expected = headlessCells(headlessDir.read("s.txt"), headlessDir.read("a.txt"));

        test::TempDir dir;
        Tmux tmux(dir, 80, 25);
        ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
        std::size_t keysSent = 0;
        for (const Step& step : c.steps) {
            tmux.keys(step.tmuxKeys);
            keysSent += static_cast<std::size_t>(step.keyCount);
            ASSERT_TRUE(eventually([&] { return tmux.keyLog().size() >= keysSent; })) << step.tmuxKeys;
        }
        expectPaneShows(tmux, expected);
    }
}

// Keys that come faster than the 15-key buffer takes them (one send-keys
// of a script, as an unbracketed paste comes) wait for room: none is lost,
// and the Enters among them flush nothing typed after them.
TEST_F(TerminalUnderTmux, ABurstOfKeysLosesNone) {
    const std::string first = "Four score and seven years ago our fathers";
    const std::string second = "brought forth on this continent";
    test::TempDir headlessDir;
    const auto run = test::runTape(headlessDir, "text " + first + "\nkey Enter\ntext " + second +
                                                    "\nkey Enter\nscreen s.txt\nattrs a.txt\n");
    ASSERT_EQ(run.status, 0) << run.messages();
    const PaneCells expected = headlessCells(headlessDir.read("s.txt"), headlessDir.read("a.txt"));

    test::TempDir dir;
    Tmux tmux(dir, 80, 25);
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    // The bytes in one write, as a paste sends them, a CR for each Enter.
    std::string hex = "-H";
    for (const char c : first + "\r" + second + "\r") {
        char byte[4];
        std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c));
        hex += byte;
    }
    tmux.keys(hex);
    const std::size_t keyCount = first.size() + second.size() + 2;
    EXPECT_TRUE(eventually([&] { return tmux.keyLog().size() >= keyCount; })) << tmux.keyLog().size();
    expectPaneShows(tmux, expected);
    EXPECT_EQ(tmux.keyLog().size(), keyCount) << "each key once, none lost";
}

// Keys from the network reach the terminal's program even while it waits
// in poll(2) for the terminal's input.
TEST_F(TerminalUnderTmux, ServesBesideTheTerminalAndTakesKeysFromTheNetwork) {
    test::TempDir headlessDir;
    ASSERT_EQ(test::runTape(headlessDir, "text Hello, speaker\nscreen s.txt\nattrs a.txt\n").status, 0);
    const PaneCells expected = headlessCells(headlessDir.read("s.txt"), headlessDir.read("a.txt"));
    test::TempDir dir;
    Tmux tmux(dir, 80, 25, "--serve 0 2>serve.log");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    const auto served = test::servedAt(dir.read("serve.log"));
    ASSERT_TRUE(served) << dir.read("serve.log");
    ASSERT_TRUE(test::postKeysTo(*served, R"({"text":"Hello, speaker"})"));
    expectPaneShows(tmux, expected);
}

// Where standard error is a terminal the remote's address comes as a QR
// code too, before the program takes the screen; it is there once it ends.
TEST_F(TerminalUnderTmux, ShowsTheRemotesAddressAsAQrCodeBeforeItStarts) {
    test::TempDir dir;
    Tmux tmux(dir, 80, 60, "--serve 0");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    tmux.keys("Escape");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Save First?") != std::string::npos; }));
    tmux.keys("n");
    ASSERT_TRUE(eventually([&] { return tmux.exitStatus() == "0"; }));
    const std::string shown = tmux.captureWithHistory();
    EXPECT_NE(shown.find("scriptroller: reading screen at http://127.0.0.1:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("scriptroller: remote at http://127.0.0.1:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\u2580\u2580\u2580\u2580"), std::string::npos) << shown;
}

TEST_F(TerminalUnderTmux, KeysArriveAsTheirBiosWords) {
    test::TempDir dir;
    Tmux tmux(dir, 80, 25);
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    struct Key {
        const char* tmuxName;
        const char* word;
    };
    // Keys that keep the program in the editor or in a screen Esc leaves.
    const Key keys[] = {
        {"Up", "4800"},     {"Down", "5000"},   {"Left", "4B00"},   {"Right", "4D00"}, {"Home", "4700"},
        {"End", "4F00"},    {"PPage", "4900"},  {"NPage", "5100"},  {"IC", "5200"},    {"DC", "5300"},
        {"C-Home", "7700"}, {"C-End", "7500"},  {"BSpace", "0E08"}, {"Tab", "0F09"},   {"Enter", "1C0D"},
        {"a", "1E61"},      {"A", "1E41"},      {"M-i", "1700"},    {"M-d", "2000"},   {"M-x", "2D00"},
        {"C-Up", "8D00"},   {"C-Down", "9100"}, {"C-z", "2C1A"},    {"C-y", "1519"},   {"F1", "3B00"},
        {"F2", "3C00"},     {"F3", "3D00"},     {"F4", "3E00"},     {"F5", "3F00"},    {"F6", "4000"},
        {"F7", "4100"},     {"F8", "4200"},     {"F9", "4300"},     {"F10", "4400"},   {"F11", "8500"},
        {"F12", "8600"},    {"Escape", "011B"},
    };
    std::vector<std::string> expected;
    for (const Key& key : keys) {
        tmux.keys(key.tmuxName);
        expected.push_back(key.word);
        // One key at a time: each must be decoded on its own, Esc after its timeout.
        ASSERT_TRUE(eventually([&] { return tmux.keyLog().size() >= expected.size(); })) << key.tmuxName;
        ASSERT_EQ(tmux.keyLog(), expected) << "after " << key.tmuxName;
    }
}

// The pane's text cut to the 80 x 25 cells at (top, left), one line each.
std::string screenPart(const std::string& capture, int top, int left) {
    std::istringstream lines(capture);
    std::string part;
    int row = 0;
    for (std::string line; std::getline(lines, line); ++row) {
        if (row < top || row >= top + 25) continue;
        const auto characters = machine::decodeUtf8(line);
        if (!characters || static_cast<int>(characters->size()) < left + 80)
            return "row " + std::to_string(row) + " is short";
        for (int column = left; column < left + 80; ++column) machine::appendUtf8(part, (*characters)[column]);
        part += '\n';
    }
    return part;
}

TEST_F(TerminalUnderTmux, TheScreenStandsCentredInALargerTerminalAndAgainAfterAResize) {
    test::TempDir headlessDir;
    ASSERT_EQ(test::runTape(headlessDir, "text Centred\nscreen s.txt\n").status, 0);
    const std::string expected = headlessDir.read("s.txt");
    test::TempDir dir;
    Tmux tmux(dir, 100, 30);
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    tmux.keys("-l Centred");
    struct Size {
        int columns, rows, top, left;
    };
    for (const Size size : {Size{100, 30, 2, 10}, Size{91, 27, 1, 5}, Size{120, 40, 7, 20}}) {
        SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
        tmux.tmux("resize-window -t 0 -x " + std::to_string(size.columns) + " -y " + std::to_string(size.rows));
        std::string capture;
        EXPECT_TRUE(eventually([&] {
            capture = tmux.capture(false);
            return screenPart(capture, size.top, size.left) == expected;
        })) << capture;
        // Nothing beside it: the rows above and the columns to the left are blank.
        std::istringstream lines(capture);
        int row = 0;
        for (std::string line; std::getline(lines, line); ++row) {
            const std::string beside = row < size.top || row >= size.top + 25 ? line : line.substr(0, size.left);
            EXPECT_EQ(beside.find_first_not_of(' '), std::string::npos) << "row " << row << ": " << line;
        }
    }
}

TEST_F(TerminalUnderTmux, TheIdleEditorSleepsWithoutWakingUp) {
    test::TempDir dir;
    Tmux tmux(dir, 80, 25);
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    tmux.keys("-l Waiting");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Waiting") != std::string::npos; }));
    const std::string pid = tmux.programPid();
    ASSERT_FALSE(pid.empty());
    // Asleep in the kernel until the terminal sends something: not a wake-up
    // of its own in a few seconds (a host that looks now and then wakes
    // dozens of times).
    const auto before = test::processUsage(pid);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto after = test::processUsage(pid);
    ASSERT_TRUE(before.ok && after.ok);
    EXPECT_LE(after.voluntarySwitches - before.voluntarySwitches, 2);
}

TEST_F(TerminalUnderTmux, AnImportRunsAtFullSpeed) {
    // An import reads the keyboard after every byte; a host that took each
    // of those reads for an idle editor would need hours for this file.
    test::TempDir dir;
    std::string text;
    // Nearly the whole store (5000 rows), one row a line: about 150 KB.
    for (int line = 1; line <= 4900; ++line) text += "Imported line " + std::to_string(line) + " of the talk\r\n";
    dir.write("TALK.TXT", text);
    Tmux tmux(dir, 80, 25, "--drive C=.");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    tmux.keys("F5");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Load Text File") != std::string::npos; }));
    // The name field holds the folder and the first file: erased, a few keys at a time.
    for (int i = 0; i < 3; ++i) {
        const std::size_t before = tmux.keyLog().size();
        tmux.keys("BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
        ASSERT_TRUE(eventually([&] { return tmux.keyLog().size() >= before + 7; }));
    }
    tmux.keys("-l 'C:\\TALK.TXT'");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("C:\\TALK.TXT_ ") != std::string::npos; }))
        << tmux.capture(false);
    tmux.keys("Enter");
    // Back in the editor with the file's first lines, and 4900 lines in it.
    EXPECT_TRUE(eventually(
        [&] {
            const std::string screen = tmux.capture(false);
            return screen.find("Imported line 1 ") != std::string::npos && screen.find("TALK.TXT") != std::string::npos;
        },
        60.0))
        << tmux.capture(false);
    tmux.keys("C-End");
    EXPECT_TRUE(eventually([&] { return tmux.capture(false).find("Line: 4900") != std::string::npos; }))
        << tmux.capture(false);
}

TEST_F(TerminalUnderTmux, ATerminalThatGoesAwayWithoutASignalEndsTheRunAndKeepsTheScript) {
    // In a session of its own the terminal is not the program's controlling
    // one: when it goes, no SIGHUP comes, only a terminal that reads as hung up.
    test::TempDir dir;
    test::TmuxSession tmux(dir.path(), 80, 25, "setsid " + shellQuoted(SCRIPTROLLER_BINARY) + " --terminal");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    tmux.keys("-l Kept");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Kept") != std::string::npos; }));
    const std::string pid = tmux.programPid();
    ASSERT_FALSE(pid.empty());
    tmux.tmux("kill-pane -t 0");
    EXPECT_TRUE(eventually([&] { return dir.exists("RECOV001.SRL"); })) << "the script was not saved";
    EXPECT_TRUE(eventually([&] { return test::processEnded(pid); })) << "the program still runs";
    if (dir.exists("RECOV001.SRL")) {
        EXPECT_EQ(dir.read("RECOV001.SRL").substr(0, 4), "Kept");
    }
}

TEST_F(TerminalUnderTmux, ATooSmallTerminalAsksToBeMadeLarger) {
    test::TempDir dir;
    Tmux tmux(dir, 60, 20);
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Please make it larger") != std::string::npos; }))
        << tmux.capture(false);
    tmux.tmux("resize-window -t 0 -x 80 -y 25");
    EXPECT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }))
        << tmux.capture(false);
}

TEST_F(TerminalUnderTmux, ASignalOrACrashEndsTheRunAndGivesTheTerminalBack) {
    struct Row {
        const char* signal;
        const char* status;  // as the shell reports it
        bool crash;
    };
    const Row rows[] = {{"TERM", "143", false}, {"HUP", "129", false}, {"SEGV", "139", true}, {"ABRT", "134", true}};
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's own handler reports a crash and chooses the status.
    constexpr bool sanitizerTakesCrashes = true;
#else
    constexpr bool sanitizerTakesCrashes = false;
#endif
    for (const Row& row : rows) {
        SCOPED_TRACE(row.signal);
        test::TempDir dir;
        Tmux tmux(dir, 80, 25);
        ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
        EXPECT_EQ(tmux.paneValue("#{alternate_on}"), "1");
        const std::string pid = tmux.programPid();
        ASSERT_FALSE(pid.empty());
        runCommand(std::string("kill -") + row.signal + " " + pid);
        ASSERT_TRUE(eventually([&] { return !tmux.exitStatus().empty(); }));
        if (row.crash && sanitizerTakesCrashes) EXPECT_NE(tmux.exitStatus(), "0");
        else EXPECT_EQ(tmux.exitStatus(), row.status);
        // tmux may still be reading the program's last bytes.
        EXPECT_TRUE(eventually([&] { return tmux.paneValue("#{alternate_on}") == "0"; }))
            << "the alternate screen was left";
        EXPECT_TRUE(eventually([&] { return tmux.paneValue("#{mouse_sgr_flag}#{mouse_standard_flag}") == "00"; }))
            << "mouse reports are off";
        EXPECT_FALSE(dir.exists("RECOV001.SRL")) << "an empty script is not saved";
    }
}

TEST_F(TerminalUnderTmux, ASignalSavesAScriptThatHoldsText) {
    test::TempDir dir;
    Tmux tmux(dir, 80, 25);
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    tmux.keys("-l 'Keep this line'");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Keep this line") != std::string::npos; }));
    runCommand("kill -TERM " + tmux.programPid());
    ASSERT_TRUE(eventually([&] { return tmux.exitStatus() == "143"; })) << tmux.exitStatus();
    ASSERT_TRUE(dir.exists("RECOV001.SRL"));
    EXPECT_EQ(dir.read("RECOV001.SRL").substr(0, 34), "Keep this line                  \r\n");
    // The message about the saved file reaches the normal screen.
    EXPECT_TRUE(eventually([&] { return tmux.captureWithHistory().find("RECOV001.SRL") != std::string::npos; }))
        << tmux.captureWithHistory();
}

TEST_F(TerminalUnderTmux, APastedScriptIsTypedWholeThoughItIsLongerThanTheKeyBuffer) {
    test::TempDir dir;
    // Three lines, far more than 15 keys, pasted in one burst; each Enter
    // would flush keys waiting behind it.
    dir.write("paste.txt", "Good evening, everyone.\nThank you for coming\nto this talk tonight.\n");
    Tmux tmux(dir, 80, 25);
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("Editor Screen") != std::string::npos; }));
    tmux.tmux("load-buffer " + shellQuoted((dir.path() / "paste.txt").string()));
    tmux.tmux("paste-buffer -p -t 0");
    ASSERT_TRUE(eventually([&] { return tmux.capture(false).find("to this talk tonight.") != std::string::npos; }))
        << tmux.capture(false);
    const std::string screen = tmux.capture(false);
    EXPECT_NE(screen.find("Good evening, everyone."), std::string::npos) << screen;
    EXPECT_NE(screen.find("Thank you for coming"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Line: 0004"), std::string::npos) << screen;
}

// tmux answers that it shows no sixel graphics: the rolling display stays
// braille dots, the very dots of the headless picture, with the marker's
// cell at the reading point.
TEST_F(TerminalUnderTmux, ShowsTheRollingDisplayAsBrailleWithTheMarker) {
    const std::string setup = " 2             0             0 \r\n";
    std::string tape;
    for (const char* line :
         {"Four score and seven years ago", "our fathers brought forth on", "this continent, a new nation,"}) {
        tape += std::string("text ") + line + "\nkey Enter\n";
    }
    tape += "key Ctrl+Home\nkey F2\n";
    for (int i = 0; i < 50; ++i) tape += "key Ins\n";
    tape += "key Space\n";
    const auto paused = test::headlessPicture(setup, tape);
    ASSERT_TRUE(paused);
    const host::terminal::CellImage expected = host::terminal::brailleWithMarker(*paused, 80, 25, false, false);
    const std::vector<std::string> glyphs = glyphsOf(expected);

    test::TempDir dir;
    dir.write("SETUP.DAT", setup);
    dir.write("roll.tape", tape + "wait 600000\n");
    Tmux tmux(dir, 80, 25, "--marker --tape roll.tape");
    std::string difference = "nothing captured";
    EXPECT_TRUE(eventually(
        [&] {
            const PaneCells pane = decodeCapture(tmux.capture(true), 80);
            if (pane.glyphs.size() < glyphs.size()) return false;
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                if (pane.glyphs[i] != glyphs[i]) {
                    difference = "row " + std::to_string(i / 80 + 1) + " column " + std::to_string(i % 80 + 1) + ": '" +
                                 pane.glyphs[i] + "', not '" + glyphs[i] + "'";
                    return false;
                }
            }
            return true;
        },
        30.0, 0.1))
        << difference;
}

}  // namespace
