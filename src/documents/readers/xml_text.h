#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "documents/document_text.h"

// What the readers of the XML document formats share: names without their
// namespace prefix, the XML parse, and the lines a walk gathers.
namespace documents {

// "w:p" is "p", "text:p" is "p": the formats' prefixes are conventions, the
// local names are what the readers look at.
std::string_view localName(const pugi::xml_node& node);
// The value of the attribute of that local name, whatever its prefix; empty when there is none.
std::string_view attributeValue(const pugi::xml_node& node, std::string_view name);
// The first child element of that local name.
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name);

// Parses a part of a document; false when it is no well-formed XML.
// Whitespace-only text is kept, since a run's single space is text.
bool parseXml(pugi::xml_document& document, std::string& text);

// Deeper nesting than this is no document a word processor writes: the
// walks leave it out rather than recurse without end.
inline constexpr int deepestElement = 256;

// Lines as a walk finds them: a paragraph's text is gathered while its
// elements are walked, and paragraphs found inside it (a text box) come
// after it.
class LineGatherer {
public:
    explicit LineGatherer(const LineSink& sink) : sink_(sink) {}

    // Gives a line to the sink; false once the sink has said stop.
    bool emit(std::string_view text, LineKind kind);
    bool stopped() const { return stopped_; }

private:
    const LineSink& sink_;
    bool stopped_ = false;
};

// The cells of one table row, joined as a table row's line.
std::string joinCells(const std::vector<std::string>& cells);

}  // namespace documents
