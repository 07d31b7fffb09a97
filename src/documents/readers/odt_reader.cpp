// OpenDocument text (.odt): the body's headings, paragraphs, lists and
// tables from content.xml, with the format's white-space rule (runs of
// white space in the text are one space; text:s, text:tab and
// text:line-break are spaces, a tab and a line break), leaving out notes,
// annotations and deleted changes; frames' text after their paragraph.
#include <vector>

#include "documents/readers/readers.h"
#include "documents/readers/xml_text.h"
#include "documents/readers/zip_archive.h"

namespace documents {

namespace {

// A paragraph's text as the format lays it out.
class ParagraphText {
public:
    // White space is written when it is first met and the rest of the run skipped: "  Hello \n
    // world" becomes "Hello world". collapsing_ lasts between calls, so a run split over two spans
    // is still one space.
    void addCharacters(std::string_view characters) {
        for (const char c : characters) {
            const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
            if (space) {
                if (!collapsing_ && !text_.empty()) text_ += ' ';
                collapsing_ = true;
            } else {
                text_ += c;
                collapsing_ = false;
            }
        }
    }
    // The count must not be negative, as the cast would make it enormous; inlineText passes 1 to
    // 1000. These spaces are meant literally, so ordinary white space after them counts again.
    void addSpaces(int count) {
        text_.append(static_cast<std::size_t>(count), ' ');
        collapsing_ = false;
    }
    void addLineBreak() {
        text_ += '\n';
        // White space right after the break is dropped, as at the start of a paragraph.
        collapsing_ = true;
    }
    // Gives a reference so that cellText can move the finished string out instead of copying it.
    std::string& text() { return text_; }

private:
    std::string text_;
    bool collapsing_ = true;  // a paragraph's leading white space counts for nothing
};

// The contents table's source holds only the templates for its entries; its body has another name
// and is read. Notes, annotations and tracked changes contain paragraphs of their own, which would
// otherwise turn up in the text.
bool isLeftOut(std::string_view name) {
    return name == "note" || name == "annotation" || name == "annotation-end" || name == "tracked-changes" ||
           name == "changed-region" || name == "soft-page-break" || name == "sequence-decls" ||
           name == "variable-decls" || name == "user-field-decls" || name == "table-of-content-source";
}

// blocks goes through containers, paragraph turns one paragraph into a line, and table with
// cellText turns rows into lines. As the results pass upwards, false means that the sink wants no
// more.
class OdtWalk {
public:
    explicit OdtWalk(const LineSink& sink) : out_(sink) {}

    // Block content: headings, paragraphs, lists, tables, sections.
    bool blocks(const pugi::xml_node& container, int depth, LineKind kind) {
        // Nesting beyond the limit is left out, while true lets its siblings be read.
        if (depth > deepestElement) return true;
        for (const pugi::xml_node& node : container.children()) {
            if (node.type() != pugi::node_element) continue;
            const std::string_view name = localName(node);
            if (isLeftOut(name)) continue;
            bool going = true;
            if (name == "p" || name == "h") {
                going = paragraph(node, depth + 1, kind);
            } else if (name == "list") {
                // The kind is handed down, not looked up: the list sets it, the list items pass it
                // on, and the paragraphs and headings inside are emitted with it.
                going = blocks(node, depth + 1, LineKind::ListItem);
            } else if (name == "table") {
                going = table(node, depth + 1);
            } else {
                // Sections, list items, indexes' bodies, text boxes.
                going = blocks(node, depth + 1, kind);
            }
            if (!going) return false;
        }
        return !out_.stopped();
    }

private:
    bool paragraph(const pugi::xml_node& p, int depth, LineKind kind) {
        ParagraphText text;
        std::vector<pugi::xml_node> frames;
        inlineText(p, depth, text, frames);
        // The paragraph goes out before its frames, so a caption or text box does not cut the
        // sentence it is anchored in.
        if (!out_.emit(text.text(), kind)) return false;
        for (const pugi::xml_node& frame : frames) {
            // A frame starts afresh as ordinary paragraphs, even when it is anchored in a list
            // item.
            if (!blocks(frame, depth + 1, LineKind::Paragraph)) return false;
        }
        return true;
    }

    void inlineText(const pugi::xml_node& node, int depth, ParagraphText& text, std::vector<pugi::xml_node>& frames) {
        if (depth > deepestElement) return;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                // Characters stand directly in paragraphs and spans here, mixed with elements, so
                // they are taken in document order.
                text.addCharacters(child.value());
                continue;
            }
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = localName(child);
            if (isLeftOut(name)) continue;
            if (name == "s") {
                const std::string_view count = attributeValue(child, "c");
                int spaces = 1;
                // No count means one space. "3" gives 3, "0" or something that is no number gives
                // 1, and "5000" is held to 1000, so a short attribute cannot ask for a huge text.
                if (!count.empty()) spaces = std::max(1, std::min(std::atoi(std::string(count).c_str()), 1000));
                text.addSpaces(spaces);
            } else if (name == "tab") {
                // A tab counts as one space that is kept, even next to other white space.
                text.addSpaces(1);
            } else if (name == "line-break") {
                text.addLineBreak();
            } else if (name == "frame") {
                // Only a handle is stored; the frame's text is read by paragraph once this text is
                // complete.
                frames.push_back(child);
            } else {
                // Spans, links and other inline elements share the same ParagraphText, so white
                // space collapses across their borders.
                inlineText(child, depth + 1, text, frames);
            }
        }
    }

    bool table(const pugi::xml_node& node, int depth) {
        if (depth > deepestElement) return true;
        for (const pugi::xml_node& child : node.children()) {
            const std::string_view name = localName(child);
            if (name == "table-row") {
                std::vector<std::string> cells;
                for (const pugi::xml_node& cell : child.children()) {
                    // Only real cells are taken. The places covered by a merged cell have another
                    // element name and add nothing.
                    if (localName(cell) == "table-cell") cells.push_back(cellText(cell, depth + 1));
                }
                if (!out_.emit(joinCells(cells), LineKind::TableRow)) return false;
            } else if (name == "table-header-rows" || name == "table-rows" || name == "table-row-group") {
                // Rows may sit in groups, and groups within groups, so the same method reads them
                // and their rows come out in order.
                if (!table(child, depth + 1)) return false;
            }
        }
        return true;
    }

    // A cell's paragraphs and lists as one text.
    std::string cellText(const pugi::xml_node& cell, int depth) {
        std::string joined;
        if (depth > deepestElement) return joined;
        for (const pugi::xml_node& node : cell.children()) {
            const std::string_view name = localName(node);
            std::string part;
            if (name == "p" || name == "h") {
                ParagraphText text;
                std::vector<pugi::xml_node> frames;
                inlineText(node, depth + 1, text, frames);
                part = std::move(text.text());
            } else if (node.type() == pugi::node_element && !isLeftOut(name)) {
                // Lists, sections and nested tables need no case of their own: the search goes
                // down until it meets paragraphs, and their texts come back as one part.
                part = cellText(node, depth + 1);
            }
            // A line break in a cell would split the row, so it becomes a space.
            for (char& c : part) {
                if (c == '\n') c = ' ';
            }
            // Blank parts add no separator: the paragraphs "North", "" and "South" give "North
            // South".
            if (part.find_first_not_of(' ') == std::string::npos) continue;
            if (!joined.empty()) joined += ' ';
            joined += part;
        }
        return joined;
    }

    LineGatherer out_;
};

// The manifest marks the parts it encrypted with their encryption data.
bool contentIsEncrypted(ZipArchive& archive) {
    auto manifest = archive.read("META-INF/manifest.xml");
    auto* text = std::get_if<std::optional<std::string>>(&manifest);
    // A missing or unreadable manifest counts as not encrypted; reading goes on, and content.xml
    // itself then decides.
    if (!text || !*text) return false;
    pugi::xml_document document;
    if (!parseXml(document, **text)) return false;
    for (const pugi::xml_node& entry : document.document_element().children()) {
        if (localName(entry) == "file-entry" && attributeValue(entry, "full-path") == "content.xml") {
            // The entry for content.xml settles the matter, since it is the only part whose text
            // is read; encryption of other parts, such as pictures, does not count.
            return static_cast<bool>(childNamed(entry, "encryption-data"));
        }
    }
    return false;
}

}  // namespace

ReadResult readOdt(ZipArchive& archive, const LineSink& sink) {
    // This has to come before the parsing: encrypted content is not XML and would be reported as
    // damaged instead of protected.
    if (contentIsEncrypted(archive)) return ReadFault{"This document is protected by a password."};
    auto part = archive.read("content.xml");
    if (auto* fault = std::get_if<ReadFault>(&part)) return *fault;
    auto& text = std::get<std::optional<std::string>>(part);
    // The archive could be read but has no content.xml, which is a different case from the fault
    // passed on above.
    if (!text) return ReadFault{"This OpenDocument file has no text part."};
    pugi::xml_document document;
    if (!parseXml(document, *text)) return damagedDocument();
    const pugi::xml_node body = childNamed(document.document_element(), "body");
    const pugi::xml_node officeText = childNamed(body, "text");
    // The body of a spreadsheet or presentation holds an element of another name in place of text,
    // so its absence tells the kind of document.
    if (!officeText) return ReadFault{"Spreadsheets and slides cannot be imported."};
    // A false result only means that the sink stopped early; the lines given so far stand and no
    // fault is reported.
    OdtWalk(sink).blocks(officeText, 0, LineKind::Paragraph);
    return std::nullopt;
}

}  // namespace documents
