/*
 * Shows a full page of key help and waits for Escape. The page is a constant table of placed
 * texts, and showHelp hides the cursor, clears the screen, prints the table in order and polls the
 * keyboard. Later entries overwrite earlier ones: the divider rows replace parts of the side
 * borders, and descriptions fill the gaps between key names. Nothing in the editor state is
 * changed here, but the way back through EnterEditor resets the cursor column and the typing mode.
 */
#include "editor/help_screen.h"

#include <cstdint>

#include "program/program.h"
#include "services/input.h"
#include "services/placed_text.h"
#include "services/text_screen.h"

namespace editor {

namespace {

// Of the table's entries, the side borders alone name the page, because the value after it can be
// given only when the page is given too. The others rely on the default in PlacedText.
constexpr int visiblePage = 0;
// In rows 6 to 14 the left-hand key names are placed to end at column 8, just before their
// descriptions at 9: Home has four letters and starts at 5, BackSp has six and starts at 3. A
// renamed key needs a new starting column.
constexpr std::uint8_t keyAttribute = 11;
// Mouse entries follow the same rule with their own columns. The left button's text in row 15 has
// 25 characters from column 6 and the right button's in row 16 has 26 from column 5, so both end
// at 30 and the descriptions start at 31.
constexpr std::uint8_t mouseAttribute = 13;
// Used for the frame as well as the descriptions. A description must fit in the gap before the
// next key name on its row, since it is printed later and would cover that name.
constexpr std::uint8_t textAttribute = 15;

// The page in painting order. Each row of keys is printed key names first,
// as one string with the spaces between them, then the descriptions over
// those spaces.
constexpr services::PlacedText helpPage[] = {
    {1, 1, textAttribute, "╔══════════════════════════════════════════════════════════════════════════════╗"},
    {2, 1, textAttribute, "║                                                                              ║",
     visiblePage, 24},
    {25, 1, textAttribute, "╚══════════════════════════════════════════════════════════════════════════════╝"},
    {3, 1, textAttribute, "╟──────────────────────────────────────────────────────────────────────────────╢"},
    {5, 1, textAttribute, "╟──────────────────────────────────────────────────────────────────────────────╢"},
    {17, 1, textAttribute, "╟──────────────────────────────────────────────────────────────────────────────╢"},
    {19, 1, textAttribute, "╟──────────────────────────────────────────────────────────────────────────────╢"},
    {2, 2, 31, "                             ScriptRoller! Help                               "},
    {4, 2, 14, "       When you are inside the editor the following keys will function:       "},
    {18, 2, 14, "  When you are displaying ScriptRoller messages the following keys function:  "},
    {6, 8, keyAttribute, "↑                                Ctrl-Home"},
    {6, 9, textAttribute, " - Moves display up 1 line."},
    {6, 50, textAttribute, " - Moves to first text line."},
    {7, 8, keyAttribute, "↓                                 Ctrl-End"},
    {7, 9, textAttribute, " - Moves display down 1 line."},
    {7, 50, textAttribute, " - Moves to last text line."},
    {8, 4, keyAttribute, "Pg Up                                    Alt-I"},
    {8, 9, textAttribute, " - Moves display up 25 lines."},
    {8, 50, textAttribute, " - Inserts a new line."},
    {9, 4, keyAttribute, "Pg Dn                                    Alt-D"},
    {9, 9, textAttribute, " - Moves display down 25 lines."},
    {9, 50, textAttribute, " - Deletes current line."},
    {10, 5, keyAttribute, "Home                                    Alt-F"},
    {10, 9, textAttribute, " - Moves to start of the line."},
    {10, 50, textAttribute, " - Performs a text search."},
    {11, 6, keyAttribute, "End                                       F2"},
    {11, 9, textAttribute, " - Moves to end of the line."},
    {11, 50, textAttribute, " - Begins display at current."},
    {12, 6, keyAttribute, "Ins                                       F3"},
    {12, 9, textAttribute, " - Toggle Typeover on/off."},
    {12, 50, textAttribute, " - Begins display at first."},
    {13, 6, keyAttribute, "Del                                       F5"},
    {13, 9, textAttribute, " - Delete to right of cursor."},
    {13, 50, textAttribute, " - Load text file from disk."},
    {14, 3, keyAttribute, "BackSp                                      F10"},
    {14, 9, textAttribute, " - Delete to left of cursor."},
    {14, 50, textAttribute, " - Save text file to disk."},
    {15, 6, mouseAttribute, "Left Mouse Button (or F2)"},
    {15, 31, textAttribute, " - Begins ScriptRoller display at current line."},
    {16, 5, mouseAttribute, "Right Mouse Button (or F3)"},
    {16, 31, textAttribute, " - Begins ScriptRoller display at first line."},
    {20, 3, keyAttribute, "+/→/↑                                      Home"},
    {20, 8, textAttribute, " - Speeds up display."},
    {20, 50, textAttribute, " - Displays at maximum speed."},
    {21, 3, keyAttribute, "-/←/↓                                       End"},
    {21, 8, textAttribute, " - Slows down display."},
    {21, 50, textAttribute, " - Displays at minimum speed."},
    {22, 3, keyAttribute, "Space                                       Esc"},
    {22, 8, textAttribute, " - Pause display."},
    {22, 50, textAttribute, " - Exits to editor."},
    {23, 3, mouseAttribute, "Left Mouse Button                    Right Mouse Button"},
    {23, 20, textAttribute, " - Slows display."},
    {23, 58, textAttribute, " - Speeds up display."},
    {24, 6, mouseAttribute, "Both Buttons Simultaneously"},
    {24, 33, textAttribute, " - Pause Display (Either button to resume)."},
    {25, 27, textAttribute, "░▒▓"},
    {25, 30, 14, " Press Esc To Exit "},
    {25, 37, 140, "Esc"},
    {25, 49, textAttribute, "▓▒░"},
};

}  // namespace

// readKey also returns when no key is waiting; that result differs from Escape, so the wait loop
// simply asks again.
program::Screen showHelp(program::Program& program) {
    machine::Machine& machine = program.machine;
    // The cursor stays hidden while the page is up; the editor's redraw switches it on again.
    services::setCursor(machine, 1, 1, false);
    services::clearScreen(machine);
    // Printing in table order lets the last row build up in layers: the frame first, then the
    // prompt from column 30, then Esc again at column 37, exactly over the same word in the
    // prompt, in an attribute of its own.
    services::printTexts(machine, helpPage);
    // Only Esc leaves; every other key is read and dropped, and the mouse
    // is not looked at.
    while (services::readKey(machine) != services::keys::escape) {}
    // The help page has replaced the editor's screen, so the full entry is needed to lay it out
    // again. It keeps the current row when that row lies in the text.
    return program::Screen::EnterEditor;
}

}  // namespace editor
