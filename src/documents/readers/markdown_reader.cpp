// Markdown through md4c, in the dialect GitHub writes (tables, strike-
// through, autolinks, task lists): each paragraph, heading and list item a
// line, each table row a line, code blocks line by line, "--" and "---"
// as dashes; the text of
// emphasis, links and inline code without their marks, link targets, images
// and raw HTML left out, entities decoded.
#include <libxml/HTMLparser.h>
#include <md4c.h>

#include <charconv>
#include <vector>

#include "documents/readers/readers.h"
#include "documents/text_encoding.h"
#include "documents/readers/xml_text.h"

namespace documents {

namespace {

// "&amp;", "&#233;", "&#xE9;" as the character they stand for; nothing for
// an entity that names none.
std::string decodeEntity(std::string_view entity) {
    std::string out;
    // The shortest possible entity has one character between "&" and ";".
    if (entity.size() < 3 || entity.front() != '&' || entity.back() != ';') return out;
    const std::string_view body = entity.substr(1, entity.size() - 2);
    char32_t code = 0;
    if (body.starts_with('#')) {
        // For "&#xE9;" the body is "#xE9", the digits are "E9" and base 16 gives 233, the same as
        // "&#233;" in base 10.
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        unsigned long value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // The whole of the digits must be used up: "&#12z;" stops early and "&#;" has none, so
        // both give nothing.
        if (error != std::errc{} || end != digits.data() + digits.size()) return out;
        code = static_cast<char32_t>(value);
    } else if (const htmlEntityDesc* found =
                   htmlEntityLookup(reinterpret_cast<const xmlChar*>(std::string(body).c_str()))) {
        // A name the table does not know leaves code at 0, which the next test turns into an empty
        // result.
        code = found->value;
    }
    // Surrogates and values above 0x10FFFF are not characters and have no valid UTF-8 form.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return out;
    appendUtf8(out, code);
    return out;
}

// Receives md4c's events in document order and builds lines from them. Text events fill text_; the
// start or end of a block decides when it goes out, and as what. A nonzero return makes md4c stop
// parsing.
class MarkdownWalk {
public:
    explicit MarkdownWalk(const LineSink& sink) : out_(sink) {}

    int enterBlock(MD_BLOCKTYPE type) {
        switch (type) {
        case MD_BLOCK_LI:
            // The parent item's text goes out before a nested item begins, while the count still
            // belongs to the parent.
            flush();
            ++listDepth_;
            break;
        case MD_BLOCK_TR:
            cells_.clear();
            inRow_ = true;
            break;
        case MD_BLOCK_TH:
        // A cell starts from nothing, since leaveBlock takes all of text_ as its content.
        case MD_BLOCK_TD: text_.clear(); break;
        case MD_BLOCK_P:
        case MD_BLOCK_H:
        case MD_BLOCK_CODE:
        // In a tight list md4c reports no paragraph around an item's text, so code or a quote
        // inside the item would otherwise be joined to it.
        case MD_BLOCK_QUOTE: flush(); break;
        case MD_BLOCK_HTML: ++htmlDepth_; break;
        default: break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type) {
        switch (type) {
        case MD_BLOCK_LI:
            // Emits the text of a tight item, which no paragraph has flushed, and must come before
            // the count drops so that it is still a list item.
            flush();
            --listDepth_;
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            cells_.push_back(std::move(text_));
            // A moved-from string has no promised content, so it is cleared before it is used
            // again.
            text_.clear();
            break;
        case MD_BLOCK_TR:
            inRow_ = false;
            // Header and body rows both end here, so a table's heading is a row like the others.
            out_.emit(joinCells(cells_), LineKind::TableRow);
            break;
        case MD_BLOCK_CODE: codeLines(); break;
        case MD_BLOCK_P:
        case MD_BLOCK_H: flush(); break;
        case MD_BLOCK_HTML: --htmlDepth_; break;
        default: break;
        }
        // This is the one place that asks md4c to stop, so after the sink has had enough, parsing
        // ends with the next block that closes.
        return out_.stopped() ? 1 : 0;
    }

    int enterSpan(MD_SPANTYPE type) {
        // The alternative text arrives as ordinary text events within the image, and may hold
        // further images, so a count is kept instead of a flag.
        if (type == MD_SPAN_IMG) ++imageDepth_;
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type) {
        if (type == MD_SPAN_IMG) --imageDepth_;
        return 0;
    }

    int text(MD_TEXTTYPE type, std::string_view characters) {
        if (imageDepth_ > 0 || htmlDepth_ > 0) return 0;
        switch (type) {
        // Dashes are replaced in ordinary text only; an option such as "--help" in inline code
        // keeps its hyphens.
        case MD_TEXT_NORMAL: appendWithDashes(characters); break;
        case MD_TEXT_CODE:
        case MD_TEXT_LATEXMATH: text_ += characters; break;
        case MD_TEXT_ENTITY: text_ += decodeEntity(characters); break;
        case MD_TEXT_BR: text_ += inRow_ ? ' ' : '\n'; break;
        // A line end in the source is only wrapping, so the words on both sides need a space
        // between them.
        case MD_TEXT_SOFTBR: text_ += ' '; break;
        case MD_TEXT_NULLCHAR:
        // Only the tags themselves are dropped: text between two inline tags comes as ordinary
        // text and stays.
        case MD_TEXT_HTML: break;
        }
        return 0;
    }

private:
    // "---" and "--" as the dashes they are typed for, as pandoc and most
    // Markdown writers read them.
    void appendWithDashes(std::string_view characters) {
        for (std::size_t k = 0; k < characters.size(); ++k) {
            // Three must be tried before two, or "---" would become a short dash and a hyphen.
            // "----" gives a long dash and a hyphen, "-----" a long dash and a short one. Near the
            // end substr gives what is left, so it cannot run over.
            if (characters.substr(k, 3) == "---") {
                text_ += "\u2014";
                k += 2;
            } else if (characters.substr(k, 2) == "--") {
                text_ += "\u2013";
                k += 1;
            } else {
                text_ += characters[k];
            }
        }
    }

    void flush() {
        if (!text_.empty()) out_.emit(text_, listDepth_ > 0 ? LineKind::ListItem : LineKind::Paragraph);
        text_.clear();
    }

    void codeLines() {
        std::string_view rest = text_;
        // md4c ends each line of code with a line break, so the last one closes a line and does
        // not open another. "a\n\nb\n" gives "a", an empty line and "b".
        if (rest.ends_with('\n')) rest.remove_suffix(1);
        while (!out_.stopped()) {
            const std::size_t end = rest.find('\n');
            out_.emit(rest.substr(0, end), LineKind::Preformatted);
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        text_.clear();
    }

    LineGatherer out_;
    std::string text_;
    std::vector<std::string> cells_;
    int listDepth_ = 0;
    int imageDepth_ = 0;
    int htmlDepth_ = 0;
    // Set from the start to the end of a table row: a hard break there becomes a space, so that
    // the row stays one line.
    bool inRow_ = false;
};

// md4c is a C library and hands back the pointer given to md_parse; it has to be the MarkdownWalk
// itself.
MarkdownWalk& walkOf(void* user) { return *static_cast<MarkdownWalk*>(user); }

}  // namespace

ReadResult readMarkdown(std::span<const std::uint8_t> file, const LineSink& sink) {
    const std::string text = textAsUtf8(file, detectTextEncoding(file, true));
    MarkdownWalk walk(sink);
    MD_PARSER parser{};
    parser.flags = MD_DIALECT_GITHUB;
    // Lambdas without captures turn into the plain function pointers that md4c wants; their state
    // comes through user.
    parser.enter_block = [](MD_BLOCKTYPE type, void*, void* user) { return walkOf(user).enterBlock(type); };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* user) { return walkOf(user).leaveBlock(type); };
    parser.enter_span = [](MD_SPANTYPE type, void*, void* user) { return walkOf(user).enterSpan(type); };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* user) { return walkOf(user).leaveSpan(type); };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* characters, MD_SIZE size, void* user) {
        return walkOf(user).text(type, std::string_view(characters, size));
    };
    // md4c counts in 32 bits, so a longer text would have its size cut short by the cast below.
    if (text.size() > 0xFFFFFFFFu) return ReadFault{"This document is larger than 64 MB."};
    // The parser also returns nonzero when leaveBlock stops it for a full sink, which is no fault.
    md_parse(text.data(), static_cast<MD_SIZE>(text.size()), &parser, &walk);
    return std::nullopt;
}

}  // namespace documents
