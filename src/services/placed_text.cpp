/*
 * Converts each placed text to code page 437 once, then prints it on its row or run of rows.
 */
#include "services/placed_text.h"

#include <algorithm>
#include <string>

#include "machine/code_page_437.h"

namespace services {

void printTexts(machine::Machine& machine, std::span<const PlacedText> texts) {
    for (const PlacedText& placed : texts) {
        const std::string text = machine::cp437FromUtf8(placed.text);
        // The maximum gives one pass when throughRow is unset: row 5 with 0 prints row 5 alone,
        // with 7 rows 5 to 7.
        for (int row = placed.row; row <= std::max(placed.row, placed.throughRow); ++row) {
            printAt(machine, text, row, placed.column, placed.attribute, placed.page);
        }
    }
}

}  // namespace services
