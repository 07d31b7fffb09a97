/*
 * Runs the find box, drawn straight onto the visible page over the editor. Keys edit
 * program.find.searchText in place, so the last text is offered again when the box next opens.
 * Enter hands it to search, which moves the cursor to a match or sounds the bell; Escape puts the
 * former text back. Both ways out return RedrawEditor.
 */
#include "editor/find_text.h"

#include <array>
#include <string>

#include "program/program.h"
#include "editor/find_search.h"
#include "machine/code_page_437.h"
#include "services/graphics.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace editor {

namespace {

constexpr int visiblePage = 0;
constexpr int textRow = 7;
constexpr int textColumn = 24;
// With 32 characters typed the block stands at column 24 + 32 = 56, the last cell inside the box,
// whose right border is at 57.
constexpr std::size_t maxSearchLength = 32;
constexpr char block = static_cast<char>(219);

// The rows are converted to code page 437 on the first call and kept for later ones.
const std::array<std::string, 5>& boxRows() {
    static const std::array<std::string, 5> rows{
        machine::cp437FromUtf8("╔══════════════════════════════════╗"),
        machine::cp437FromUtf8("║                                  ║"),
        machine::cp437FromUtf8("╟──────────────────────────────────╢"),
        machine::cp437FromUtf8("║                                  ║"),
        machine::cp437FromUtf8("╚══════════════════════════════════╝"),
    };
    return rows;
}

// The text as typed, and the blinking block as its cursor; the tail blanks
// the cell that a removed character leaves behind.
void showSearchText(machine::Machine& machine, const std::string& text, std::string_view cursor) {
    services::printAt(machine, text, textRow, textColumn, 11, visiblePage);
    // The cursor follows the text directly: after abc it is at column 27. Backspace then draws the
    // block at 26 and a space at 27, over the old block.
    services::printAt(machine, cursor, textRow, textColumn + static_cast<int>(text.size()), 143, visiblePage);
}

program::Screen search(program::Program& program) {
    program::EditorState& state = program.editor;
    // The search begins on the row after the current one, so repeating it with the same text can
    // step on to later matches. An empty text finds nothing and ends in the bell.
    const auto found = searchLines(program.lines, program.find.searchText, state.currentRow);
    if (!found) {
        services::soundBell(program.machine);
        return program::Screen::RedrawEditor;
    }
    state.currentRow = static_cast<std::int16_t>(found->row);
    state.cursorColumn = static_cast<std::int16_t>(found->column);
    return program::Screen::RedrawEditor;
}

}  // namespace

program::Screen findText(program::Program& program) {
    machine::Machine& machine = program.machine;
    std::string& searchText = program.find.searchText;
    // Hides the hardware cursor while the block stands in for it; the editor's redraw turns it on
    // again.
    services::setCursor(machine, 1, 1, false);
    for (int i = 0; i < 5; ++i) {
        services::printAt(machine, boxRows()[static_cast<std::size_t>(i)], 4 + i, 22, 15, visiblePage);
    }
    services::printAt(machine, "Enter The Text To Search For", 5, 26, 14, visiblePage);
    showSearchText(machine, searchText, std::string_view(&block, 1));
    // searchText refers to the stored text, which changes with the typing, so Escape needs this
    // copy.
    const std::string remembered = searchText;
    for (;;) {
        const services::Key key = services::readKey(machine);
        if (key.none()) continue;
        if (key == services::keys::backspace) {
            // pop_back on an empty string is undefined, so the key is ignored here.
            if (searchText.empty()) continue;
            searchText.pop_back();
            const char tail[] = {block, ' '};
            showSearchText(machine, searchText, std::string_view(tail, 2));
            continue;
        }
        if (key == services::keys::escape) {
            searchText = remembered;
            return program::Screen::RedrawEditor;
        }
        if (key == services::keys::enter) return search(program);
        // Takes printable ASCII, 32 to 126; an extended key is dropped whatever its code.
        if (key.extended || key.code < 32 || key.code > 126) continue;
        if (searchText.size() >= maxSearchLength) continue;
        searchText += static_cast<char>(key.code);
        showSearchText(machine, searchText, std::string_view(&block, 1));
    }
}

}  // namespace editor
