#include "program/program.h"
#include "editor/key_handlers.h"
#include "editor/row_text.h"
#include "services/input.h"

// Backspace and Del: removing one character, or joining two fixed rows of
// 32 characters where the text of one ends.
namespace editor {

namespace {

// A lower row emptied by a join is removed; the keys typed meanwhile go
// with it.
void removeIfBlank(machine::Machine& machine, program::LineBuffer& lines, int row) {
    if (!lines.isBlank(row)) return;
    lines.removeRow(row);
    services::flushKeys(machine);
}

void removeCharacterAt(program::LineBuffer& lines, int row, int position) {
    const std::string_view text = lines.rowText(row);
    lines.setRowText(row, joined(leftOf(text, position - 1), midOf(text, position + 1)));
}

}  // namespace

std::optional<program::Screen> backspaceKey(program::Program& program) {
    program::EditorState& state = program.editor;
    program::LineBuffer& lines = program.lines;
    --state.cursorColumn;
    if (state.cursorColumn >= 1) {
        removeCharacterAt(lines, state.currentRow, state.cursorColumn);
        return program::Screen::RedrawEditor;
    }
    // From column 1 the line joins the end of the text above.
    --state.currentRow;
    if (state.currentRow < program::LineBuffer::firstTextRow) {
        state.currentRow = program::LineBuffer::firstTextRow;
        state.cursorColumn = 1;
        return std::nullopt;
    }
    const std::string upper(lines.rowText(state.currentRow));
    const std::string lower(lines.rowText(state.currentRow + 1));
    const int end = lastNonSpace(upper);
    if (end == 0) {
        state.cursorColumn = 1;
        return runCommandKey(program, services::scan::altD);
    }
    lines.setRowText(state.currentRow, joined(leftOf(upper, end), leftOf(lower, program::rowLength - end)));
    lines.setRowText(state.currentRow + 1, midOf(lower, program::rowLength + 1 - end));
    state.cursorColumn = static_cast<std::int16_t>(end + 1);
    removeIfBlank(program.machine, lines, state.currentRow + 1);
    return program::Screen::RedrawEditor;
}

std::optional<program::Screen> deleteKey(program::Program& program) {
    program::EditorState& state = program.editor;
    program::LineBuffer& lines = program.lines;
    const int column = state.cursorColumn;
    if (lines.isBlank(state.currentRow) && column == 1) return runCommandKey(program, services::scan::altD);
    const std::string row(lines.rowText(state.currentRow));
    if (lastNonSpace(row) >= column) {
        removeCharacterAt(lines, state.currentRow, column);
        return program::Screen::RedrawEditor;
    }
    // Only spaces from the cursor on: the line below joins at the cursor.
    if (state.currentRow >= lines.lastTextRow()) return std::nullopt;
    const int below = state.currentRow + 1;
    if (lines.isBlank(below)) {
        lines.removeRow(below);
        services::flushKeys(program.machine);
        return program::Screen::RedrawEditor;
    }
    const std::string lower(lines.rowText(below));
    lines.setRowText(state.currentRow, joined(leftOf(row, column - 1), leftOf(lower, program::rowLength + 1 - column)));
    lines.setRowText(below, midOf(lower, program::rowLength + 2 - column));
    removeIfBlank(program.machine, lines, below);
    return program::Screen::RedrawEditor;
}

}  // namespace editor
