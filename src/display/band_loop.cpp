#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "program/program.h"
#include "display/display_session.h"
#include "display/roll_geometry.h"
#include "services/graphics.h"
#include "services/input.h"

namespace display {

using services::AdapterKind;

namespace {

constexpr int glyphRows = 42;

// A counted loop from 1 to 42: a step of 0 never leaves row 1, a negative
// one never enters.
bool bandRowInRange(int bandRow, int step) {
    if (step > 0) return bandRow <= glyphRows;
    if (step < 0) return bandRow >= glyphRows;
    return true;
}

void drawBand(machine::Machine& machine, const StrokeFont& font, DisplaySession& session, std::string_view text,
              Band band) {
    for (int k = 0; k < band.rowCount; ++k) {
        drawLineRow(machine, font, session, text, band.firstRow + k, session.layout.bandTop + k);
    }
}

void scrollUp(machine::Machine& machine, const BandLayout& layout) {
    // The rows that move into the hidden bytes and come back at the bottom
    // must be blank when they go.
    if (layout.adapter == AdapterKind::Cga) services::FillBox(machine, 0, 0, 639, 3, 0);
    if (layout.adapter == AdapterKind::Hercules) {
        for (std::int16_t k = 0; k < 4; ++k) services::HgcLine(machine, 0, k, 719, k, 0);
    }
    services::BlockCopy(machine, layout.videoSegment, layout.scrollSource, layout.videoSegment, 0, layout.scrollLength,
                        false);
}

}  // namespace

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

std::string_view lineText(const program::Program& program, int row) {
    static const std::string blank(program::rowLength, ' ');
    if (row < 1 || row > program.lines.lastTextRow()) return blank;
    return program.lines.rowText(row);
}

void drawLineRow(machine::Machine& machine, const StrokeFont& font, DisplaySession& session, std::string_view text,
                 int glyphRow, int y) {
    const BandLayout& layout = session.layout;
    for (int column = 1; column <= program::rowLength; ++column) {
        session.cellX = static_cast<std::int16_t>(layout.column1X + 20 * (column - 1));
        const int glyph = services::charCodeAt(text, column) - 32;
        DrawGlyphRow(machine, layout.adapter, font, glyph, glyphRow, session.cellX, static_cast<std::int16_t>(y),
                     layout.colour);
    }
}

int bandStep(AdapterKind adapter, std::int16_t drawSize) {
    switch (adapter) {
    case AdapterKind::Cga: return 2;
    case AdapterKind::Hercules: return 4;
    case AdapterKind::Vga:
    case AdapterKind::Ega: break;
    }
    return drawSize;
}

program::Screen rollLines(program::Program& program, DisplaySession& session) {
    const BandLayout& layout = session.layout;
    const bool hercules = layout.adapter == AdapterKind::Hercules;
    const int step = bandStep(layout.adapter, layout.drawSize);
    const std::optional<RollGeometry> geometry = rollGeometry(layout);
    // Where a run-out stands: the last line at the reading point, which
    // lies above the bottom, so the roll stands there after the line's bands.
    std::optional<RollPosition> runOutEnd;
    if (session.runOut && geometry) {
        const RollPosition end = positionWithRowAtReadingPoint(*geometry, session.lastRow);
        if (end.drawRow > session.lastRow) runOutEnd = end;
    }
    // Only a last line that has been on the screen is brought to the reading point.
    auto runsOut = [&] { return runOutEnd && session.shownFrom <= session.lastRow; };
    auto stand = [&] {
        stopFollowing(program);
        return standAtEnd(program, session);
    };
    int firstBandRow = 1;
    bool bandShown = false;  // a redraw has drawn the first band already
    for (;;) {
        session.atEnd = session.drawRow >= session.lastRow;
        const std::string_view text = lineText(program, session.drawRow);
        bool moved = false;
        for (int bandRow = firstBandRow; bandRowInRange(bandRow, step); bandRow += step) {
            session.bandRow = static_cast<std::int16_t>(bandRow);
            // A band a redraw has put on the screen has had its controls read too.
            const bool shown = bandShown;
            bandShown = false;
            if (!shown)
                drawBand(program.machine, *program.display.font, session, text,
                         bandAt(layout.adapter, layout.drawSize, bandRow));
            program.display.progress.drawRow = session.drawRow;
            program.display.progress.bandRow = session.bandRow;
            program.display.progress.readingRow = static_cast<std::int16_t>(readingRowOf(session));
            if (runsOut() && session.drawRow == runOutEnd->drawRow && (bandRow - 1) / step >= runOutEnd->band) {
                if (const auto end = stand()) return *end;
                moved = true;
                break;
            }
            if (!shown) {
                ++program.display.bandsDrawn;
                if (const auto end = readControls(program, session)) return *end;
                if (const auto end = followVoice(program, session)) return *end;
                if (session.moved) {
                    moved = true;
                    break;
                }
            }
            waitBandDelay(program, session);
            session.cellX = layout.column1X;
            scrollUp(program.machine, layout);
            if (hercules) services::RetraceDelay(program.machine, program.settings.smoothingFactor);
        }
        if (!moved) {
            firstBandRow = 1;
            if (!hercules) services::RetraceDelay(program.machine, program.settings.smoothingFactor);
            if (!session.atEnd || runsOut()) {
                ++session.drawRow;
                continue;
            }
            // The line's last band has moved up too.
            if (geometry) {
                const int reading = rowAtReadingPoint(*geometry, {session.drawRow + 1, 0});
                program.display.progress.readingRow =
                    static_cast<std::int16_t>(std::max(reading, int{session.shownFrom}));
            }
            if (const auto end = stand()) return *end;
        }
        // On from the band a redraw ended with: its wait and its scroll.
        // Without a run-out there is nothing more to bring in once the last
        // line is wholly in.
        for (;;) {
            session.moved = false;
            firstBandRow = session.bandRow;
            bandShown = true;
            if (runsOut() || session.drawRow <= session.lastRow) break;
            if (const auto end = stand()) return *end;
        }
    }
}

}  // namespace display
