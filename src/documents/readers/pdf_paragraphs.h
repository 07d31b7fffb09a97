#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/document_text.h"

// A PDF holds words placed on pages, not paragraphs: these rules put the
// words back into lines and the lines into paragraphs, from where they
// stand. Coordinates are the page's points, y growing downwards.
namespace documents {

struct WordBox {
    std::string text;  // UTF-8
    double left = 0, top = 0, right = 0, bottom = 0;
    bool spaceAfter = false;  // the PDF put a space after the word
    double height() const { return bottom - top; }
};

struct PdfLine {
    std::string text;
    std::string firstWord;
    double left = 0, top = 0, right = 0, bottom = 0;
    double firstWordWidth = 0;
    double height() const { return bottom - top; }
};

// The words of a page, in the reading order the PDF library gives them,
// as lines: a word that stands lower than the line so far (or goes back
// to the left and down) starts the next one.
std::vector<PdfLine> linesOfWords(const std::vector<WordBox>& words);

// Gathers lines page by page into paragraphs. A line starts a new
// paragraph when the one before it ended early (its next line's first word
// would have fitted after it), when more space than a line's spacing
// stands between them, when its letters are of another size (a heading),
// when it stands higher (another column), or when it begins with a bullet
// (then it is a list item, without the bullet). A paragraph may go on
// from one page to the next. A page number alone on the page's first or
// last line is left out.
class PdfParagraphs {
public:
    struct Paragraph {
        std::string text;
        LineKind kind;
    };

    // The paragraphs that the page's lines complete.
    std::vector<Paragraph> addPage(const std::vector<PdfLine>& lines);
    // The last paragraph, once there are no more pages.
    std::optional<Paragraph> finish();

private:
    bool breaksBefore(const PdfLine& previous, const PdfLine& next, bool samePage) const;

    std::optional<PdfLine> last_;  // the paragraph's last line so far
    std::string text_;
    LineKind kind_ = LineKind::Paragraph;
    double rightMargin_ = 0;  // the furthest any line has reached to the right
};

}  // namespace documents
