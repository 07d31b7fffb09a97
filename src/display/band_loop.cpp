#include <cmath>
#include <string_view>

#include "program/program.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/input.h"

namespace display {

using services::AdapterKind;

namespace {

constexpr int glyphRows = 42;

// The glyph rows of one band: first and count.
struct Band {
    int firstRow;
    int rowCount;
};

// The glyph rows a band draws. On Vga and Ega the draw size sets both the
// band and the step; only 2 and 3 draw more than the band's first row.
Band bandAt(AdapterKind adapter, std::int16_t drawSize, int bandRow) {
    switch (adapter) {
    case AdapterKind::Cga: return {bandRow, 2};
    case AdapterKind::Hercules: return {bandRow, bandRow == 41 ? 2 : 4};
    case AdapterKind::Vga:
    case AdapterKind::Ega: break;
    }
    return {bandRow, (drawSize == 2 || drawSize == 3) ? static_cast<int>(drawSize) : 1};
}

// A counted loop from 1 to 42: a step of 0 never leaves row 1, a negative
// one never enters.
bool bandRowInRange(int bandRow, int step) {
    if (step > 0) return bandRow <= glyphRows;
    if (step < 0) return bandRow >= glyphRows;
    return true;
}

void drawBand(machine::Machine& machine, const StrokeFont& font, DisplaySession& session, std::string_view text,
              Band band) {
    const BandLayout& layout = session.layout;
    for (int column = 1; column <= program::rowLength; ++column) {
        session.cellX = static_cast<std::int16_t>(layout.column1X + 20 * (column - 1));
        const int glyph = services::charCodeAt(text, column) - 32;
        for (int k = 0; k < band.rowCount; ++k) {
            DrawGlyphRow(machine, layout.adapter, font, glyph, band.firstRow + k, session.cellX,
                         static_cast<std::int16_t>(layout.bandTop + k), layout.colour);
        }
    }
}

void scrollUp(machine::Machine& machine, const BandLayout& layout) {
    // The rows that move into the hidden bytes and come back at the bottom
    // must be blank when they go.
    if (layout.adapter == AdapterKind::Cga) services::FillBox(machine, 0, 0, 639, 3, 0);
    if (layout.adapter == AdapterKind::Hercules) {
        for (std::int16_t k = 0; k < 4; ++k) services::HgcLine(machine, 0, k, 719, k, 0);
    }
    services::BlockCopy(machine, layout.videoSegment, layout.scrollSource, layout.videoSegment, 0,
                        layout.scrollLength, 0);
}

}  // namespace

int bandStep(AdapterKind adapter, std::int16_t drawSize) {
    switch (adapter) {
    case AdapterKind::Cga: return 2;
    case AdapterKind::Hercules: return 4;
    case AdapterKind::Vga:
    case AdapterKind::Ega: break;
    }
    return drawSize;
}

std::int16_t roundedDelayUnits(double units) {
    // The default rounding mode rounds halves to the even neighbour; a value
    // beyond 16 bits (only a hand-edited settings file holds one) is held at the edge.
    const double rounded = std::nearbyint(units);
    const double held = std::isnan(rounded) ? 0.0 : std::fmax(-32768.0, std::fmin(32767.0, rounded));
    return static_cast<std::int16_t>(held);
}

void waitDelayUnits(machine::Machine& machine, double units) {
    services::RetraceDelay(machine, roundedDelayUnits(units));
}

program::Screen rollLines(program::Program& program, DisplaySession& session) {
    const BandLayout& layout = session.layout;
    const bool hercules = layout.adapter == AdapterKind::Hercules;
    const int step = bandStep(layout.adapter, layout.drawSize);
    for (;;) {
        if (session.drawRow >= session.lastRow) session.atEnd = true;
        const std::string_view text = program.lines.rowText(session.drawRow);
        for (int bandRow = 1; bandRowInRange(bandRow, step); bandRow += step) {
            session.bandRow = static_cast<std::int16_t>(bandRow);
            drawBand(program.machine, *program.display.font, session, text,
                     bandAt(layout.adapter, layout.drawSize, bandRow));
            program.display.progress.drawRow = session.drawRow;
            program.display.progress.bandRow = session.bandRow;
            ++program.display.bandsDrawn;
            if (const auto end = readControls(program, session)) return *end;
            if (const auto end = followVoice(program, session)) return *end;
            if (const auto end = waitBandDelay(program, session)) return *end;
            session.cellX = layout.column1X;
            scrollUp(program.machine, layout);
            if (hercules) services::RetraceDelay(program.machine, program.settings.smoothingFactor);
        }
        if (!hercules) services::RetraceDelay(program.machine, program.settings.smoothingFactor);
        if (session.atEnd) {
            stopFollowing(program);
            return standAtEnd(program);
        }
        ++session.drawRow;
    }
}

}  // namespace display
