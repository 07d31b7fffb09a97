/*
 * Holds the unchanging part of the editor screen as a constant table of texts, each with its row,
 * column, colour attribute and page, and hands it out as a span. The editor's layout step prints
 * the table in order onto the back page and then writes the mouse answer, file name, position and
 * line number into gaps left for them. Those columns are fixed in the printing code, so a label
 * moved here must be moved there too.
 */
#include "editor/editor_layout.h"

#include <string_view>

namespace editor {

namespace {

// The row 1 field right of the title: a reminder of the keys that matter most.
constexpr std::string_view titleField = " F1 Help  F2 Begin  F5 Load  F10 Save  ";
// The field starts at column 42, so 39 characters end at column 80, the right edge of the screen.
// The text is plain ASCII, which makes its size in bytes equal to its width in cells; an edit that
// changes the width stops the build.
static_assert(titleField.size() == titleFieldWidth);

// Order matters, because entries overlap on purpose. Row 5 is first written whole in attribute 11,
// then its commas at columns 2, 5, 12 and 19 are written again in 15, so a change to the key names
// means new columns for the punctuation. The left panel's corner at row 24 and its tee at row 4
// come after the vertical line they replace. The text window's frame spans columns 22 to 57,
// between panels that end at 21 and begin at 58, and leaves 34 cells inside.
constexpr services::PlacedText image[] = {
    {1, 1, 30, "    Scriptroller! Editor Screen           ", editorPage},
    {1, 42, 31, titleField, editorPage},
    {25, 1, 31, " Mouse Present:            ", editorPage},
    {25, 28, 31, "  Pos:      Line:         ", editorPage},
    {25, 54, 31, "    Filename:              ", editorPage},
    // Left panel.
    {2, 1, 15, "────────────────────┐", editorPage},
    {3, 21, 15, "│", editorPage, 24},
    {24, 1, 15, "────────────────────┘", editorPage},
    {4, 21, 15, "┤", editorPage},
    {3, 1, 14, " Valid Editor Keys:", editorPage},
    {4, 1, 15, "────────────────────", editorPage},
    {5, 1, 11, "↑, ↓, Pg Up, Pg Dn,", editorPage},
    {5, 2, 15, ",", editorPage},
    {5, 5, 15, ",", editorPage},
    {5, 12, 15, ",", editorPage},
    {5, 19, 15, ",", editorPage},
    {6, 1, 11, "Ins, Del, Backspace,", editorPage},
    {6, 4, 15, ",", editorPage},
    {6, 9, 15, ",", editorPage},
    {6, 20, 15, ",", editorPage},
    {7, 1, 11, "Home, End, & Escape.", editorPage},
    {7, 5, 15, ",", editorPage},
    {7, 10, 15, ", &", editorPage},
    {7, 20, 15, ".", editorPage},
    {9, 1, 11, "Ctrl+Home", editorPage},
    {9, 10, 15, "-Text Start", editorPage},
    {10, 2, 11, "Ctrl+End", editorPage},
    {10, 10, 15, "-Text End", editorPage},
    {11, 2, 11, "   Alt+F", editorPage},
    {11, 10, 15, "-Find Text", editorPage},
    {12, 2, 11, "   Alt+D", editorPage},
    {12, 10, 15, "-Erase Line", editorPage},
    {13, 2, 11, "   Alt+I", editorPage},
    {13, 10, 15, "-Insrt Line", editorPage},
    {15, 1, 11, "F2", editorPage},
    {15, 3, 15, "-Begin Display At", editorPage},
    {16, 3, 15, " Current Line", editorPage},
    {17, 1, 11, "F3", editorPage},
    {17, 3, 15, "-Begin Display At", editorPage},
    {18, 3, 15, " First Line", editorPage},
    {20, 2, 11, "   F1", editorPage},
    {20, 7, 15, "-Help", editorPage},
    {21, 2, 11, "   F5", editorPage},
    {21, 7, 15, "-Load File", editorPage},
    {22, 2, 11, "  F10", editorPage},
    {22, 7, 15, "-Save File", editorPage},
    {23, 2, 11, "Alt+C", editorPage},
    {23, 7, 15, "-Configure", editorPage},
    // Right panel.
    {2, 58, 15, "┌──────────────────────", editorPage},
    {3, 58, 15, "│", editorPage, 23},
    {24, 58, 15, "└──────────────────────", editorPage},
    {3, 60, 14, " Use During Display:", editorPage},
    {4, 58, 15, "├──────────────────────", editorPage},
    {11, 58, 15, "├──────────────────────", editorPage},
    {14, 58, 15, "├──────────────────────", editorPage},
    {18, 58, 15, "├──────────────────────", editorPage},
    {21, 58, 15, "├──────────────────────", editorPage},
    {5, 64, 11, "+", editorPage},
    {5, 65, 15, "-Increase Speed", editorPage},
    {6, 64, 11, "-", editorPage},
    {6, 65, 15, "-Decrease Speed", editorPage},
    {7, 61, 11, "Home", editorPage},
    {7, 65, 15, "-Maximum Speed", editorPage},
    {8, 61, 11, " End", editorPage},
    {8, 65, 15, "-Minimum Speed", editorPage},
    {9, 60, 11, "Space", editorPage},
    {9, 65, 15, "-Pause", editorPage},
    {10, 62, 11, "Esc", editorPage},
    {10, 65, 15, "-Exit To Editor", editorPage},
    {12, 60, 14, "These Mouse Buttons", editorPage},
    {13, 60, 14, "Work During Display:", editorPage},
    {15, 60, 11, " Left", editorPage},
    {15, 65, 15, "-Decrease Speed", editorPage},
    {16, 60, 11, "Right", editorPage},
    {16, 65, 15, "-Increase Speed", editorPage},
    {17, 60, 11, " Both", editorPage},
    {17, 65, 15, "-Pause Display", editorPage},
    {19, 59, 14, "Inside The Editor, Use", editorPage},
    {20, 59, 14, "These Mouse Buttons:", editorPage},
    {22, 59, 11, " Left", editorPage},
    {22, 64, 15, "-Begin At Current", editorPage},
    {23, 59, 11, "Right", editorPage},
    {23, 64, 15, "-Begin At First", editorPage},
    // The frame of the text window.
    {2, 22, 7, "╔══════════════════════════════════╗", editorPage},
    {3, 22, 7, "║                                  ║", editorPage, 23},
    {24, 22, 7, "╚══════════════════════════════════╝", editorPage},
};

}  // namespace

// The span points at the table itself, which lasts for the whole run, so a caller may keep it
// without copying.
std::span<const services::PlacedText> editorStaticImage() { return image; }

}  // namespace editor
