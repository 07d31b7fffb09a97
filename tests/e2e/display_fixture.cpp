/*
 * Runs the whole program headless from a scripted tape, and works out separately what its display
 * should show and how long its steps should take. runScript builds the front end, machine and
 * program, sets the script rows after start-up, then passes each screen to step until Exit or a
 * PowerOff, and gathers a RunResult. modelPicture replays the drawing and scrolling in a
 * Framebuffer laid out like the adapter's memory, and pictureDifference compares two such PBM
 * pictures. The comparison needs the same font values on both sides, in the font file and in the
 * model.
 */
#include "e2e/display_fixture.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "program/program.h"
#include "app/start_up.h"
#include "display/run_display.h"
#include "editor/editor_screen.h"
#include "editor/key_loop.h"
#include "support/headless_options.h"
#include "host/common/pbm.h"
#include "platform/real_time_clock.h"
#include "host/headless/headless_frontend.h"
#include "host/remote/remote_server.h"
#include "host/remote/serving_observer.h"
#include "machine/machine.h"
#include "machine/power_off.h"

namespace display_test {

namespace {

// Leaves the work to HeadlessFrontend and adds a record: the time of each key poll, and a report
// to onTime whenever one of the three overridden calls has moved the clock.
class RecordingFrontend : public host::headless::HeadlessFrontend {
public:
    using HeadlessFrontend::HeadlessFrontend;
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override {
        const std::int64_t from = nowNs();
        // lateNs gets the running number of the sleep, from 0, and its result is added to the
        // deadline. The counter stands still when no lateNs is set.
        HeadlessFrontend::sleepUntil(machine, lateNs ? deadlineNs + lateNs(sleeps++) : deadlineNs);
        moved(machine, from);
    }
    std::int64_t timelineCatchUpNs() const override { return lateNs ? platform::timelineCatchUpNs : 0; }
    void mousePoll(machine::Machine& machine) override {
        const std::int64_t from = nowNs();
        HeadlessFrontend::mousePoll(machine);
        moved(machine, from);
    }
    void keyPoll(machine::Machine& machine, bool idle) override {
        const auto mode = machine.videoMode();
        // These graphics modes count as the display, other modes as the editor. Hercules graphics
        // has no BIOS mode number, so it is asked for separately. The time is taken before the
        // base call, which can move the clock.
        if (machine.herculesGraphics() || mode == 0x06 || mode == 0x10 || mode == 0x11 || mode == 0x12) {
            polls.push_back(nowNs());
        } else {
            editorPolls.push_back(nowNs());
        }
        const std::int64_t from = nowNs();
        HeadlessFrontend::keyPoll(machine, idle);
        moved(machine, from);
    }
    void moved(const machine::Machine& machine, std::int64_t from) {
        if (onTime && nowNs() > from) onTime(machine, from, nowNs());
    }
    std::vector<std::int64_t> polls;
    std::vector<std::int64_t> editorPolls;
    ClockWatch onTime;
    std::function<std::int64_t(int)> lateNs;
    int sleeps = 0;
};

// The screens the display and the editor hand over to; others end the run.
program::Screen step(program::Program& program, program::Screen screen) {
    switch (screen) {
    case program::Screen::EnterEditor: return editor::enterEditor(program);
    case program::Screen::LayoutEditor: return editor::layoutEditorScreen(program);
    case program::Screen::RedrawEditor: return editor::redrawEditor(program);
    case program::Screen::EditorKeyLoop: return editor::editorKeyLoop(program);
    case program::Screen::Display: return display::RunDisplay(program);
    default: return program::Screen::Exit;
    }
}

}  // namespace

std::vector<std::int16_t> testFontValues() {
    // 24510 is 95 glyphs times 43 rows times 6 planes. Glyph 0, the space, keeps its zeros and so
    // has no runs.
    std::vector<std::int16_t> values(24510, 0);
    auto set = [&](int g, int r, int plane, int value) {
        values[static_cast<std::size_t>(g + 95 * (r + 43 * plane))] = static_cast<std::int16_t>(value);
    };
    for (int g = 1; g < 95; ++g) {
        for (int plane = 0; plane < 6; ++plane) set(g, 0, plane, plane % 2 == 0 ? 0 : 19);
        for (int r = 1; r <= 42; ++r) {
            // The start lies in 0 to 8 and the end 1 to 9 beyond it, so the end is never 0, which
            // would mean no run. For '3', glyph 19, row 1 runs from 58 % 9 = 4 to 4 + 1 + 21 % 9 =
            // 8.
            const int start = (g * 3 + r) % 9;
            set(g, r, 0, start);
            set(g, r, 1, start + 1 + (g + 2 * r) % 9);
            if ((r + g) % 3 == 0) {
                set(g, r, 2, 12);
                set(g, r, 3, 12 + r % 6);
            }
            // A full-width run from the cell's edge, or a start with no end.
            set(g, r, 4, r % 4 == 1 ? 0 : 5);
            set(g, r, 5, r % 4 == 1 ? 19 : 0);
        }
    }
    return values;
}

std::string fontFileImage(const std::vector<std::int16_t>& values, std::uint8_t mark,
                          std::optional<std::uint16_t> length) {
    // Without an override the length is the true byte count: 24510 values give 49020, written as
    // 0x7C then 0xBF. An override changes only the header, so the body can disagree with it.
    const auto bytes = static_cast<std::uint16_t>(length.value_or(static_cast<std::uint16_t>(values.size() * 2)));
    std::string image{
        static_cast<char>(mark),      0x00, static_cast<char>(0xA0), 0x00, 0x00, static_cast<char>(bytes & 0xFF),
        static_cast<char>(bytes >> 8)};
    for (const std::int16_t value : values) {
        image += static_cast<char>(value & 0xFF);
        image += static_cast<char>((value >> 8) & 0xFF);
    }
    return image;
}

RunResult runScript(const test::TempDir& dir, const ScriptRun& run, const std::string& tape) {
    return runScript(dir, run, tape, nullptr);
}

RunResult runScript(const test::TempDir& dir, const ScriptRun& run, const std::string& tape, ClockWatch onTime) {
    host::HostOptions options = test::headlessOptions(dir, run.options);
    options.machine.dataDirectories = run.dataDirectories;

    std::ostringstream diagnostics;
    RecordingFrontend frontend(host::tapeRun(tape), dir.path(), diagnostics);
    frontend.onTime = std::move(onTime);
    frontend.lateNs = run.lateNs;
    std::optional<host::remote::RemoteServer> server;
    std::optional<host::remote::ServingObserver> serving;
    if (run.served) {
        server.emplace(host::remote::ServerSettings{"127.0.0.1", 0, "abcdefghijklmnopqrstuv", 64});
        serving.emplace(*server);
        frontend.setObservers({&*serving});
    }
    machine::Machine machine(options.machine, frontend);
    program::Program program(machine, options.commandTail);
    program.display.steering = host::steeringFor(options, false);
    // For the tape's state event and the observers.
    frontend.attachProgram(&program);

    RunResult result;
    try {
        program::Screen next = app::startUp(program);
        for (std::size_t i = 0; i < run.rows.size(); ++i) {
            std::string row = run.rows[i];
            row.resize(32, ' ');
            program.lines.setRowText(program::LineBuffer::firstTextRow + static_cast<int>(i), row);
        }
        program.editor.currentRow = static_cast<std::int16_t>(run.currentRow);
        while (next != program::Screen::Exit) next = step(program, next);
    } catch (const machine::PowerOff& off) {
        // PowerOff can end start-up or a screen. The program stands outside the try block, so its
        // fields can still be read below.
        result.status = off.status;
        if (!off.message.empty()) diagnostics << off.message << '\n';
    }
    // The front end is declared before the program and outlives it, so its pointer is cleared
    // before the program is destroyed.
    frontend.attachProgram(nullptr);
    result.diagnostics = diagnostics.str();
    for (const char c : result.diagnostics) result.bells += c == '\a';
    result.currentRow = program.editor.currentRow;
    result.defaultDelay = program.settings.defaultDelay;
    result.fontKept = program.display.font.has_value();
    result.displayPollsNs = frontend.polls;
    result.editorPollsNs = frontend.editorPolls;
    return result;
}

// Counts the bands to draw until a row's line stands nearest the middle of the screen: it tries
// each scroll position for the first line, then adds whole lines for later rows. VGA at size 2
// starts at 478 and climbs 2 a step; steps 129 and 130 both miss 239.5 by 1, the earlier one wins,
// and the first row needs 130 bands.
int bandsWithRowAtMiddle(Kind kind, int drawSize, int row) {
    const int height = kind == Kind::Vga ? 480 : kind == Kind::Ega ? 350 : kind == Kind::Cga ? 200 : 348;
    const int step = kind == Kind::Cga ? 2 : kind == Kind::Hercules ? 4 : drawSize;
    const int bandTop = kind == Kind::Hercules ? 347 - drawSize : height - drawSize;
    const int bands = bandsPerLine(kind, drawSize);
    int best = 0;
    double nearest = 1e9;
    for (int steps = 0; steps < 20 * bands; ++steps) {
        const double middle = bandTop - step * steps + 20.5;
        const double distance = std::abs(middle - (height - 1) / 2.0);
        if (distance < nearest - 1e-9) {
            nearest = distance;
            best = steps;
        }
    }
    // The + 1 counts the band drawn before the first scroll.
    return (row - program::LineBuffer::firstTextRow) * bands + best + 1;
}

int bandsPerLine(Kind kind, int drawSize) {
    switch (kind) {
    case Kind::Cga: return 21;
    case Kind::Hercules: return 11;
    // Rounds up, because a last band with fewer rows still counts: 42 rows at size 4 make 45 / 4 =
    // 11. drawSize must not be 0.
    default: return (42 + drawSize - 1) / drawSize;
    }
}

namespace {

// Holds one bit per pixel at the address the adapter would use, so the byte copy in modelPicture
// scrolls the picture as on the card. The 64 KB leave room past the visible rows, which that copy
// also reads.
struct Framebuffer {
    Kind kind;
    int width;
    int height;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(65536, 0);

    std::size_t offsetOf(int x, int y) const {
        switch (kind) {
        // Odd rows lie 0x2000 above the even ones, with 80 bytes a row in each bank: x 17, y 3 is
        // 8192 + 80 + 2 = 8274.
        case Kind::Cga: return static_cast<std::size_t>(0x2000 * (y & 1) + 80 * (y >> 1) + (x >> 3));
        case Kind::Hercules:
            // The card's routines do not clip: offsets wrap inside its 64 KB.
            return static_cast<std::uint16_t>(0x2000 * (y & 3) + 90 * (y >> 2) + (x >> 3));
        default: return static_cast<std::size_t>(80 * y + (x >> 3));
        }
    }
    void set(int x, int y, bool on) {
        if (kind != Kind::Hercules && (x < 0 || y < 0 || x >= width || y >= height)) return;
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        std::uint8_t& byte = bytes[offsetOf(x, y)];
        byte = on ? (byte | bit) : (byte & ~bit);
    }
    bool get(int x, int y) const { return (bytes[offsetOf(x, y)] & (0x80 >> (x & 7))) != 0; }
    void hline(int x1, int x2, int y, bool on) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) set(x, y, on);
    }
};

std::string pbmOf(const Framebuffer& frame) {
    host::Bitmap picture(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.get(x, y)) picture.set(x, y);
        }
    }
    return host::pbmText(picture);
}

}  // namespace

// Draws each band near the bottom, then copies memory upward, until the given number of bands is
// reached. scrolled tells whether the last band's copy has happened too. If the lines run out
// first, the picture after the last copy is returned.
std::string modelPicture(Kind kind, int drawSize, const std::vector<std::int16_t>& font,
                         const std::vector<std::string>& lines, int bands, bool scrolled) {
    Framebuffer frame{kind, kind == Kind::Hercules ? 720 : 640,
                      kind == Kind::Vga   ? 480
                      : kind == Kind::Ega ? 350
                      : kind == Kind::Cga ? 200
                                          : 348};
    const int height = frame.height;
    const int bandTop = kind == Kind::Hercules ? 347 - drawSize : height - drawSize;
    const int origin = kind == Kind::Hercules ? 18 : -2;
    const int step = kind == Kind::Cga ? 2 : kind == Kind::Hercules ? 4 : drawSize;
    // The copy distance must move the picture by step rows: 80 bytes in a CGA bank are 2 screen
    // rows, and 90 in a Hercules bank are 4.
    const int source = kind == Kind::Cga ? 80 : kind == Kind::Hercules ? 90 : 80 * drawSize;
    const int length = kind == Kind::Vga ? 38400 : kind == Kind::Ega ? 28000 : kind == Kind::Cga ? 16304 : 32406;
    auto runValue = [&](int g, int r, int plane) { return font[static_cast<std::size_t>(g + 95 * (r + 43 * plane))]; };
    int drawn = 0;
    if (step < 0) return pbmOf(frame);  // a counted loop that never enters
    for (const std::string& line : lines) {
        for (int bandRow = 1; bandRow <= 42; bandRow += step) {
            // Font rows drawn per band, which can be fewer than step: VGA at size 4 draws rows 1,
            // 5, 9 and so on and leaves those between blank. The last Hercules band has 2 because
            // the font ends at row 42.
            int rows = 1;
            if (kind == Kind::Cga) rows = 2;
            else if (kind == Kind::Hercules) rows = bandRow == 41 ? 2 : 4;
            else if (drawSize == 2 || drawSize == 3) rows = drawSize;
            for (int c = 0; c < 32; ++c) {
                const int code = c < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[c]) : ' ';
                if (code < 32 || code > 126) continue;
                for (int k = 0; k < rows; ++k) {
                    for (int run = 0; run < 3; ++run) {
                        const int endX = runValue(code - 32, bandRow + k, 2 * run + 1);
                        if (endX == 0) continue;
                        const int x0 = origin + 20 * c;
                        frame.hline(x0 + runValue(code - 32, bandRow + k, 2 * run), x0 + endX, bandTop + k, true);
                    }
                }
            }
            ++drawn;
            if (drawn == bands && !scrolled) return pbmOf(frame);
            if (kind == Kind::Cga || kind == Kind::Hercules) {
                // Clears the first row of each bank before the copy. Row 1 on CGA starts at 8192
                // and would move to 8112, in the unseen end of the even bank, and later copies
                // would bring it back at the bottom of the screen.
                for (int y = 0; y < 4; ++y) frame.hline(0, kind == Kind::Cga ? 639 : 719, y, false);
            }
            std::memmove(frame.bytes.data(), frame.bytes.data() + source, static_cast<std::size_t>(length));
            if (drawn == bands) return pbmOf(frame);
        }
    }
    return pbmOf(frame);
}

std::string pictureDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return "";
    const auto wanted = host::parsePbm(expected);
    const auto shown = host::parsePbm(actual);
    if (!wanted || !shown) return std::string(wanted ? "the actual" : "the expected") + " picture is no PBM";
    if (wanted->width != shown->width || wanted->height != shown->height) {
        return "sizes differ: " + std::to_string(wanted->width) + "x" + std::to_string(wanted->height) + " expected, " +
               std::to_string(shown->width) + "x" + std::to_string(shown->height) + " actual";
    }
    for (int y = 0; y < wanted->height; ++y) {
        for (int x = 0; x < wanted->width; ++x) {
            if (wanted->pixel(x, y) == shown->pixel(x, y)) continue;
            return "first differing pixel at x " + std::to_string(x) + ", y " + std::to_string(y) +
                   (wanted->pixel(x, y) ? ": expected set" : ": expected clear");
        }
    }
    return "header differs";
}

std::int64_t delayNs(Kind kind, int units) {
    if (units == 0) return 0;
    const double lineRate = kind == Kind::Vga ? 31469 : kind == Kind::Ega ? 21850 : kind == Kind::Cga ? 15700 : 18430;
    // A delay lasts 25 * (units + 1) scan lines: 20 units on VGA are 525 lines, about 16.68 ms.
    return std::llround(25.0 * (units + 1) * 1e9 / lineRate);
}

std::int64_t copyNs(Kind kind) {
    const int bytes = kind == Kind::Vga ? 38400 : kind == Kind::Ega ? 28000 : kind == Kind::Cga ? 16304 : 32406;
    return bytes * 500LL;  // two bytes of bus traffic each at 4 MB/s
}

std::string setupFile(int drawSize, int smoothing, double delay) {
    std::ostringstream line;
    line << drawSize << ' ' << smoothing << ' ' << delay << "\r\n";
    return line.str();
}

// Picks columns 46 to 49 of the 25th row, where the tests expect a line number such as 0003.
// Counting bytes as columns holds only while each character before them is one byte.
std::string lineValue(const std::string& screen) {
    std::size_t at = 0;
    for (int row = 1; row < 25 && at != std::string::npos; ++row) at = screen.find('\n', at) + 1;
    // Row 25 holds only code page 437 characters below 128 up to column 49.
    return at == std::string::npos || at + 49 > screen.size() ? "<no row 25>" : screen.substr(at + 45, 4);
}

}  // namespace display_test
