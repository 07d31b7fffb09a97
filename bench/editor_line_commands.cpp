// Alt+I and Alt+D on line 1 of the largest buffer, the last row left blank
// so that every insert is granted: each moves 4999 rows and repaints the
// editor, headless. Timed by Google Benchmark as pairs, the delete putting
// the script back as it was; items are keys.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "editor/editor_screen.h"
#include "editor/key_handlers.h"
#include "program/program.h"
#include "services/input.h"

namespace {

bench::EditorProgram& fullScript() {
    static bench::EditorProgram bench;
    static const bool filled = [] {
        program::LineBuffer& lines = bench.program.lines;
        for (int row = program::LineBuffer::firstTextRow; row < lines.lastTextRow(); ++row) {
            lines.setRowText(row, "Line of the script " + std::to_string(row - 10));
        }
        bench.program.editor.currentRow = program::LineBuffer::firstTextRow;
        return true;
    }();
    (void)filled;
    return bench;
}

void keyWithRedraw(program::Program& program, int scanCode) {
    editor::runCommandKey(program, static_cast<std::int16_t>(scanCode));
    editor::redrawEditor(program);
}

void AltIThenAltDOnLine1WithRedraws(benchmark::State& state) {
    program::Program& program = fullScript().program;
    for (auto _ : state) {
        keyWithRedraw(program, services::scan::altI);
        keyWithRedraw(program, services::scan::altD);
    }
    if (program.lines.rowText(program::LineBuffer::firstTextRow).substr(0, 4) != "Line") {
        state.SkipWithError("the script did not come back as it was");
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["text lines"] = program.lines.textLineCount();
}

BENCHMARK(AltIThenAltDOnLine1WithRedraws)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
