// Steering the roll, on the virtual clock of a headless run: when each digit
// of a countdown appears and when the roll begins after it; how long a
// run-out takes beside what its blank bands and smoothing waits add up to;
// and the processor time a paragraph jump's redraw takes, per adapter.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "program/program.h"
#include "app/start_up.h"
#include "bench_support.h"
#include "display/display_session.h"
#include "display/run_display.h"
#include "display/stroke_font.h"
#include "editor/editor_screen.h"
#include "editor/key_loop.h"
#include "machine/machine.h"
#include "services/graphics.h"
#include "services/pace.h"
#include "services/timing.h"

namespace {

using services::AdapterKind;

// model is what the machine is fitted with, kind what the display services are asked for; drawSize
// matters only to redrawTime, which picks its band layout by it.
struct Adapter {
    const char* name;
    machine::Adapter model;
    AdapterKind kind;
    std::int16_t drawSize;
};

// VGA has to stay first: main takes adapters[0] for the long countdown.
const Adapter adapters[] = {
    {"VGA", machine::Adapter::Vga, AdapterKind::Vga, 2},
    {"EGA", machine::Adapter::Ega, AdapterKind::Ega, 2},
    {"CGA", machine::Adapter::Cga, AdapterKind::Cga, 2},
    {"Hercules", machine::Adapter::Hercules, AdapterKind::Hercules, 4},
};

// The virtual clock, F2 at the editor's first wait for a key, and a look at
// the program at every key poll until the observer says the run is over
// (then Esc, and the editor's next wait ends the run).
class Observer : public bench::VirtualClock {
public:
    // Each idle poll does one thing: the first presses F2, later ones call look, and once look has
    // returned true they press the keys that end the run. Polls before play sets program, and
    // those that are not idle, only go to the base clock.
    void keyPoll(machine::Machine& machine, bool idle) override {
        VirtualClock::keyPoll(machine, idle);
        if (!program || !idle) return;
        if (!started) {
            started = true;
            startNs = nowNs();
            // A key is its scan code in the high byte and its character in the low one: 3C and
            // none for F2, 01 and 1B for Esc.
            machine.pushKey(0x3C00);  // F2
            return;
        }
        if (finished) {
            // Esc stops the roll and brings the editor back; the next idle poll then finds running
            // false and presses F10.
            if (program->display.progress.running) machine.pushKey(0x011B);  // Esc
            else machine.pushKey(0x4400);                                    // F10: a screen the run ends at
            return;
        }
        // look is not called again after it returns true; the closing key waits for the next idle
        // poll.
        finished = look(*program, nowNs());
    }
    program::Program* program = nullptr;
    // Has to be set before play, since calling an empty std::function throws.
    std::function<bool(const program::Program&, std::int64_t)> look;
    bool started = false;
    bool finished = false;
    std::int64_t startNs = 0;
};

// The order of the members matters: machine is built on clock and program on machine, and they are
// destroyed in reverse. clock also keeps a pointer to program once play has run, so a Run must
// stay where it was made.
struct Run {
    Observer clock;
    machine::Machine machine;
    program::Program program;
    explicit Run(const Adapter& adapter)
        : machine(config(adapter), clock), program(machine, adapter.kind == AdapterKind::Hercules ? "h" : "") {}
    static machine::MachineConfig config(const Adapter& adapter) {
        machine::MachineConfig c;
        c.workingDirectory = std::filesystem::temp_directory_path();
        c.dataDirectories = {SCRIPTROLLER_SOURCE_DATA_DIR};
        c.adapter = adapter.model;
        return c;
    }
    // Starts the program, fills in the settings and the script, then goes from screen to screen
    // until one ends the run. The observer gets its program only after startUp, so it counts no
    // poll of the start as the editor's first.
    void play(int lines, int delay, int smoothing) {
        program::Screen next = app::startUp(program);
        program.settings.defaultDelay = delay;
        program.settings.smoothingFactor = static_cast<std::int16_t>(smoothing);
        // The script starts at row 11: 12 lines fill rows 11 to 22.
        for (int i = 0; i < lines; ++i) program.lines.setRowText(11 + i, "line " + std::to_string(i));
        clock.program = &program;
        while (next != program::Screen::SaveDialog && next != program::Screen::Exit) {
            switch (next) {
            case program::Screen::EnterEditor: next = editor::enterEditor(program); break;
            case program::Screen::LayoutEditor: next = editor::layoutEditorScreen(program); break;
            case program::Screen::RedrawEditor: next = editor::redrawEditor(program); break;
            case program::Screen::EditorKeyLoop: next = editor::editorKeyLoop(program); break;
            case program::Screen::Display: next = display::RunDisplay(program); break;
            // A screen this run has no use for ends it too.
            default: next = program::Screen::Exit; break;
            }
        }
    }
};

double ms(std::int64_t ns) { return static_cast<double>(ns) * 1e-6; }

// Notes the virtual time at which each digit is first seen and at which the first band has been
// drawn, then compares them with whole seconds from the first digit. seconds must be above zero,
// or there is no first digit to measure from.
void countdown(const Adapter& adapter, int seconds) {
    Run run(adapter);
    run.program.display.steering.countdownSeconds = seconds;
    std::vector<std::int64_t> changesNs;
    int shown = -1;
    std::int64_t rollNs = -1;
    run.clock.look = [&](const program::Program& program, std::int64_t nowNs) {
        const int digit = program.display.progress.countdown;
        // A digit is seen at many polls but noted once, when it differs from the last; -1 lets the
        // first one through, and 0 is not noted.
        if (digit != shown && digit > 0) changesNs.push_back(nowNs);
        shown = digit;
        if (program.display.bandsDrawn > 0) {
            rollNs = nowNs;
            return true;
        }
        return false;
    };
    run.play(3, 20, 3);
    std::printf("  %-8s %2d s:", adapter.name, seconds);
    double worst = 0;
    for (std::size_t i = 0; i < changesNs.size(); ++i) {
        const double at = ms(changesNs[i] - changesNs.front());
        // Digit i is due i seconds after the first: the third, at 2000.4 ms, is 0.4 ms out.
        worst = std::max(worst, std::abs(at - 1000.0 * static_cast<double>(i)));
        // The first four and the last are printed: 30 seconds shows 30, 29, 28, 27, dots and 1,
        // while 3 seconds shows all three. The skipped ones still count towards worst.
        if (i < 4 || i + 1 == changesNs.size()) std::printf(" %d at %.3f ms,", seconds - static_cast<int>(i), at);
        else if (i == 4) std::printf(" ...");
    }
    const double roll = ms(rollNs - changesNs.front());
    worst = std::max(worst, std::abs(roll - 1000.0 * seconds));
    std::printf(" roll at %.3f ms; largest error %.3f ms (goal < 1 ms)\n", roll, worst);
}

void runOut(const Adapter& adapter) {
    // Plays a fresh run and returns the virtual time at which atEnd is first seen, with the bands
    // drawn since the last script row in blankBands.
    auto standNs = [&](bool on, int& blankBands) {
        Run run(adapter);
        run.program.display.steering.runOut = on;
        std::int64_t stood = -1;
        std::int64_t bandsAtLast = 0;
        run.clock.look = [&](const program::Program& program, std::int64_t nowNs) {
            const program::DisplayProgress& progress = program.display.progress;
            // Follows bandsDrawn while a script row is being drawn and stops once drawRow passes
            // lastRow. If it stopped at 250 and the end is seen at 290, 40 bands were blank.
            if (progress.drawRow <= progress.lastRow) bandsAtLast = program.display.bandsDrawn;
            if (progress.atEnd) {
                stood = nowNs;
                blankBands = static_cast<int>(program.display.bandsDrawn - bandsAtLast);
                return true;
            }
            return false;
        };
        run.play(12, 20, 3);
        return stood;
    };
    int none = 0;
    int blank = 0;
    // The two runs differ only in runOut, so their difference is the time the run-out adds.
    const std::int64_t plain = standNs(false, none);
    const std::int64_t out = standNs(true, blank);
    // The model: each blank band its wait, its scroll and its two polls of
    // 10 us (the mouse and the keys), each line of them its smoothing wait
    // (each band on Hercules); the band it stands at is drawn, not waited.
    Run probe(adapter);
    // The probe is started but not played: it only gives retraceDelayNs a machine with this
    // adapter.
    app::startUp(probe.program);
    // The 20 here and the 3 below must equal the delay and smoothing that standNs plays with, or
    // the model describes another run.
    const std::int64_t band = services::retraceDelayNs(probe.machine, 20) +
                              services::blockCopyNs(services::displayGeometry(adapter.kind).scrollCopyLength) + 20'000;
    const int perLine = adapter.kind == AdapterKind::Cga ? 21 : adapter.kind == AdapterKind::Hercules ? 11 : 21;
    const std::int64_t smoothing = services::retraceDelayNs(probe.machine, 3);
    // Whole lines only: 42 blank bands at 21 a line make 2 waits, 41 make 1; on Hercules 42 bands
    // make 42.
    const int waits = adapter.kind == AdapterKind::Hercules ? blank : blank / perLine;
    const std::int64_t model = blank * band + waits * smoothing;
    std::printf("  %-8s the last line at the reading point %.3f ms after it came in (%d blank bands; model %.3f ms)\n",
                adapter.name, ms(out - plain), blank, ms(model));
}

void redrawTime(const Adapter& adapter) {
    Run run(adapter);
    app::startUp(run.program);
    // Rows 11 to 410, the same range the session is given below.
    for (int i = 0; i < 400; ++i) run.program.lines.setRowText(11 + i, "The quick brown fox jumps over 42");
    display::FontLoad load = display::LoadStrokeFont(run.program);
    // DisplaySession does not carry the font, so it goes into the program before any redraw.
    run.program.display.font = std::move(load.font);
    services::SetGraphicsMode(run.machine, adapter.kind);
    display::DisplaySession session;
    session.layout = display::bandLayoutFor(adapter.kind, adapter.drawSize);
    session.startRow = 11;
    session.lastRow = 410;
    session.drawRow = 11;
    session.bandRow = 1;
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Each redraw puts the next row at the reading point, 20 up to 219, well inside the
        // script, and the session carries over from one to the next.
        display::redrawWithRowAtReadingPoint(run.program, session, 20 + i);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Sorted for times.back(), the largest; median sorts a copy of its own.
    std::sort(times.begin(), times.end());
    std::printf("  %-8s redraw: median %.3f ms, largest %.3f ms of processor time\n", adapter.name,
                bench::median(times), times.back());
}

}  // namespace

int main() {
    std::printf("countdown (virtual clock; each digit's appearance from the first's, and the roll's first band):\n");
    for (const Adapter& adapter : adapters) countdown(adapter, 3);
    // A long countdown shows whether small errors add up from digit to digit.
    countdown(adapters[0], 30);
    std::printf("run-out (virtual clock, delay 20, smoothing 3, 12 lines):\n");
    for (const Adapter& adapter : adapters) runOut(adapter);
    std::printf("paragraph jump (this computer):\n");
    for (const Adapter& adapter : adapters) redrawTime(adapter);
    return 0;
}
