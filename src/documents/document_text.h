#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a document reader gives: the document's text as lines in order,
// each a paragraph, a heading, a list item, a table row or a line of
// preformatted text, in UTF-8, with no markup.
namespace documents {

enum class LineKind {
    Paragraph,     // a paragraph or a heading
    ListItem,      // one item of a list
    TableRow,      // one row of a table, its cells joined by cellSeparator
    Preformatted,  // one line of preformatted text or code
};

inline constexpr std::string_view cellSeparator = " | ";

// Takes one line (a "\n" inside it is a line break within the paragraph);
// false stops the reading, as when the script is full.
using LineSink = std::function<bool(std::string_view text, LineKind kind)>;

// Why a document could not be read: a sentence for the person, in ASCII,
// short enough for a line of a box (at most 49 characters).
struct ReadFault {
    std::string message;
};

using ReadResult = std::optional<ReadFault>;

// No document may be larger than this, nor unpack to more: a ZIP bomb or a
// 200 MB PDF is refused, not read.
inline constexpr std::size_t documentByteLimit = 64u << 20;

}  // namespace documents
