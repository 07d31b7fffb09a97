#include "machine/dos/drive_mapping.h"

#include <algorithm>

namespace machine::dos {

std::optional<DriveMapping> parseDriveMapping(std::string_view text) {
    if (text.size() < 3 || text[1] != '=') return std::nullopt;
    char letter = text[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    std::filesystem::path directory{std::string(text.substr(2))};
    std::error_code error;
    directory = std::filesystem::absolute(directory, error);
    if (error) return std::nullopt;
    return DriveMapping{letter, directory.lexically_normal()};
}

std::vector<DriveMapping> withDefaultDrives(std::vector<DriveMapping> mappings) {
    // A later mapping of the same letter wins.
    std::vector<DriveMapping> table;
    for (auto it = mappings.rbegin(); it != mappings.rend(); ++it) {
        const bool seen = std::any_of(table.begin(), table.end(),
                                      [&](const DriveMapping& m) { return m.letter == it->letter; });
        if (!seen) table.push_back(*it);
    }
    const bool hasC = std::any_of(table.begin(), table.end(), [](const DriveMapping& m) { return m.letter == 'C'; });
    if (!hasC) table.push_back({'C', std::filesystem::path("/")});
    std::sort(table.begin(), table.end(), [](const DriveMapping& a, const DriveMapping& b) { return a.letter < b.letter; });
    return table;
}

}  // namespace machine::dos
