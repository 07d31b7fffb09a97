#pragma once

#include <span>
#include <string_view>

#include "services/text_screen.h"

namespace machine {
class Machine;
}

// The unit of every screen table: a text placed by row and column (both
// from 1) in one attribute byte on one page, as printAt places it.
namespace services {

struct PlacedText {
    int row;
    int column;
    TextAttribute attribute;
    std::string_view text;  // UTF-8, as it looks on the screen
    int page = 0;
    int throughRow = 0;  // when set, the same text on every row from row down to this one
};

// Prints the texts in table order, in code page 437: a later text
// overwrites an earlier one where they meet.
void printTexts(machine::Machine& machine, std::span<const PlacedText> texts);

}  // namespace services
