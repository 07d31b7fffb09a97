#pragma once

#include <string>

namespace settings {

// A number as the settings line and the dialog show it: a sign position (a
// space, or "-" for a negative value), then the decimal digits with no
// leading zeros; a whole number has no decimal point (" 10", "-5", " 2.5").
std::string numberText(double value);

// The dialog's three-digit form: the text without its sign position,
// brought to three characters with leading zeros ("010", "500"). A longer
// text is shown whole; a negative value keeps its "-" in front ("-005").
std::string threeDigits(double value);

}  // namespace settings
