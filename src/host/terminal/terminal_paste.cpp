#include "host/terminal/terminal_paste.h"

#include <algorithm>

namespace host::terminal {

void BracketedPaste::begin() {
    active_ = true;
    text_.clear();
}

void BracketedPaste::add(std::string_view bytes) {
    text_.append(bytes.substr(0, std::min(bytes.size(), largestPaste - std::min(largestPaste, text_.size()))));
}

std::optional<std::string> BracketedPaste::end() {
    if (!active_) return std::nullopt;  // an end mark without a start is no paste
    active_ = false;
    std::string text = std::move(text_);
    text_.clear();
    return text;
}

}  // namespace host::terminal
