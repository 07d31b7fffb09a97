/*
 * Draws a framed message box over the visible page, shadow first so that the frame and text then
 * cover all of it but its right and bottom edges.
 */
#include "services/warning_box.h"

#include "machine/code_page_437.h"
#include "services/text_screen.h"

namespace services {

void drawWarningBox(machine::Machine& machine, int top, int left, int innerWidth, std::span<const std::string> lines) {
    setCursor(machine, 1, 1, false);
    // Two text lines give 4 rows, top to top + 3, with the shadow ending at top + 4.
    const int rows = static_cast<int>(lines.size()) + 2;
    recolourRect(machine, top + 1, left + 1, top + rows, left + innerWidth + 2, 7, 0);
    std::string bar;
    for (int i = 0; i < innerWidth; ++i) bar += "═";
    printAt(machine, machine::cp437FromUtf8("╔" + bar + "╗"), top, left, 12, 0);
    const std::string side = machine::cp437FromUtf8("║") + std::string(static_cast<std::size_t>(innerWidth), ' ') +
                             machine::cp437FromUtf8("║");
    for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
        printAt(machine, side, top + row, left, 12, 0);
        // Text is not clipped: more than innerWidth - 1 characters overwrite the frame's right
        // side.
        printAt(machine, lines[static_cast<std::size_t>(row - 1)], top + row, left + 2, 15, 0);
    }
    printAt(machine, machine::cp437FromUtf8("╚" + bar + "╝"), top + rows - 1, left, 12, 0);
}

}  // namespace services
