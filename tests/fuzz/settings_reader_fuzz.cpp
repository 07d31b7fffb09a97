// Any SETUP.DAT text: the reader never fails on it, and what it reads is
// written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = settings::parseSettings(text);
    if (!parsed) return 0;
    const auto again = settings::parseSettings(settings::settingsLine(*parsed));
    if (!again || again->drawSize != parsed->drawSize || again->smoothingFactor != parsed->smoothingFactor ||
        again->defaultDelay != parsed->defaultDelay) {
        std::abort();
    }
    return 0;
}
