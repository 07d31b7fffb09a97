// Alt+I and Alt+D on line 1 of the largest buffer, the last row left blank
// so that every insert is granted: each moves 4999 rows and repaints the
// editor, headless.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "program/program.h"
#include "bench_support.h"
#include "app/start_up.h"
#include "editor/editor_screen.h"
#include "editor/key_handlers.h"
#include "machine/frontend.h"
#include "machine/machine.h"
#include "services/input.h"

int main() {
    bench::EditorProgram bench;
    program::Program& program = bench.program;
    program::LineBuffer& lines = program.lines;
    for (int row = program::LineBuffer::firstTextRow; row < lines.lastTextRow(); ++row) {
        lines.setRowText(row, "Line of the script " + std::to_string(row - 10));
    }
    program.editor.currentRow = program::LineBuffer::firstTextRow;

    constexpr int rounds = 5000;
    using Clock = std::chrono::steady_clock;
    Clock::duration insertTime{};
    Clock::duration deleteTime{};
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        editor::runCommandKey(program, services::scan::altI);
        editor::redrawEditor(program);
        const auto middle = Clock::now();
        editor::runCommandKey(program, services::scan::altD);
        editor::redrawEditor(program);
        const auto end = Clock::now();
        insertTime += middle - start;
        deleteTime += end - middle;
    }
    const auto perKeyUs = [](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / rounds;
    };
    std::printf("text lines: %d, rounds: %d\n", lines.textLineCount(), rounds);
    std::printf("Alt+I on line 1 with redraw: %.2f us per key\n", perKeyUs(insertTime));
    std::printf("Alt+D on line 1 with redraw: %.2f us per key\n", perKeyUs(deleteTime));
    return lines.rowText(program::LineBuffer::firstTextRow).substr(0, 4) == "Line" ? 0 : 1;
}
