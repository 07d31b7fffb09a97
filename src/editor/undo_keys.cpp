/*
 * Undo and redo share one path: step runs the chosen history method on the lines, then moves the
 * editor's cursor to the place it gives back.
 */
#include <algorithm>

#include "program/program.h"
#include "editor/key_handlers.h"

namespace editor {

namespace {

using Step = bool (program::ScriptHistory::*)(program::LineBuffer&, program::CursorPlace&);

// When the history method returns false, the cursor in the editor state is left alone and no
// redraw is asked for.
std::optional<program::Screen> step(program::Program& program, Step direction) {
    program::EditorState& state = program.editor;
    program::CursorPlace cursor{state.currentRow, state.cursorColumn};
    if (!(program.history.*direction)(program.lines, cursor)) return std::nullopt;
    state.currentRow = static_cast<std::int16_t>(std::clamp(static_cast<int>(cursor.row),
                                                            static_cast<int>(program::LineBuffer::firstTextRow),
                                                            program.lines.lastTextRow()));
    // Column 33 is allowed, one past the 32 characters, because insertCharacter leaves the cursor
    // there after filling a row.
    state.cursorColumn = std::clamp<std::int16_t>(cursor.column, 1, program::rowLength + 1);
    return program::Screen::RedrawEditor;
}

}  // namespace

std::optional<program::Screen> undoKey(program::Program& program) {
    return step(program, &program::ScriptHistory::undo);
}

std::optional<program::Screen> redoKey(program::Program& program) {
    return step(program, &program::ScriptHistory::redo);
}

}  // namespace editor
