#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/install_layout.h"

// Parts of the program that need libraries of their own (the window needs
// SDL and what SDL loads) are modules, opened only when a run uses them.
// A module is built with the program and binds to the program's own code in
// the executable. Each defines one entry point, moduleEntryName, of type
// ModuleEntry, that gives its header; the header is checked before anything
// else of the module is used, so that a module of another build is refused
// rather than called.
namespace platform {

struct ModuleHeader {
    std::uint32_t interfaceVersion;  // moduleInterfaceVersion when built
    const char* programVersion;      // the project version the module was built with
    std::size_t tableSize;           // sizeof the module's table of functions
    const void* table;               // the module's table of functions
};

inline constexpr std::uint32_t moduleInterfaceVersion = 2;
inline constexpr const char* moduleEntryName = "scriptrollerModule";
using ModuleEntry = const ModuleHeader* (*)();

// Opens the module NAME (NAME.so in folder) the first time it is asked for
// and gives its table of functions, or nullptr with the reason in why. A
// module stays loaded for the rest of the run.
const void* openModuleTable(const std::filesystem::path& folder, std::string_view name, std::size_t tableSize,
                            std::string& why);

// The program's module NAME, from the program's module folder.
template <typename Table>
const Table* openModule(std::string_view name, std::string& why) {
    return static_cast<const Table*>(openModuleTable(moduleFolder(), name, sizeof(Table), why));
}

}  // namespace platform
