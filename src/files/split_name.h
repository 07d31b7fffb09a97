#pragma once

#include <string>
#include <string_view>

namespace files {

struct NameParts {
    std::string fileNamePart;  // after the last "\", ":" or space, in capitals, at most 80 characters
    std::string dirPart;       // up to and including that character
};

// Splits a typed or picked name for the progress lines and the status line.
NameParts splitName(std::string_view name);

}  // namespace files
