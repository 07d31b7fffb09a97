#include <algorithm>

#include "program/program.h"
#include "display/display_session.h"
#include "display/roll_geometry.h"
#include "services/graphics.h"

namespace display {

using services::AdapterKind;

namespace {

// Rows the band loop draws into below the Hercules picture (the hidden
// bytes it relies on); they come up at the next scroll.
constexpr std::int16_t herculesRowsBelow = 4;

void clearPicture(machine::Machine& machine, const BandLayout& layout, int height) {
    if (layout.adapter == AdapterKind::Hercules) {
        services::HgcClear(machine, 0);
        for (int k = 0; k < herculesRowsBelow; ++k) {
            const auto y = static_cast<std::int16_t>(height + k);
            services::HgcLine(machine, 0, y, 719, y, 0);
        }
        return;
    }
    services::FillBox(machine, 0, 0, 639, static_cast<std::int16_t>(height - 1), 0);
}

// Whether a glyph row drawn on picture row drawY and moved up scrolls times
// is on the screen: the line operation of Vga, Ega and Cga skips rows
// outside it, Hercules drawing reaches the rows below it; Cga clears its
// top rows before every scroll.
bool rowSurvives(const RollGeometry& geometry, AdapterKind adapter, int drawY, int scrolls) {
    const int y = drawY - geometry.scrollRows * scrolls;
    const int rowsBelow = adapter == AdapterKind::Hercules ? herculesRowsBelow : 0;
    if (drawY < 0 || drawY >= geometry.height + rowsBelow) return false;
    if (scrolls > 0 && y < geometry.firstKeptRow) return false;
    return y >= 0;
}

}  // namespace

int readingRowOf(const DisplaySession& session) {
    const std::optional<RollGeometry> geometry = rollGeometry(session.layout);
    if (!geometry) return session.drawRow;
    const RollPosition position{session.drawRow, (session.bandRow - 1) / geometry->scrollRows};
    return std::max(rowAtReadingPoint(*geometry, position), static_cast<int>(session.shownFrom));
}

void redrawWithRowAtReadingPoint(program::Program& program, DisplaySession& session, int row) {
    const BandLayout& layout = session.layout;
    const std::optional<RollGeometry> geometry = rollGeometry(layout);
    if (!geometry) return;
    row = std::clamp(row, static_cast<int>(program::LineBuffer::firstTextRow), static_cast<int>(session.lastRow));
    const RollPosition position = positionWithRowAtReadingPoint(*geometry, row);
    machine::Machine& machine = program.machine;
    const StrokeFont& font = *program.display.font;
    clearPicture(machine, layout, geometry->height);

    // Every glyph row as the bands drew it and the scrolls since have moved
    // it, from the line being drawn up to the first one still on the screen.
    const int step = geometry->scrollRows;
    for (int line = position.drawRow; line >= program::LineBuffer::firstTextRow; --line) {
        if (lineTop(*geometry, position, line) + geometry->lineRows <= 0) break;
        const std::string_view text = lineText(program, line);
        const int bands = line == position.drawRow ? position.band + 1 : geometry->bandsPerLine;
        for (int band = 0; band < bands; ++band) {
            const Band glyphRows = bandAt(layout.adapter, layout.drawSize, 1 + step * band);
            const int scrolls = (position.drawRow - line) * geometry->bandsPerLine + position.band - band;
            for (int k = 0; k < glyphRows.rowCount; ++k) {
                const int drawY = layout.bandTop + k;
                if (!rowSurvives(*geometry, layout.adapter, drawY, scrolls)) continue;
                drawLineRow(machine, font, session, text, glyphRows.firstRow + k, drawY - step * scrolls);
            }
        }
    }
    session.cellX = layout.column1X;

    session.drawRow = static_cast<std::int16_t>(position.drawRow);
    session.bandRow = static_cast<std::int16_t>(1 + step * position.band);
    session.atEnd = session.drawRow >= session.lastRow;
    session.shownFrom = program::LineBuffer::firstTextRow;
    session.moved = true;
    program::DisplayProgress& progress = program.display.progress;
    progress.drawRow = session.drawRow;
    progress.bandRow = session.bandRow;
    progress.readingRow = static_cast<std::int16_t>(readingRowOf(session));
}

}  // namespace display
