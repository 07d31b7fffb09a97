/*
 * Turns a bitmap into binary PBM text and back, taking only input whose length fits its header
 * exactly.
 */
#include "host/common/pbm.h"

#include <cctype>
#include <charconv>

namespace host {

namespace {

// The header's numbers: white space and comments (from "#" to the line's end) before each.
std::optional<int> headerNumber(std::string_view text, std::size_t& at) {
    for (;;) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        // A comment may be followed by more white space or another comment, hence the loop.
        if (at >= text.size() || text[at] != '#') break;
        while (at < text.size() && text[at] != '\n') ++at;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // from_chars accepts a minus sign, so the sign is checked here along with zero and overflow.
    if (error != std::errc{} || value <= 0) return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

}  // namespace

std::string pbmText(const Bitmap& picture) {
    std::string out = "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    out.append(picture.bits.begin(), picture.bits.end());
    return out;
}

std::optional<Bitmap> parsePbm(std::string_view text) {
    if (text.substr(0, 2) != "P4") return std::nullopt;
    std::size_t at = 2;
    const auto width = headerNumber(text, at);
    const auto height = width ? headerNumber(text, at) : std::nullopt;
    if (!height || at >= text.size() || !std::isspace(static_cast<unsigned char>(text[at]))) return std::nullopt;
    // Skips exactly one byte, since picture data may itself begin with a white space value. For
    // "P4\n16 8\n" at goes 2, 5, 7, then 8.
    ++at;
    Bitmap picture(*width, *height);
    // Both missing and trailing bytes are refused.
    if (text.size() - at != picture.bits.size()) return std::nullopt;
    picture.bits.assign(text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
    return picture;
}

}  // namespace host
