// The longest search: a 5000-line script whose only match stands on the
// line above the current one, so that every other window is looked at
// first. Timed as the search alone and as the whole find box with Enter.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "program/program.h"
#include "bench_support.h"
#include "app/start_up.h"
#include "editor/editor_screen.h"
#include "editor/find_search.h"
#include "editor/find_text.h"
#include "machine/frontend.h"
#include "machine/machine.h"

int main() {
    bench::EditorProgram bench;
    program::Program& program = bench.program;
    program::LineBuffer& lines = program.lines;
    for (int row = program::LineBuffer::firstTextRow; row <= lines.lastTextRow(); ++row) {
        lines.setRowText(row, "and so the speaker went on " + std::to_string(row % 100));
    }
    const int current = 2500 + 10;
    lines.setRowText(current - 1, "here is the Needle we look for");
    program.find.searchText = "needle";

    using Clock = std::chrono::steady_clock;
    constexpr int rounds = 500;
    const auto searchStart = Clock::now();
    int foundRow = 0;
    for (int i = 0; i < rounds; ++i) {
        foundRow += editor::searchLines(lines, program.find.searchText, current).value_or(editor::FoundAt{0, 0}).row;
    }
    const auto searchEnd = Clock::now();
    Clock::duration boxTime{};
    for (int i = 0; i < rounds; ++i) {
        program.editor.currentRow = current;
        bench.machine.pushKey(0x1C0D);  // Enter
        const auto start = Clock::now();
        editor::findText(program);
        editor::redrawEditor(program);
        boxTime += Clock::now() - start;
    }
    const auto perSearchMs = [](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / rounds;
    };
    std::printf("text lines: %d, match on line %d, current line %d, rounds: %d\n", lines.textLineCount(),
                current - 11, current - 10, rounds);
    std::printf("search alone: %.3f ms per search\n", perSearchMs(searchEnd - searchStart));
    std::printf("Alt+F box, Enter and redraw: %.3f ms per search\n", perSearchMs(boxTime));
    const bool found = foundRow == rounds * (current - 1) && program.editor.currentRow == current - 1;
    return found ? 0 : 1;
}
