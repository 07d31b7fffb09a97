#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "documents/document_readers.h"

// What an import reads: the file's bytes as they are for text in ASCII
// (so that such a file imports exactly as it always has), and for anything
// else the plain text made of it first, in ASCII as far as the stroke font
// can show it: a document's paragraphs, each starting a line and a blank
// line between them (list items and table rows line under line), or a text
// in another encoding decoded and transliterated line by line.
namespace files {

// Reads the next bytes of the file into the buffer; 0 at its end.
using ReadBytes = std::function<std::size_t(std::span<std::uint8_t>)>;
// Takes the next piece of the text to import; false stops the conversion
// (the script is full, or the person pressed Esc).
using FeedText = std::function<bool(std::string_view)>;

// Converts the file, whose host name is hostName (its long name, which
// tells Markdown by its extension), and feeds the text on; a document is
// read through the readers. The reason, in lines for a box, when it is a
// document that cannot be read or holds no text; then what was fed is to
// be thrown away.
std::optional<std::string> convertForImport(const ReadBytes& read, std::string_view hostName, const FeedText& feed,
                                            documents::ReaderOpener readers);

// The same for text that is already in memory (a paste).
std::optional<std::string> convertTextForImport(std::span<const std::uint8_t> bytes, const FeedText& feed);

}  // namespace files
