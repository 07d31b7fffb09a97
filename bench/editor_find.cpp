// The longest search: a 5000-line script whose only match stands on the
// line above the current one, so that every other window is looked at
// first. Timed by Google Benchmark as the search alone and as the whole
// find box with Enter and the redraw.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "editor/editor_screen.h"
#include "editor/find_search.h"
#include "editor/find_text.h"
#include "machine/machine.h"
#include "program/program.h"

namespace {

constexpr int currentRow = 2500 + 10;

bench::EditorProgram& scriptWithOneNeedle() {
    static bench::EditorProgram bench;
    static const bool filled = [] {
        program::LineBuffer& lines = bench.program.lines;
        for (int row = program::LineBuffer::firstTextRow; row <= lines.lastTextRow(); ++row) {
            lines.setRowText(row, "and so the speaker went on " + std::to_string(row % 100));
        }
        lines.setRowText(currentRow - 1, "here is the Needle we look for");
        bench.program.find.searchText = "needle";
        return true;
    }();
    (void)filled;
    return bench;
}

void SearchAlone(benchmark::State& state) {
    program::Program& program = scriptWithOneNeedle().program;
    int foundRow = 0;
    for (auto _ : state) {
        foundRow =
            editor::searchLines(program.lines, program.find.searchText, currentRow).value_or(editor::FoundAt{0, 0}).row;
        benchmark::DoNotOptimize(foundRow);
    }
    if (foundRow != currentRow - 1) state.SkipWithError("the needle was not found");
    state.counters["text lines"] = program.lines.textLineCount();
}

void FindBoxEnterAndRedraw(benchmark::State& state) {
    bench::EditorProgram& bench = scriptWithOneNeedle();
    program::Program& program = bench.program;
    for (auto _ : state) {
        program.editor.currentRow = currentRow;
        bench.machine.pushKey(0x1C0D);  // Enter
        editor::findText(program);
        editor::redrawEditor(program);
    }
    if (program.editor.currentRow != currentRow - 1) state.SkipWithError("the box did not go to the needle");
}

BENCHMARK(SearchAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(FindBoxEnterAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
