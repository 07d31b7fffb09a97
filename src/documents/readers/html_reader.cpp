// HTML through libxml2's HTML parser, which mends tag soup as browsers do:
// the body's text, a paragraph for each block (headings, paragraphs,
// divisions, list items), a line for each table row, preformatted text
// line by line, white space collapsed as a browser collapses it; scripts,
// styles and the head left out.
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <memory>

#include "documents/readers/readers.h"
#include "documents/text_encoding.h"
#include "documents/readers/xml_text.h"

namespace documents {

namespace {

// A string_view cannot be made from a null pointer, so a node without a name gets an empty one.
// The parser gives HTML element names in lower case, which is why the lists below are in lower
// case.
std::string_view nameOf(const xmlNode* node) { return node->name ? reinterpret_cast<const char*>(node->name) : ""; }

bool isIn(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The whole subtree of such an element is dropped, in ordinary text, preformatted text and table
// cells alike.
bool isLeftOut(std::string_view name) {
    return isIn(name, {"head", "script", "style", "noscript", "template", "title", "svg", "iframe", "object", "embed",
                       "select", "textarea", "canvas", "audio", "video", "map"});
}

// Each of these ends the line before it and its own line. Table and its section elements are here
// so that walk goes down through them to the rows; tr and pre are missing because walk handles
// them before it asks.
bool isBlock(std::string_view name) {
    return isIn(name, {"p",     "div",      "h1",         "h2",      "h3",      "h4",     "h5",      "h6",   "li",
                       "dt",    "dd",       "blockquote", "section", "article", "header", "footer",  "nav",  "aside",
                       "main",  "figure",   "figcaption", "address", "hr",      "ul",     "ol",      "dl",   "table",
                       "form",  "fieldset", "legend",     "details", "summary", "center", "caption", "body", "html",
                       "thead", "tbody",    "tfoot",      "menu",    "dir"});
}

// Whether the first kilobyte declares its charset, which the parser then follows.
bool declaresCharset(std::span<const std::uint8_t> file) {
    std::string head(reinterpret_cast<const char*>(file.data()), std::min<std::size_t>(file.size(), 1024));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t at = head.find("<meta"); at != std::string::npos; at = head.find("<meta", at + 1)) {
        // A tag cut off by the end of the kilobyte is searched as far as it goes. Both the charset
        // attribute and the older content="text/html; charset=..." form contain the word.
        const std::size_t end = head.find('>', at);
        if (head.substr(at, end == std::string::npos ? std::string::npos : end - at).find("charset") !=
            std::string::npos) {
            return true;
        }
    }
    return false;
}

// Gathers inline text in text_ until a block boundary, where flush emits it as one line. Rows and
// preformatted text bypass text_, so walk flushes before them to keep the lines in page order.
class HtmlWalk {
public:
    explicit HtmlWalk(const LineSink& sink) : out_(sink) {}

    bool walk(const xmlNode* node, int depth) {
        for (; node && !out_.stopped(); node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                // Text is added to the line in progress, whichever inline element it sits in, so a
                // word partly in bold stays one word.
                addText(reinterpret_cast<const char*>(node->content));
                continue;
            }
            if (node->type != XML_ELEMENT_NODE || depth > deepestElement) continue;
            const std::string_view name = nameOf(node);
            if (isLeftOut(name)) continue;
            if (name == "br") {
                text_ += '\n';
                // White space waiting before the break is dropped, and addText drops what comes
                // after it.
                space_ = false;
            } else if (name == "pre") {
                flush();
                preformatted(node, depth);
            } else if (name == "tr") {
                flush();
                row(node, depth);
            } else if (isBlock(name)) {
                // Flushing on entry gives text before a nested block its own line. For an item
                // "One" holding a list with an item "Two", entering the inner list emits "One" as
                // a list item, and the end of the inner item emits "Two".
                flush();
                const bool item = name == "li" || name == "dt" || name == "dd";
                listDepth_ += item ? 1 : 0;
                walk(node->children, depth + 1);
                // This must come before the count goes down, or the item's last text would be
                // emitted as a paragraph.
                flush();
                listDepth_ -= item ? 1 : 0;
            } else {
                // Cells inside a row are read by row, so this is for cells met elsewhere: the
                // space keeps the words of neighbours apart.
                if (name == "td" || name == "th") addText(" ");
                walk(node->children, depth + 1);
            }
        }
        return !out_.stopped();
    }

    void flush() {
        // Text of nothing but spaces and breaks gives no line, yet it is still cleared so that it
        // cannot leak into the next one.
        if (text_.find_first_not_of(" \n") != std::string::npos) {
            out_.emit(text_, listDepth_ > 0 ? LineKind::ListItem : LineKind::Paragraph);
        }
        text_.clear();
        space_ = false;
    }

private:
    // Browser white space: any run of it is one space, none at a line's start.
    void addText(std::string_view characters) {
        for (const char c : characters) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                // The space is only noted here and written when a visible character follows, so
                // none is left at the end of a line. The note outlasts the call: "Hello " and then
                // " world" from the next element give "Hello world". A non-breaking space is not
                // in the test and stays.
                space_ = !text_.empty() && text_.back() != '\n';
                continue;
            }
            if (space_) text_ += ' ';
            space_ = false;
            text_ += c;
        }
    }

    void preformatted(const xmlNode* node, int depth) {
        std::string content;
        gatherRaw(node->children, depth + 1, content);
        std::size_t start = 0;
        // The test is "<=" so that text after the last line break gets its turn. With "a\nb", of
        // size 3, start goes 0, 2, 4 and the lines are "a" and "b". Empty lines are passed to emit
        // as well, since they are part of the layout.
        while (start <= content.size()) {
            std::size_t end = content.find('\n', start);
            if (end == std::string::npos) end = content.size();
            std::string line = content.substr(start, end - start);
            // Files with CR LF line ends would otherwise leave a CR on each line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!out_.emit(line, LineKind::Preformatted)) return;
            start = end + 1;
        }
    }

    // Collects text with its white space untouched, unlike addText, and writes nothing to text_. A
    // br becomes a line break, which preformatted splits at and row turns into a space.
    void gatherRaw(const xmlNode* node, int depth, std::string& content) {
        for (; node && depth <= deepestElement; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                content += reinterpret_cast<const char*>(node->content);
            } else if (node->type == XML_ELEMENT_NODE && !isLeftOut(nameOf(node))) {
                if (nameOf(node) == "br") content += '\n';
                gatherRaw(node->children, depth + 1, content);
            }
        }
    }

    void row(const xmlNode* node, int depth) {
        std::vector<std::string> cells;
        for (const xmlNode* cell = node->children; cell; cell = cell->next) {
            if (cell->type != XML_ELEMENT_NODE || !isIn(nameOf(cell), {"td", "th"})) continue;
            std::string content;
            gatherRaw(cell->children, depth + 1, content);
            // The cell's white space, line breaks and blocks alike, as one space each run.
            std::string collapsed;
            bool space = false;
            // The same rule as in addText, kept on local variables so that the line in progress is
            // not disturbed: "  Total \n sum " becomes "Total sum".
            for (const char c : content) {
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                    space = !collapsed.empty();
                    continue;
                }
                if (space) collapsed += ' ';
                space = false;
                collapsed += c;
            }
            // An empty cell is added too, so the cells after it keep their place in the row.
            cells.push_back(std::move(collapsed));
        }
        out_.emit(joinCells(cells), LineKind::TableRow);
    }

    LineGatherer out_;
    std::string text_;
    // White space was seen and will be written before the next visible character.
    bool space_ = false;
    int listDepth_ = 0;  // inside this many list items
};

// The tree belongs to libxml2 and must go back through xmlFreeDoc, not delete; unique_ptr does
// this on every return.
struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

}  // namespace

ReadResult readHtml(std::span<const std::uint8_t> file, const LineSink& sink) {
    // The page's own charset declaration or BOM decides; without either, the
    // text's own bytes do, as for plain text.
    const char* encoding = nullptr;
    if (!declaresCharset(file) && byteOrderMarkEncoding(file).ascii()) {
        // Text in an 8-bit charset is seldom well-formed UTF-8 by chance: an "é" stored as the
        // single byte E9 before a space already fails. Plain ASCII reads the same either way.
        encoding = isWellFormedUtf8(file, false) ? "UTF-8" : "windows-1252";
    }
    // The cast to int holds because readDocument turns away files above 64 MB before it calls a
    // reader. The options keep a tree even from broken markup, silence the parser's messages and
    // forbid network access.
    const std::unique_ptr<xmlDoc, DocumentFree> document(
        htmlReadMemory(reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size()), nullptr, encoding,
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!document) return ReadFault{"This HTML page cannot be read."};
    HtmlWalk walk(sink);
    // A page without a root element gives a null node, which walk takes as nothing to do. The last
    // flush is for text still waiting after the walk, and is left out when the sink has stopped.
    if (walk.walk(xmlDocGetRootElement(document.get()), 0)) walk.flush();
    return std::nullopt;
}

}  // namespace documents
