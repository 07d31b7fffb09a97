#include "display/run_display.h"

#include <string>

#include "program/program.h"
#include "display/display_session.h"
#include "display/stroke_font.h"
#include "services/graphics.h"
#include "services/timing.h"

namespace display {

using services::AdapterKind;

BandLayout bandLayoutFor(AdapterKind adapter, std::int16_t drawSize) {
    const services::DisplayGeometry& geometry = services::displayGeometry(adapter);
    BandLayout layout{adapter, geometry.videoSegment, drawSize, 0, -2, 15, 0, geometry.scrollCopyLength};
    // 16-bit arithmetic throughout: a draw size from a hand-edited settings
    // file wraps here and the drawing clips; it never reaches outside video memory.
    switch (adapter) {
    case AdapterKind::Vga:
    case AdapterKind::Ega:
        layout.bandTop = static_cast<std::int16_t>(geometry.screenHeight - drawSize);
        layout.scrollSource = static_cast<std::uint16_t>(geometry.bytesPerRow * drawSize);
        break;
    case AdapterKind::Cga:
        // One row of each bank: two picture rows.
        layout.bandTop = static_cast<std::int16_t>(geometry.screenHeight - drawSize);
        layout.colour = 1;
        layout.scrollSource = static_cast<std::uint16_t>(geometry.bytesPerRow);
        break;
    case AdapterKind::Hercules:
        // One row of each of the four banks.
        layout.bandTop = static_cast<std::int16_t>(geometry.screenHeight - drawSize - 1);
        layout.column1X = 18;
        layout.colour = 1;
        layout.scrollSource = static_cast<std::uint16_t>(geometry.bytesPerRow);
        break;
    }
    return layout;
}

program::Screen RunDisplay(program::Program& program) {
    program::LineBuffer& lines = program.lines;
    // The font is read before the screen leaves text mode, so that a missing
    // one can be reported over the editor instead of ending the program.
    program.display.font.reset();
    FontLoad load = LoadStrokeFont(program);
    if (!load.font) return showFontFault(program, load);
    program.display.font = std::move(load.font);

    services::SetGraphicsMode(program.machine, program.adapter);
    DisplaySession session;
    session.layout = bandLayoutFor(program.adapter, program.settings.drawSize);

    // The banner rows above the text; the editor writes them again.
    const std::string blank(program::rowLength, ' ');
    for (int row = 1; row < program::LineBuffer::firstTextRow; ++row) lines.setRowText(row, blank);

    const auto lastRow = lines.lastNonBlankRow();
    if (!lastRow) {
        services::soundBell(program.machine);
        program.display.font.reset();
        return program::Screen::EnterEditor;
    }
    session.lastRow = static_cast<std::int16_t>(*lastRow);
    // Past row 11 the current row is used as it is, blank or beyond the text.
    const int currentRow = program.editor.currentRow;
    session.startRow = static_cast<std::int16_t>(
        currentRow > program::LineBuffer::firstTextRow ? currentRow : lines.firstNonBlankRow().value_or(currentRow));
    if (program.adapter == AdapterKind::Hercules) services::HgcClear(program.machine, 0);
    session.drawRow = session.startRow;
    session.atEnd = false;
    session.shownFrom = session.startRow;
    session.runOut = program.display.steering.runOut;
    program.display.progress = {true,
                                false,
                                false,
                                session.startRow,
                                session.lastRow,
                                session.drawRow,
                                1,
                                services::machineClockNs(program.machine)};
    program::Screen next = program::Screen::EnterEditor;
    if (const auto left = countDown(program, session)) {
        next = *left;
    } else {
        program.display.progress.startNs = services::machineClockNs(program.machine);
        startFollowing(program, session);
        next = rollLines(program, session);
        stopFollowing(program);
    }
    program.display.progress.running = false;
    program.display.endedNs = services::machineClockNs(program.machine);
    return next;
}

}  // namespace display
