#include "program/program.h"
#include "editor/key_handlers.h"
#include "editor/row_text.h"

namespace editor {

namespace {

// Typeover runs off the end of a row onto the start of the next one; on the
// last text row the character has nowhere to go and is dropped.
program::Screen typeOver(program::Program& program, char character) {
    program::EditorState& state = program.editor;
    program::LineBuffer& lines = program.lines;
    ++state.cursorColumn;
    if (state.cursorColumn <= program::rowLength) {
        std::string row(lines.rowText(state.currentRow));
        row[static_cast<std::size_t>(state.cursorColumn - 2)] = character;
        lines.setRowText(state.currentRow, row);
        return program::Screen::RedrawEditor;
    }
    ++state.currentRow;
    if (state.currentRow > lines.lastTextRow()) {
        state.currentRow = static_cast<std::int16_t>(lines.lastTextRow());
        state.cursorColumn = program::rowLength;
        return program::Screen::RedrawEditor;
    }
    std::string above(lines.rowText(state.currentRow - 1));
    above[program::rowLength - 1] = character;
    lines.setRowText(state.currentRow - 1, above);
    state.cursorColumn = 1;
    return program::Screen::RedrawEditor;
}

// Insert never wraps: the row's last character falls off, and at the end of
// the row each character replaces position 32.
program::Screen insertCharacter(program::Program& program, char character) {
    program::EditorState& state = program.editor;
    program::LineBuffer& lines = program.lines;
    ++state.cursorColumn;
    if (state.cursorColumn > program::rowLength) state.cursorColumn = program::rowLength + 1;
    const std::string_view row = lines.rowText(state.currentRow);
    const std::string text = joined(leftOf(row, state.cursorColumn - 2), std::string_view(&character, 1),
                                    midOf(row, state.cursorColumn - 1));
    lines.setRowText(state.currentRow, text);
    return program::Screen::RedrawEditor;
}

}  // namespace

std::optional<program::Screen> typeCharacter(program::Program& program, char character) {
    if (program.editor.typeover) return typeOver(program, character);
    return insertCharacter(program, character);
}

}  // namespace editor
