#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::terminal {

// A bracketed paste as the terminal sends it: the bytes between its start
// and end marks, whatever keys they would decode to, handed to the program
// as one paste (which the editor inserts as lines) rather than typed.
class BracketedPaste {
public:
    void begin();
    bool active() const { return active_; }
    // Bytes of the paste, as they came.
    void add(std::string_view bytes);
    // The end mark: the text for the program (none for an end mark
    // without a start).
    std::optional<std::string> end();

    // A paste beyond this is more than any script holds: the rest is left out.
    static constexpr std::size_t largestPaste = 4u << 20;

private:
    bool active_ = false;
    std::string text_;
};

}  // namespace host::terminal
