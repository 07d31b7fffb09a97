/*
 * One table pairs each adapter with its name, and both lookups scan it, so a parsed name prints
 * back unchanged.
 */
#include "machine/adapter.h"

#include <array>
#include <utility>

namespace machine {

namespace {
constexpr std::array<std::pair<std::string_view, Adapter>, 5> adapterNames{{
    {"vga", Adapter::Vga},
    {"ega", Adapter::Ega},
    {"cga", Adapter::Cga},
    {"hercules", Adapter::Hercules},
    {"mda", Adapter::Mda},
}};
}

// The match is exact and case-sensitive: "vga" gives Adapter::Vga, while "VGA" or an empty name
// gives nullopt.
std::optional<Adapter> parseAdapter(std::string_view name) {
    for (const auto& [text, adapter] : adapterNames) {
        if (text == name) return adapter;
    }
    return std::nullopt;
}

std::string_view adapterName(Adapter adapter) {
    for (const auto& [text, value] : adapterNames) {
        if (value == adapter) return text;
    }
    return "?";
}

bool isMonochrome(Adapter adapter) { return adapter == Adapter::Hercules || adapter == Adapter::Mda; }

}  // namespace machine
