#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The BIOS keyboard word for a key name of a tape: a single printable
// character, or Space, Esc, Enter, Backspace, Tab, F1 to F12, the cursor and
// editing keys, Ctrl+Home, Ctrl+End, Ctrl+Up, Ctrl+Down, Ctrl+Z, Ctrl+Y,
// Alt+A to Alt+Z.
std::optional<std::uint16_t> keyWordForName(std::string_view name);

}  // namespace host
