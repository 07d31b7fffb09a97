#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// Pieces of a 32-character row, by 1-based position, as the editing keys
// cut and join them.
namespace editor {

// Empty pieces still point into the row: the line buffer copies from them.

// The first n characters; empty for n <= 0.
inline std::string_view leftOf(std::string_view text, int n) {
    return text.substr(0, n <= 0 ? 0 : static_cast<std::size_t>(n));
}

// The characters from position p to the end; empty past the end.
inline std::string_view midOf(std::string_view text, int p) {
    if (p < 1) p = 1;
    return text.substr(std::min(text.size(), static_cast<std::size_t>(p - 1)));
}

// The position of the last character that is not a space, or 0.
inline int lastNonSpace(std::string_view text) {
    const std::size_t at = text.find_last_not_of(' ');
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

inline std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string text;
    text.reserve(a.size() + b.size() + c.size());
    text.append(a).append(b).append(c);
    return text;
}

}  // namespace editor
