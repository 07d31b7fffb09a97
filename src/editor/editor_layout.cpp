/*
 * Describes the fixed part of the editor screen as a table of positioned texts and turns it into a
 * list ready to print. The table is written in UTF-8; editorStaticImage converts each text to code
 * page 437 and repeats those that span several rows. An entry may lie on top of an earlier one, so
 * moving entries can change the picture.
 */
#include "editor/editor_layout.h"

#include <algorithm>
#include <string_view>

#include "machine/code_page_437.h"

namespace editor {

namespace {

struct Entry {
    int row;
    int column;
    std::uint8_t attribute;
    std::string_view text;  // UTF-8 as it looks on the screen
    // 0 is below every screen row, so an entry that leaves this out is painted once, on row
    // itself.
    int lastRow = 0;        // when set, the same text on every row from row to lastRow
};

// The row 1 field right of the title: a reminder of the keys that matter most.
constexpr std::string_view titleField = " F1 Help  F2 Begin  F5 Load  F10 Save  ";
// The text is plain ASCII, so its size in bytes is its width in cells; from column 42, 39 cells
// end exactly at column 80.
static_assert(titleField.size() == titleFieldWidth);

// Lines in two colours are laid down whole and then patched: row 5 is painted in attribute 11,
// then its commas again in 15 at columns 2, 5, 12 and 19. Columns count screen cells, not UTF-8
// bytes, so an arrow takes one. In the same way the left panel's border runs from row 3 to 24
// first, and the corner on row 24 and the junction on row 4 replace parts of it.
constexpr Entry image[] = {
    {1, 1, 30, "    Scriptroller! Editor Screen           "},
    {1, 42, 31, titleField},
    {25, 1, 31, " Mouse Present:            "},
    {25, 28, 31, "  Pos:      Line:         "},
    {25, 54, 31, "    Filename:              "},
    // Left panel.
    {2, 1, 15, "────────────────────┐"},
    {3, 21, 15, "│", 24},
    {24, 1, 15, "────────────────────┘"},
    {4, 21, 15, "┤"},
    {3, 1, 14, " Valid Editor Keys:"},
    {4, 1, 15, "────────────────────"},
    {5, 1, 11, "↑, ↓, Pg Up, Pg Dn,"},
    {5, 2, 15, ","},
    {5, 5, 15, ","},
    {5, 12, 15, ","},
    {5, 19, 15, ","},
    {6, 1, 11, "Ins, Del, Backspace,"},
    {6, 4, 15, ","},
    {6, 9, 15, ","},
    {6, 20, 15, ","},
    {7, 1, 11, "Home, End, & Escape."},
    {7, 5, 15, ","},
    {7, 10, 15, ", &"},
    {7, 20, 15, "."},
    {9, 1, 11, "Ctrl+Home"},
    {9, 10, 15, "-Text Start"},
    {10, 2, 11, "Ctrl+End"},
    {10, 10, 15, "-Text End"},
    {11, 2, 11, "   Alt+F"},
    {11, 10, 15, "-Find Text"},
    {12, 2, 11, "   Alt+D"},
    {12, 10, 15, "-Erase Line"},
    {13, 2, 11, "   Alt+I"},
    {13, 10, 15, "-Insrt Line"},
    {15, 1, 11, "F2"},
    {15, 3, 15, "-Begin Display At"},
    {16, 3, 15, " Current Line"},
    {17, 1, 11, "F3"},
    {17, 3, 15, "-Begin Display At"},
    {18, 3, 15, " First Line"},
    {20, 2, 11, "   F1"},
    {20, 7, 15, "-Help"},
    {21, 2, 11, "   F5"},
    {21, 7, 15, "-Load File"},
    {22, 2, 11, "  F10"},
    {22, 7, 15, "-Save File"},
    {23, 2, 11, "Alt+C"},
    {23, 7, 15, "-Configure"},
    // Right panel.
    {2, 58, 15, "┌──────────────────────"},
    {3, 58, 15, "│", 23},
    {24, 58, 15, "└──────────────────────"},
    {3, 60, 14, " Use During Display:"},
    {4, 58, 15, "├──────────────────────"},
    {11, 58, 15, "├──────────────────────"},
    {14, 58, 15, "├──────────────────────"},
    {18, 58, 15, "├──────────────────────"},
    {21, 58, 15, "├──────────────────────"},
    {5, 64, 11, "+"},
    {5, 65, 15, "-Increase Speed"},
    {6, 64, 11, "-"},
    {6, 65, 15, "-Decrease Speed"},
    {7, 61, 11, "Home"},
    {7, 65, 15, "-Maximum Speed"},
    {8, 61, 11, " End"},
    {8, 65, 15, "-Minimum Speed"},
    {9, 60, 11, "Space"},
    {9, 65, 15, "-Pause"},
    {10, 62, 11, "Esc"},
    {10, 65, 15, "-Exit To Editor"},
    {12, 60, 14, "These Mouse Buttons"},
    {13, 60, 14, "Work During Display:"},
    {15, 60, 11, " Left"},
    {15, 65, 15, "-Decrease Speed"},
    {16, 60, 11, "Right"},
    {16, 65, 15, "-Increase Speed"},
    {17, 60, 11, " Both"},
    {17, 65, 15, "-Pause Display"},
    {19, 59, 14, "Inside The Editor, Use"},
    {20, 59, 14, "These Mouse Buttons:"},
    {22, 59, 11, " Left"},
    {22, 64, 15, "-Begin At Current"},
    {23, 59, 11, "Right"},
    {23, 64, 15, "-Begin At First"},
    // The frame of the text window.
    {2, 22, 7, "╔══════════════════════════════════╗"},
    {3, 22, 7, "║                                  ║", 23},
    {24, 22, 7, "╚══════════════════════════════════╝"},
};

}  // namespace

// The list is built on the first call only, and the returned reference stays valid until the
// program ends.
const std::vector<ScreenText>& editorStaticImage() {
    static const std::vector<ScreenText> texts = [] {
        std::vector<ScreenText> result;
        for (const Entry& entry : image) {
            const std::string text = machine::cp437FromUtf8(entry.text);
            // An entry for rows 3 to 24 becomes 22 separate texts here.
            for (int row = entry.row; row <= std::max(entry.row, entry.lastRow); ++row) {
                result.push_back({row, entry.column, entry.attribute, text});
            }
        }
        return result;
    }();
    return texts;
}

}  // namespace editor
