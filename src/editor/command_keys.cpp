/*
 * Turns the scan code of an extended key into a screen change, an edit or a cursor move.
 * runCommandKey asks handOver first, and a code known there returns before the type-ahead is
 * flushed. The remaining codes go through a second switch: edits are passed to their handlers,
 * while moves change the shared EditorState and leave the switch for a redraw. An unknown code
 * yields nullopt, so the key loop carries on without repainting.
 */
#include <optional>

#include "program/program.h"
#include "editor/cursor_shapes.h"
#include "editor/key_handlers.h"
#include "services/input.h"

namespace editor {

namespace {

namespace scan = services::scan;

// The hand-over keys leave the editor at once; the keys waiting in the
// buffer are left for the screen they lead to.
std::optional<program::Screen> handOver(program::Program& program, std::int16_t scanCode) {
    switch (scanCode) {
    case scan::altF: return program::Screen::Find;
    case scan::f1: return program::Screen::Help;
    case scan::f2: return program::Screen::Display;
    case scan::f3: program.editor.currentRow = program::LineBuffer::firstTextRow; return program::Screen::Display;
    case scan::f5: return program::Screen::LoadDialog;
    case scan::f10: return program::Screen::SaveDialog;
    case scan::altC: return program::Screen::ConfigDialog;
    default: return std::nullopt;
    }
}

// Takes an int so that a step past either end, such as currentRow - 21, is brought into range
// before it is narrowed to 16 bits.
std::int16_t clampRow(const program::LineBuffer& lines, int row) {
    if (row < program::LineBuffer::firstTextRow) row = program::LineBuffer::firstTextRow;
    if (row > lines.lastTextRow()) row = lines.lastTextRow();
    return static_cast<std::int16_t>(row);
}

// Columns count from 1: with two leading blanks the first character is at index 2, hence column 3.
// A blank row gives column 1.
std::int16_t firstNonSpaceColumn(std::string_view row) {
    const std::size_t at = row.find_first_not_of(' ');
    return at == std::string_view::npos ? std::int16_t{1} : static_cast<std::int16_t>(at + 1);
}

// Gives the column after the last character: a row holding AB and then blanks has its last at
// index 1, hence column 3. A full row of 32 gives 33, and so does a blank one.
std::int16_t pastLastNonSpaceColumn(std::string_view row) {
    const std::size_t at = row.find_last_not_of(' ');
    return at == std::string_view::npos ? std::int16_t{33} : static_cast<std::int16_t>(at + 2);
}

}  // namespace

std::optional<program::Screen> runCommandKey(program::Program& program, std::int16_t scanCode) {
    if (auto next = handOver(program, scanCode)) return next;
    // Every other key, meaningful or not, empties the type-ahead first: a
    // held key acts once per repaint and a burst of keys is cut short.
    services::flushKeys(program.machine);
    program::EditorState& state = program.editor;
    const program::LineBuffer& lines = program.lines;
    switch (scanCode) {
    case scan::altD: return deleteLine(program);
    case scan::altI: return insertLine(program);
    case scan::del: return deleteKey(program);
    case scan::ctrlHome:
        state.currentRow =
            static_cast<std::int16_t>(lines.firstNonBlankRow().value_or(program::LineBuffer::firstTextRow));
        break;
    case scan::ctrlEnd:
        state.currentRow = static_cast<std::int16_t>(lines.lastNonBlankRow().value_or(lines.lastTextRow()));
        break;
    case scan::home: state.cursorColumn = firstNonSpaceColumn(lines.rowText(state.currentRow)); break;
    case scan::end: state.cursorColumn = pastLastNonSpaceColumn(lines.rowText(state.currentRow)); break;
    case scan::left:
        if (state.cursorColumn > 1) --state.cursorColumn;
        break;
    case scan::right:
        if (state.cursorColumn < program::rowLength + 1) ++state.cursorColumn;
        break;
    case scan::down: state.currentRow = clampRow(lines, state.currentRow + 1); break;
    case scan::up: state.currentRow = clampRow(lines, state.currentRow - 1); break;
    // A page is the 21 rows of the window, ten on either side of the current one: at row 50 it
    // shows 40 to 60, and 21 rows up it shows 19 to 39, with no row repeated.
    case scan::pgUp: state.currentRow = clampRow(lines, state.currentRow - 21); break;
    case scan::pgDn: state.currentRow = clampRow(lines, state.currentRow + 21); break;
    case scan::ins:
        state.typeover = !state.typeover;
        state.cursorShape = state.typeover ? blockCursor(program.adapter) : underlineCursor(program.adapter);
        break;
    default: return std::nullopt;
    }
    return program::Screen::RedrawEditor;
}

}  // namespace editor
