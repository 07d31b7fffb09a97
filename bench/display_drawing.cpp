// The display's drawing: every glyph row of one script line across the 32
// columns (what the bands of one line draw together), with the real stroke
// font, on each adapter's graphics screen. Timed by Google Benchmark.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_support.h"
#include "display/stroke_font.h"
#include "machine/machine.h"
#include "program/program.h"
#include "services/graphics.h"
#include "services/input.h"

namespace {

// Exactly 32 characters, so each column up to program::rowLength has one to draw.
constexpr std::string_view line = "The quick brown fox jumps over t";

// fitted is the adapter the machine has and kind the one drawn for, so they must name the same
// adapter. Everything before the state loop is setup and stays out of the timing.
void DrawLineOfGlyphs(benchmark::State& state, machine::Adapter fitted, services::AdapterKind kind) {
    bench::VirtualClock clock;
    machine::MachineConfig config;
    config.adapter = fitted;
    config.workingDirectory = "/";
    config.dataDirectories = {SCRIPTROLLER_SOURCE_DATA_DIR};
    machine::Machine machine(config, clock);
    program::Program program(machine);
    program.startDirectory = "C:\\";
    const display::FontLoad load = display::LoadStrokeFont(program);
    // After SkipWithError the function has to return before the state loop, and there is no font
    // to draw with.
    if (!load.font) {
        state.SkipWithError("no stroke font in " SCRIPTROLLER_SOURCE_DATA_DIR);
        return;
    }
    services::SetGraphicsMode(machine, kind);
    const services::DisplayGeometry& geometry = services::displayGeometry(kind);
    const auto y = static_cast<std::int16_t>(geometry.screenHeight - 2);
    for (auto _ : state) {
        // Rows and columns both count from 1, so rowCount - 1 rows are drawn, all at the same y.
        for (int row = 1; row < program::StrokeFont::rowCount; ++row) {
            for (int column = 1; column <= program::rowLength; ++column) {
                // The glyphs start at the space: a space is glyph 0 and 'T', code 84, is glyph 52.
                const int glyph = services::charCodeAt(line, column) - 32;
                // Columns stand 20 apart: column 1 at x = 0, column 32 at x = 620.
                display::DrawGlyphRow(machine, kind, *load.font, glyph, row,
                                      static_cast<std::int16_t>(20 * (column - 1)), y, 1);
            }
        }
    }
    // An item is one glyph row in one column, so this product must follow the bounds of the two
    // loops above.
    state.SetItemsProcessed(state.iterations() * (program::StrokeFont::rowCount - 1) * program::rowLength);
}

BENCHMARK_CAPTURE(DrawLineOfGlyphs, vga, machine::Adapter::Vga, services::AdapterKind::Vga)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawLineOfGlyphs, cga, machine::Adapter::Cga, services::AdapterKind::Cga)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawLineOfGlyphs, hercules, machine::Adapter::Hercules, services::AdapterKind::Hercules)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
