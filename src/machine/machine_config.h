#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "machine/adapter.h"
#include "machine/dos/drive_mapping.h"

namespace machine {

// The hardware of one emulated PC, as the host options describe it.
struct MachineConfig {
    Adapter adapter = Adapter::Vga;
    std::vector<std::uint8_t> refusedModes;  // modes the video BIOS refuses besides those it lacks
    std::int16_t mouseButtons = 2;           // 0: no mouse driver installed
    std::optional<int> memoryRows;           // the largest line buffer capacity granted
    std::vector<dos::DriveMapping> drives;   // C: is the host's root unless mapped
    std::filesystem::path workingDirectory;  // where the program is started
    // A host file the program opens at start (a file named on the command
    // line), through DOS by its 8.3 name on the drive that holds it.
    std::optional<std::filesystem::path> startFile;
    // Host folders of the program's own installed data files (the stroke
    // font), searched in order; outside every DOS drive and read-only.
    std::vector<std::filesystem::path> dataDirectories;
};

}  // namespace machine
