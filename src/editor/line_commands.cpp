#include "program/program.h"
#include "editor/key_handlers.h"
#include "editor/row_text.h"
#include "services/input.h"

// Enter, Insert line and Delete line: the commands that open or close a
// whole row.
namespace editor {

std::optional<program::Screen> enterKey(program::Program& program) {
    program::EditorState& state = program.editor;
    ++state.currentRow;
    if (state.currentRow > program.lines.lastTextRow()) {
        state.currentRow = static_cast<std::int16_t>(program.lines.lastTextRow());
        return std::nullopt;
    }
    state.splitPending = true;
    return runCommandKey(program, services::scan::altI);
}

std::optional<program::Screen> insertLine(program::Program& program) {
    program::EditorState& state = program.editor;
    program::LineBuffer& lines = program.lines;
    if (state.splitPending && state.typeover) {
        state.splitPending = false;
        state.cursorColumn = 1;
        return program::Screen::RedrawEditor;
    }
    if (!lines.openRow(state.currentRow)) {
        // No room: the text would fall off the end. After Enter the current
        // line has still moved on, so the screen is brought up to date.
        const bool moved = state.splitPending;
        state.splitPending = false;
        if (moved) return program::Screen::RedrawEditor;
        return std::nullopt;
    }
    if (state.splitPending) {
        state.splitPending = false;
        const std::string above(lines.rowText(state.currentRow - 1));
        lines.setRowText(state.currentRow, midOf(above, state.cursorColumn));
        lines.setRowText(state.currentRow - 1, leftOf(above, state.cursorColumn - 1));
        state.cursorColumn = 1;
    }
    return program::Screen::RedrawEditor;
}

std::optional<program::Screen> deleteLine(program::Program& program) {
    program.lines.removeRow(program.editor.currentRow);
    return program::Screen::RedrawEditor;
}

}  // namespace editor
