#include "files/text_import.h"

#include <algorithm>

#include "app/line_buffer.h"

namespace files {

int RINSTR(std::string_view text, std::string_view pattern) {
    const std::string reversedText(text.rbegin(), text.rend());
    const std::string reversedPattern(pattern.rbegin(), pattern.rend());
    const std::size_t found = reversedText.find(reversedPattern);
    if (found == std::string::npos) return 0;
    const int p = static_cast<int>(found) + 1;
    return static_cast<int>(text.size()) - static_cast<int>(pattern.size()) - p + 2;
}

void TextImport::store(std::string text) {
    rows_.push_back(std::move(text));
}

TextImport::Step TextImport::feed(std::uint8_t byte) {
    if (rows_.size() >= maxRows_ || byte == 0x1A) return Step::Stop;
    if (byte != 0x0D) {
        if (byte < 32 || byte > 126) return Step::More;
        pending_.push_back(static_cast<char>(byte));
        if (pending_.size() != static_cast<std::size_t>(app::rowLength)) return Step::More;
        const int p = RINSTR(pending_, " ");
        if (p > 0) {
            // Word wrap: the row ends with its last space, the rest carries on.
            const auto cut = static_cast<std::size_t>(p);
            store(pending_.substr(0, cut));
            pending_.erase(0, cut);
            return rows_.size() >= maxRows_ ? Step::Stop : Step::More;
        }
        // No space to break at: a hard cut after 32.
    }
    store(std::move(pending_));
    pending_.clear();
    counter_ = static_cast<int>(rows_.size()) + 1;
    return rows_.size() >= maxRows_ ? Step::Stop : Step::More;
}

void TextImport::finish() {
    if (rows_.size() < maxRows_) store(std::move(pending_));
    pending_.clear();
}

std::vector<std::string> importTextRows(std::span<const std::uint8_t> bytes, std::size_t maxRows) {
    TextImport import(maxRows);
    for (const std::uint8_t byte : bytes) {
        if (import.feed(byte) == TextImport::Step::Stop) break;
    }
    import.finish();
    return import.rows();
}

}  // namespace files
