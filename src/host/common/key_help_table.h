#pragma once

#include <span>
#include <string_view>

namespace host {

// Where a key works: the program's own screens, then what a host adds.
enum class KeyPlace { Editor, Display, Window, Terminal };

// One key (or a few that do the same) as the help and the manual list it.
struct KeyHelpRow {
    KeyPlace place;
    std::string_view keys;  // as a person presses them: "F2", "+, Up, Right, PgDn"
    std::string_view help;
    std::string_view brief = {};  // its words in the short block of --help; empty: the manual's only
};

// Every key, in the order the manual lists each place's.
std::span<const KeyHelpRow> keyHelpTable();

// The heading each place has in the manual.
std::string_view keyPlaceHeading(KeyPlace place);

}  // namespace host
