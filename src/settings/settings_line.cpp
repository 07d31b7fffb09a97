#include <string>

#include "settings/number_text.h"
#include "settings/settings_file.h"

namespace settings {

std::string settingsLine(const program::Settings& settings) {
    std::string line;
    auto field = [&](double value) { line += numberText(value) + ' '; };
    // The first two numbers are each followed by spaces up to the next
    // multiple of 14 characters: a whole 14 when the line is already there.
    auto toNextZone = [&] { line.append(14 - line.size() % 14, ' '); };
    field(settings.drawSize);
    toNextZone();
    field(settings.smoothingFactor);
    toNextZone();
    field(settings.defaultDelay);
    line += "\r\n";
    return line;
}

}  // namespace settings
