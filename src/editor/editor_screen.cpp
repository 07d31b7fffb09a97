/*
 * Paints the editor in three stages, each ending in a call to the next: enterEditor resets the
 * cursor state, layoutEditorScreen sets the text mode and prints the static image, and
 * redrawEditor fills in the rows and numbers that change. Whichever stage is entered, the result
 * is therefore EditorKeyLoop. Texts are printed to editorPage and copied to the visible page when
 * complete, except on Hercules, where no copy is made.
 */
#include "editor/cursor_shapes.h"
#include "editor/editor_screen.h"

#include <array>
#include <string>

#include "program/program.h"
#include "editor/editor_layout.h"
#include "machine/machine.h"
#include "services/graphics.h"
#include "services/text_screen.h"

namespace editor {

using services::AdapterKind;

namespace {

constexpr int visiblePage = 0;

bool hasBackPage(const program::Program& program) { return program.adapter != AdapterKind::Hercules; }

// The decimal digits of a value, left-padded with "0" to a width.
std::string zeroPadded(int value, int width) {
    // A value of 7 at width 2 becomes 07; one wider than the field is kept whole, not cut. The
    // size test also keeps the unsigned subtraction from wrapping.
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

}  // namespace

program::Screen enterEditor(program::Program& program) {
    program.display.font.reset();
    program::EditorState& state = program.editor;
    // A row already in the text is kept, so coming back from another screen does not lose the
    // place.
    if (state.currentRow < program::LineBuffer::firstTextRow) state.currentRow = program::LineBuffer::firstTextRow;
    state.cursorShape = blockCursor(program.adapter);
    state.typeover = true;
    state.cursorColumn = 1;
    return layoutEditorScreen(program);
}

program::Screen layoutEditorScreen(program::Program& program) {
    machine::Machine& machine = program.machine;
    program::EditorState& state = program.editor;
    if (program.adapter == AdapterKind::Hercules) {
        services::HgcClear(machine, 0);
        services::HgcGraphics(machine, false);
    }
    services::enterTextMode(machine, program.adapter);
    services::clearScreen(machine);
    if (state.fileName.empty()) state.fileName = "UNTITLED.TXT";
    services::printTexts(machine, editorStaticImage());
    services::printAt(machine, program.mouse.present() ? "Yes" : "No ", 25, 17, 30, editorPage);
    services::printAt(machine, state.fileName, 25, 68, 30, editorPage);
    if (hasBackPage(program)) services::copyPage(machine, editorPage, visiblePage);
    services::setCursor(machine, 13, 24, true, state.cursorShape);
    // The banners go into the line buffer before the redraw, which reads its rows from there.
    program.lines.writeBanners();
    return redrawEditor(program);
}

program::Screen redrawEditor(program::Program& program) {
    machine::Machine& machine = program.machine;
    const program::EditorState& state = program.editor;
    const program::LineBuffer& lines = program.lines;
    services::printAt(machine, zeroPadded(state.cursorColumn, 2), 25, 35, 30, editorPage);
    services::printAt(machine, zeroPadded(state.currentRow - 10, 4), 25, 46, 30, editorPage);
    // The current row stands at screen row 13; i = 1 fills rows 12 and 14, i = 10 fills rows 3 and
    // 23. Ten buffer rows must exist on either side of the current one.
    for (int i = 1; i <= 10; ++i) {
        services::printAt(machine, lines.rowText(state.currentRow - i), 13 - i, 24, 15, editorPage);
        services::printAt(machine, lines.rowText(state.currentRow + i), 13 + i, 24, 15, editorPage);
    }
    // One blank on each side of the row widens the highlight to the frame; printing from column 23
    // keeps the text itself at 24, in line with its neighbours.
    std::array<char, program::rowLength + 2> bar{};
    bar.fill(' ');
    const std::string_view current = lines.rowText(state.currentRow);
    std::copy(current.begin(), current.end(), bar.begin() + 1);
    services::printAt(machine, std::string_view(bar.data(), bar.size()), 13, 23, 31, editorPage);
    if (hasBackPage(program)) services::copyPage(machine, editorPage, visiblePage);
    // Column 1 falls on screen column 24, and column 33 on 56, the bar's right-hand blank.
    services::setCursor(machine, 13, state.cursorColumn + 23, true, state.cursorShape);
    return program::Screen::EditorKeyLoop;
}

}  // namespace editor
