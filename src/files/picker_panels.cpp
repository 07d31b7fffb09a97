/*
 * Draws the fixed surroundings of the picker's list, which are the box, the key help on the left
 * and the usage notes on the right, from one constant table of positioned, coloured texts. Some
 * entries cover cells of earlier ones: "brackets" at column 72 lies on the same word of the white
 * sentence that starts at column 52, 20 characters before it. Rewording or moving a sentence
 * therefore means moving its coloured overlay too, and the overlay has to stay after it in the
 * table.
 */
#include "program/program.h"
#include "files/picker.h"
#include "services/placed_text.h"

namespace files {

namespace {

// The static texts around the list, as they stand on the screen.
constexpr services::PlacedText panelTexts[] = {
    {9, 31, 0x0F, "╔════════════════╗"},
    {10, 31, 0x0F, "║                ║", 0, 24},
    {25, 31, 0x0F, "╚════════════════╝"},
    {9, 1, 0x0F, "────────────────────────────┐"},
    {10, 29, 0x0F, "│", 0, 24},
    {25, 1, 0x0F, "────────────────────────────┘"},
    {11, 1, 0x0F, "────────────────────────────┤"},
    {10, 7, 0x0E, "Available Keys:"},
    {14, 8, 0x0B, "↑"},
    {14, 9, 0x0F, " - Up 1 Line"},
    {15, 8, 0x0B, "↓"},
    {15, 9, 0x0F, " - Down 1 Line"},
    {16, 2, 0x0B, "Page Up"},
    {16, 9, 0x0F, " - Up 15 Lines"},
    {17, 2, 0x0B, "Page Dn"},
    {17, 9, 0x0F, " - Down 15 Lines"},
    {18, 5, 0x0B, "Home"},
    {18, 9, 0x0F, " - Top Of List"},
    {19, 6, 0x0B, "End"},
    {19, 9, 0x0F, " - Bottom Of List"},
    {20, 4, 0x0B, "Enter"},
    {20, 9, 0x0F, " - Select Choice"},
    {21, 6, 0x0B, "Esc"},
    {21, 9, 0x0F, " - Return To Editor"},
    {9, 50, 0x0F, "┌──────────────────────────────"},
    {10, 50, 0x0F, "│", 0, 24},
    {25, 50, 0x0F, "└──────────────────────────────"},
    {11, 50, 0x0F, "├──────────────────────────────"},
    {10, 60, 0x0E, "Usage Notes:"},
    {12, 52, 0x0F, "Entries enclosed in brackets"},
    {12, 72, 0x0B, "brackets"},
    {13, 52, 0x0F, "are subdirectories.  If you"},
    {14, 52, 0x0F, "select a subdirectory, its"},
    {15, 52, 0x0F, "contents will be displayed."},
    {17, 52, 0x0F, "Selecting [.] or [..] will"},
    {17, 62, 0x0B, "[.]"},
    {17, 69, 0x0B, "[..]"},
    {18, 52, 0x0F, "move up one directory."},
    {20, 52, 0x0F, "Entries made up of a letter"},
    {21, 52, 0x0F, "and a colon (A: for example)"},
    {21, 65, 0x0B, "A: for example"},
    {22, 52, 0x0F, "are drive letters.  Selecting"},
    {23, 52, 0x0F, "a drive letter will cause the"},
    {24, 52, 0x0F, "program switch to that drive."},
};

}  // namespace

// The box's side pieces hold 16 spaces between their borders, columns 32 to 47, so drawing the
// panels over a finished list would blank it; the list goes in afterwards.
void drawPickerPanels(machine::Machine& machine) { services::printTexts(machine, panelTexts); }

}  // namespace files
