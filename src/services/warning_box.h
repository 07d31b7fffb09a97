#pragma once

#include <span>
#include <string>

namespace machine {
class Machine;
}

namespace services {

// A box in the program's warning style on the visible page, over whatever
// it shows: a double frame in attribute 12 around innerWidth columns, one
// row for each line of text (attribute 15, two columns in from the frame),
// and a shadow below and to the right. Hides the cursor.
void drawWarningBox(machine::Machine& machine, int top, int left, int innerWidth, std::span<const std::string> lines);

}  // namespace services
