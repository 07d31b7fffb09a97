/*
 * Formats numbers for the settings line and the dialog, with threeDigits padding what numberText
 * produces.
 */
#include "settings/number_text.h"

#include <charconv>
#include <cmath>

namespace settings {

std::string numberText(double value) {
    char digits[32];
    const double magnitude = std::fabs(value);
    std::to_chars_result written{};
    // Below 1e15 the conversion to long long is exact, and whole numbers print without an
    // exponent.
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        written = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(magnitude));
    } else {
        written = std::to_chars(digits, digits + sizeof digits, magnitude);
    }
    // Negative zero gets a space, not a minus.
    const char sign = std::signbit(value) && magnitude != 0 ? '-' : ' ';
    return sign + std::string(digits, written.ptr);
}

std::string threeDigits(double value) {
    const std::string text = numberText(value);
    std::string digits = text.substr(1);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return text[0] == '-' ? "-" + digits : digits;
}

}  // namespace settings
