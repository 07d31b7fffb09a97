#include "host/terminal/terminal_paste.h"

#include <algorithm>

#include "machine/machine.h"

namespace host::terminal {

void BracketedPaste::begin() {
    active_ = true;
    text_.clear();
}

void BracketedPaste::add(std::string_view bytes) {
    text_.append(bytes.substr(0, std::min(bytes.size(), largestPaste - std::min(largestPaste, text_.size()))));
}

void BracketedPaste::end(machine::Machine& machine) {
    if (!active_) return;  // an end mark without a start is no paste
    active_ = false;
    machine.offerHandOver({machine::HandOver::Kind::Paste, std::move(text_)});
    text_.clear();
}

}  // namespace host::terminal
