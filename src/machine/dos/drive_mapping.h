#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace machine::dos {

// One drive letter of the emulated PC and the host directory behind it.
struct DriveMapping {
    char letter;  // 'A' to 'Z'
    std::filesystem::path hostDirectory;
};

// Parses "L=PATH" as given to --drive; nullopt when malformed.
std::optional<DriveMapping> parseDriveMapping(std::string_view text);

// The drive table of a run: C: is the host's root unless mapped otherwise.
std::vector<DriveMapping> withDefaultDrives(std::vector<DriveMapping> mappings);

}  // namespace machine::dos
