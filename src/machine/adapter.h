#pragma once

#include <optional>
#include <string_view>

namespace machine {

// The display adapter fitted in the emulated PC. This is hardware; which
// kind the program decides to drive is the program's own affair.
enum class Adapter { Vga, Ega, Cga, Hercules, Mda };

std::optional<Adapter> parseAdapter(std::string_view name);
std::string_view adapterName(Adapter adapter);
bool isMonochrome(Adapter adapter);

}  // namespace machine
