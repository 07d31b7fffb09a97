#include "machine/dos/drive_mapping.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace machine::dos {

std::optional<DriveMapping> parseDriveMapping(std::string_view text) {
    if (text.size() < 3 || text[1] != '=') return std::nullopt;
    char letter = text[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    std::string path(text.substr(2));
    // A shell that does not expand "~" after "=" leaves it to us.
    if (const char* home = std::getenv("HOME"); home && (path == "~" || path.rfind("~/", 0) == 0)) {
        path.replace(0, 1, home);
    }
    std::error_code error;
    std::filesystem::path directory = std::filesystem::absolute(path, error);
    if (error) return std::nullopt;
    // Links resolved, so that the working directory (always a real path)
    // is found inside the drive it lies in.
    const std::filesystem::path real = std::filesystem::weakly_canonical(directory, error);
    return DriveMapping{letter, (error ? directory : real).lexically_normal()};
}

std::vector<DriveMapping> withDefaultDrives(std::vector<DriveMapping> mappings) {
    // A later mapping of the same letter wins.
    std::vector<DriveMapping> table;
    for (auto it = mappings.rbegin(); it != mappings.rend(); ++it) {
        const bool seen =
            std::any_of(table.begin(), table.end(), [&](const DriveMapping& m) { return m.letter == it->letter; });
        if (!seen) table.push_back(*it);
    }
    const bool hasC = std::any_of(table.begin(), table.end(), [](const DriveMapping& m) { return m.letter == 'C'; });
    if (!hasC) table.push_back({'C', std::filesystem::path("/")});
    std::sort(table.begin(), table.end(),
              [](const DriveMapping& a, const DriveMapping& b) { return a.letter < b.letter; });
    return table;
}

}  // namespace machine::dos
