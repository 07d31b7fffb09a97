// Office Open XML text (.docx): the main part's paragraphs and tables, the
// text of runs with tabs and breaks, inserted text but not deleted text,
// a field's result but not its instruction, text boxes after the paragraph
// that holds them.
#include <vector>

#include "documents/readers/readers.h"
#include "documents/readers/xml_text.h"
#include "documents/readers/zip_archive.h"

namespace documents {

namespace {

// Only the end of the relationship type is compared, since the URI before it differs between the
// transitional and strict forms of the format.
constexpr std::string_view officeDocumentType = "/officeDocument";

ReadFault notWordProcessing() { return {"Spreadsheets and slides cannot be imported."}; }

// The main part named by the package's relationships; word/document.xml
// when they name none.
std::string mainPartName(ZipArchive& archive) {
    auto rels = archive.read("_rels/.rels");
    // archive.read gives either a fault or an optional text. A fault, a missing part and XML that
    // does not parse all fall through to the usual name at the end.
    auto* text = std::get_if<std::optional<std::string>>(&rels);
    if (text && *text) {
        pugi::xml_document document;
        if (parseXml(document, **text)) {
            for (const pugi::xml_node& relation : document.document_element().children()) {
                const std::string_view type = relation.attribute("Type").value();
                if (localName(relation) != "Relationship" || !type.ends_with(officeDocumentType)) continue;
                // A target may be written from the package root, while ZIP entries have no leading
                // slash: "/word/document.xml" becomes "word/document.xml".
                std::string target = relation.attribute("Target").value();
                while (!target.empty() && target.front() == '/') target.erase(0, 1);
                if (!target.empty()) return target;
            }
        }
    }
    return "word/document.xml";
}

// Property elements must be skipped, not just ignored as empty: the tab stops defined inside pPr
// are elements named "tab" too, and runs would turn each of them into a space.
bool isProperties(std::string_view name) {
    return name == "pPr" || name == "rPr" || name == "tblPr" || name == "trPr" || name == "tcPr" || name == "sectPr" ||
           name == "tblGrid" || name == "tblPrEx";
}

// Text that is in the file but not in the document as it reads.
bool isHiddenText(std::string_view name) {
    return name == "del" || name == "moveFrom" || name == "delText" || name == "instrText" || name == "delInstrText" ||
           name == "footnoteReference" || name == "endnoteReference" || name == "commentReference" ||
           name == "annotationRef";
}

// Markup compatibility: the first choice a reader understands, here the first.
pugi::xml_node chosenAlternative(const pugi::xml_node& alternate) {
    // Choice and Fallback carry the same content in two forms, so only one may be read or its text
    // would appear twice.
    if (const pugi::xml_node choice = childNamed(alternate, "Choice")) return choice;
    return childNamed(alternate, "Fallback");
}

// Walks the document tree and emits lines as it goes. blocks handles containers and calls
// paragraph and table, which call back into it or into cellText for nested content. The bool
// results mean "go on": false travels up through the callers once the sink wants no more.
class DocxWalk {
public:
    explicit DocxWalk(const LineSink& sink) : out_(sink) {}

    // Block content: paragraphs and tables, emitted as lines.
    bool blocks(const pugi::xml_node& container, int depth) {
        // Content nested too deep is passed over, but true lets the rest of the document go on.
        // The limit bounds the recursion.
        if (depth > deepestElement) return true;
        for (const pugi::xml_node& node : container.children()) {
            const std::string_view name = localName(node);
            if (name == "p") {
                if (!paragraph(node, depth + 1)) return false;
            } else if (name == "tbl") {
                if (!table(node, depth + 1)) return false;
            } else if (name == "AlternateContent") {
                // The chosen branch is read as a container of blocks, so it may hold several
                // paragraphs or tables.
                if (!blocks(chosenAlternative(node), depth + 1)) return false;
            } else if (name == "sdt" || name == "sdtContent" || name == "customXml" || name == "ins" ||
                       name == "moveTo" || name == "txbxContent") {
                // These only wrap block content, so their children are read as if they stood here.
                // Names not listed, such as del or sectPr, give nothing.
                if (!blocks(node, depth + 1)) return false;
            }
        }
        return !out_.stopped();
    }

private:
    bool paragraph(const pugi::xml_node& p, int depth) {
        std::string text;
        std::vector<pugi::xml_node> boxes;
        // This collects the text and the boxes in one pass, but the boxes are read only after the
        // paragraph's own line is out, so their lines never split it.
        runs(p, depth, text, boxes);
        const pugi::xml_node properties = childNamed(p, "pPr");
        const pugi::xml_node numbering = childNamed(properties, "numPr");
        const pugi::xml_node numberId = childNamed(numbering, "numId");
        // A numId of 0 switches numbering off, so such a paragraph is an ordinary one. Only
        // numbering written on the paragraph itself is looked at, not what its style may bring.
        const bool listed = numberId && attributeValue(numberId, "val") != "0";
        if (!out_.emit(text, listed ? LineKind::ListItem : LineKind::Paragraph)) return false;
        for (const pugi::xml_node& box : boxes) {
            // A box holds full block content, so it can give list items and table rows as well as
            // paragraphs.
            if (!blocks(box, depth + 1)) return false;
        }
        return true;
    }

    // The text of a paragraph's runs; text boxes found on the way are kept
    // for after it.
    void runs(const pugi::xml_node& node, int depth, std::string& text, std::vector<pugi::xml_node>& boxes) {
        if (depth > deepestElement) return;
        for (const pugi::xml_node& child : node.children()) {
            // Characters count only inside a t element, so white space between the elements of the
            // XML does not get into the text.
            if (child.type() != pugi::node_element) continue;
            const std::string_view name = localName(child);
            if (isProperties(name) || isHiddenText(name)) continue;
            if (name == "t") {
                text += child.text().get();
            } else if (name == "tab" || name == "ptab") {
                text += ' ';
            } else if (name == "br") {
                const std::string_view type = attributeValue(child, "type");
                // A page or column break may fall in mid-sentence and becomes a space; a break of
                // another type, or with none, is a real line break within the paragraph.
                text += type == "page" || type == "column" ? ' ' : '\n';
            } else if (name == "cr") {
                text += '\n';
            } else if (name == "noBreakHyphen") {
                text += '-';
            } else if (name == "txbxContent") {
                // The box is not descended into here, or its words would run into the surrounding
                // sentence. The node is only a handle into the parsed document, which outlives the
                // walk.
                boxes.push_back(child);
            } else if (name == "AlternateContent") {
                // A drawing often has its text box in both branches, so the choice matters here as
                // much as it does among blocks.
                runs(chosenAlternative(child), depth + 1, text, boxes);
            } else {
                // Runs, hyperlinks, fields and inserted text are all plain wrappers at this point,
                // so the search goes on inside them.
                runs(child, depth + 1, text, boxes);
            }
        }
    }

    // Each row becomes one line. The depth is not tested here but in cellText, which returns an
    // empty text when a cell lies too deep.
    bool table(const pugi::xml_node& tbl, int depth) {
        for (const pugi::xml_node& row : tbl.children()) {
            if (localName(row) != "tr") continue;
            std::vector<std::string> cells;
            for (const pugi::xml_node& cell : row.children()) {
                if (localName(cell) == "tc") cells.push_back(cellText(cell, depth + 1));
            }
            if (!out_.emit(joinCells(cells), LineKind::TableRow)) return false;
        }
        return true;
    }

    // A cell's paragraphs, and the tables inside it, as one text.
    std::string cellText(const pugi::xml_node& cell, int depth) {
        std::string text;
        if (depth > deepestElement) return text;
        for (const pugi::xml_node& node : cell.children()) {
            const std::string_view name = localName(node);
            std::string part;
            if (name == "p") {
                std::vector<pugi::xml_node> boxes;
                runs(node, depth + 1, part, boxes);
            } else if (name == "tbl") {
                for (const pugi::xml_node& row : node.children()) {
                    for (const pugi::xml_node& inner : row.children()) {
                        if (localName(inner) != "tc") continue;
                        // Two levels are added because the loops have passed both the row and the
                        // cell.
                        const std::string innerText = cellText(inner, depth + 2);
                        // Inner cells are parted by one space and empty ones add none: "a", "" and
                        // "b" give "a b".
                        if (!part.empty() && !innerText.empty()) part += ' ';
                        part += innerText;
                    }
                }
            } else if (name == "sdt" || name == "sdtContent" || name == "customXml") {
                part = cellText(node, depth + 1);
            }
            // A row has to stay one line, so breaks inside a cell become spaces.
            for (char& c : part) {
                if (c == '\n') c = ' ';
            }
            // Skipping blank parts keeps separators from piling up: the paragraphs "Name", "" and
            // "Age" give "Name Age".
            if (part.find_first_not_of(' ') == std::string::npos) continue;
            if (!text.empty()) text += ' ';
            text += part;
        }
        return text;
    }

    LineGatherer out_;
};

}  // namespace

ReadResult readDocx(ZipArchive& archive, const LineSink& sink) {
    const std::string partName = mainPartName(archive);
    // Workbooks and presentations are told by the folder of their main part, before that part is
    // unpacked.
    if (partName.starts_with("xl/") || partName.starts_with("ppt/")) return notWordProcessing();
    auto part = archive.read(partName);
    // Three outcomes are kept apart: a fault of the archive is passed on as it is, an absent part
    // gets its own message, and only then is there text to parse.
    if (auto* fault = std::get_if<ReadFault>(&part)) return *fault;
    auto& text = std::get<std::optional<std::string>>(part);
    if (!text) return ReadFault{"This Word document has no text part."};
    pugi::xml_document document;
    if (!parseXml(document, *text)) return damagedDocument();
    const pugi::xml_node root = document.document_element();
    // The path alone proves nothing about the content, so the root element has to confirm that
    // this is a word processing document.
    if (localName(root) != "document") return notWordProcessing();
    const pugi::xml_node body = childNamed(root, "body");
    // The result is not needed: false only says that the sink stopped the reading, which is no
    // fault.
    DocxWalk(sink).blocks(body, 0);
    return std::nullopt;
}

}  // namespace documents
