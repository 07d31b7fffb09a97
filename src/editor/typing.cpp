#include "program/program.h"
#include "editor/key_handlers.h"
#include "editor/row_text.h"

namespace editor {

namespace {

// Typeover runs off the end of a row onto the start of the next one; on the
// last text row the character has nowhere to go and is dropped.
app::Screen typeOver(app::Program& program, char character) {
    EditorState& state = program.editor;
    app::LineBuffer& lines = program.lines;
    ++state.cursorColumn;
    if (state.cursorColumn <= app::rowLength) {
        std::string row(lines.rowText(state.currentRow));
        row[static_cast<std::size_t>(state.cursorColumn - 2)] = character;
        lines.setRowText(state.currentRow, row);
        return app::Screen::RedrawEditor;
    }
    ++state.currentRow;
    if (state.currentRow > lines.lastTextRow()) {
        state.currentRow = static_cast<std::int16_t>(lines.lastTextRow());
        state.cursorColumn = app::rowLength;
        return app::Screen::RedrawEditor;
    }
    std::string above(lines.rowText(state.currentRow - 1));
    above[app::rowLength - 1] = character;
    lines.setRowText(state.currentRow - 1, above);
    state.cursorColumn = 1;
    return app::Screen::RedrawEditor;
}

// Insert never wraps: the row's last character falls off, and at the end of
// the row each character replaces position 32.
app::Screen insertCharacter(app::Program& program, char character) {
    EditorState& state = program.editor;
    app::LineBuffer& lines = program.lines;
    ++state.cursorColumn;
    if (state.cursorColumn > app::rowLength) state.cursorColumn = app::rowLength + 1;
    const std::string_view row = lines.rowText(state.currentRow);
    const std::string text = joined(leftOf(row, state.cursorColumn - 2), std::string_view(&character, 1),
                                    midOf(row, state.cursorColumn - 1));
    lines.setRowText(state.currentRow, text);
    return app::Screen::RedrawEditor;
}

}  // namespace

std::optional<app::Screen> typeCharacter(app::Program& program, char character) {
    if (program.editor.typeover) return typeOver(program, character);
    return insertCharacter(program, character);
}

}  // namespace editor
