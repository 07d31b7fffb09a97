/*
 * Turns a page's positioned words into lines, and lines into paragraphs. linesOfWords keeps no
 * state; with each line it stores the text and width of the first word, which breaksBefore needs
 * to judge whether that word would have fitted on the line above. addPage must be called in page
 * order, as the open paragraph, its last line and the widest right edge carry over between pages;
 * finish then hands out the paragraph still open.
 */
#include "documents/readers/pdf_paragraphs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace documents {

namespace {

// Glyphs that word processors put before a list item.
constexpr std::array<std::string_view, 11> bullets{"•", "◦", "▪", "▫", "■", "□", "●", "○", "‣", "⁃", "∙"};

bool isBullet(std::string_view word) { return std::find(bullets.begin(), bullets.end(), word) != bullets.end(); }

// A page's number, alone on a line at the top or the bottom: "7", "- 7 -",
// "Page 7", "Page 7 of 9". It is the page's, not the text's.
bool isPageNumber(std::string_view text) {
    // Takes the accepted parts off the front and asks that nothing is left: "Page 7 of 9" loses
    // "Page ", "7", " of " and "9". A number has five digits at most, so "123456" leaves a "6" and
    // stays text.
    std::string_view rest = text;
    const auto skip = [&](std::string_view word) {
        if (rest.starts_with(word)) rest.remove_prefix(word.size());
    };
    const auto digits = [&] {
        std::size_t count = 0;
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front())) && count < 5) {
            rest.remove_prefix(1);
            ++count;
        }
        return count > 0;
    };
    skip("- ");
    skip("Page ");
    if (!digits()) return false;
    skip(" of ");
    if (text.find(" of ") != std::string_view::npos && !digits()) return false;
    skip(" -");
    return rest.empty();
}

// A space's width in letters of this height, as fonts about have it.
double spaceWidth(double height) { return height * 0.25; }

}  // namespace

std::vector<PdfLine> linesOfWords(const std::vector<WordBox>& words) {
    std::vector<PdfLine> lines;
    const WordBox* previous = nullptr;
    for (const WordBox& word : words) {
        if (word.text.empty()) continue;
        bool newLine = !previous;
        if (previous) {
            const PdfLine& line = lines.back();
            // The middle decides, so a small raised word stays: on a line from 100 to 112, one
            // from 96 to 106 has its middle at 101.
            const double middle = (word.top + word.bottom) / 2;
            const bool beside = middle >= line.top && middle <= line.bottom;
            // The line's box grows with its words, so a word of the next line can have its middle
            // inside it; a step to the left and down by more than half the previous word's height
            // still starts a line.
            const bool goesBack = word.left < previous->left && word.top > previous->top + previous->height() / 2;
            newLine = !beside || goesBack;
        }
        if (newLine) {
            lines.push_back(
                {word.text, word.text, word.left, word.top, word.right, word.bottom, word.right - word.left});
        } else {
            PdfLine& line = lines.back();
            const double gap = word.left - previous->right;
            // For a word 10 high a space is taken as 2.5 wide, so a gap above 2 counts as one.
            if (previous->spaceAfter || gap > spaceWidth(word.height()) * 0.8) line.text += ' ';
            line.text += word.text;
            line.left = std::min(line.left, word.left);
            line.right = std::max(line.right, word.right);
            line.top = std::min(line.top, word.top);
            line.bottom = std::max(line.bottom, word.bottom);
        }
        previous = &word;
    }
    return lines;
}

bool PdfParagraphs::breaksBefore(const PdfLine& previous, const PdfLine& next, bool samePage) const {
    if (isBullet(next.firstWord)) return true;
    const double height = std::min(previous.height(), next.height());
    // Heights 10 and 12 differ by 2, within the 2.4 allowed; 10 and 14 differ by 4, over 2.8, and
    // break.
    if (std::abs(previous.height() - next.height()) > 0.2 * std::max(previous.height(), next.height())) return true;
    // The next line's first word would have fitted: the line ended by choice.
    if (previous.right + spaceWidth(next.height()) + next.firstWordWidth < rightMargin_ - 1) return true;
    // Vertical positions on two different pages cannot be compared, so the tests below are for one
    // page only.
    if (!samePage) return false;
    if (next.top < previous.top - height / 2) return true;
    return next.top - previous.bottom > 0.5 * height;
}

std::vector<PdfParagraphs::Paragraph> PdfParagraphs::addPage(const std::vector<PdfLine>& lines) {
    std::vector<Paragraph> done;
    std::vector<PdfLine> text = lines;
    if (!text.empty() && isPageNumber(text.back().text)) text.pop_back();
    if (!text.empty() && isPageNumber(text.front().text)) text.erase(text.begin());
    // The margin takes in the whole page before any line is tested, so that the first lines are
    // measured against the widest one.
    for (const PdfLine& line : text) rightMargin_ = std::max(rightMargin_, line.right);
    bool samePage = false;
    for (const PdfLine& line : text) {
        if (last_ && breaksBefore(*last_, line, samePage)) {
            done.push_back({std::move(text_), kind_});
            text_.clear();
            last_.reset();
        }
        std::string_view words = line.text;
        if (!last_) {
            kind_ = LineKind::Paragraph;
            // Bullets are looked for only here, since breaksBefore ends the open paragraph at each
            // one.
            if (isBullet(line.firstWord)) {
                kind_ = LineKind::ListItem;
                words.remove_prefix(std::min(words.size(), line.firstWord.size()));
                while (!words.empty() && words.front() == ' ') words.remove_prefix(1);
            }
        } else {
            // A word broken at a hyphen goes on without a space.
            const bool hyphenated = text_.size() >= 2 && text_.back() == '-' &&
                                    std::isalpha(static_cast<unsigned char>(text_[text_.size() - 2])) &&
                                    !words.empty() && std::islower(static_cast<unsigned char>(words.front()));
            if (!hyphenated) text_ += ' ';
        }
        text_ += words;
        last_ = line;
        samePage = true;
    }
    return done;
}

std::optional<PdfParagraphs::Paragraph> PdfParagraphs::finish() {
    if (!last_) return std::nullopt;
    // A second call finds no last line and gives nothing.
    last_.reset();
    return Paragraph{std::move(text_), kind_};
}

}  // namespace documents
