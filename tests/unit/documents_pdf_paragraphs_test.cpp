/*
 * Checks how words with their places on a PDF page are put back together into lines and
 * paragraphs. Typesetter lays out text as word boxes, linesOfWords gathers the boxes into lines,
 * and PdfParagraphs joins lines across pages by their length, spacing, letter size and bullets.
 * The order matters: pages are added one after the other, and finish must come last to give the
 * paragraph still open. Each case lists the pages and the paragraphs expected from them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "documents/readers/pdf_paragraphs.h"

namespace {

using documents::LineKind;
using documents::PdfLine;
using documents::WordBox;

// Words set as a page sets them: 12-point letters of 6 points a
// character, lines 14 points apart, the text column from 50 to 350.
struct Typesetter {
    double left = 50;
    double top = 100;
    double size = 12;
    std::vector<WordBox> words;

    // Letters are half the size wide and a space a quarter, so at size 12 "two words" gives boxes
    // from 50 to 68 and from 71 to 101. A box is as high as the line step, size + 2, so lines
    // touch unless gap is called in between.
    Typesetter& line(const std::string& text, double indent = 0) {
        double x = left + indent;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            // Leading spaces give empty words of no width, each moving x on by a space: "  of the
            // list" starts 6 points further right, at 56.
            if (end == std::string::npos) end = text.size();
            const std::string word = text.substr(start, end - start);
            const double width = static_cast<double>(word.size()) * size / 2;
            // The last field says whether a space follows the word on its line; the last word has
            // none.
            words.push_back({word, x, top, x + width, top + size + 2, end < text.size()});
            x += width + size / 4;
            start = end + 1;
        }
        top += size + 2;
        return *this;
    }
    Typesetter& gap(double points) {
        top += points;
        return *this;
    }
    Typesetter& letters(double points) {
        size = points;
        return *this;
    }
};

struct Paragraph {
    std::string text;
    LineKind kind;
    bool operator==(const Paragraph&) const = default;
};

void PrintTo(const Paragraph& p, std::ostream* out) { *out << '"' << p.text << "\"/" << static_cast<int>(p.kind); }

// One PdfParagraphs takes all the pages, so a paragraph left open at the end of one page can go on
// in the next. Without the call to finish the last paragraph would be lost.
std::vector<Paragraph> paragraphsOf(const std::vector<std::vector<WordBox>>& pages) {
    documents::PdfParagraphs paragraphs;
    std::vector<Paragraph> out;
    for (const auto& page : pages) {
        for (const auto& p : paragraphs.addPage(documents::linesOfWords(page))) out.push_back({p.text, p.kind});
    }
    if (const auto last = paragraphs.finish()) out.push_back({last->text, last->kind});
    return out;
}

// Fifty characters fill the column: lines of a paragraph run to about there.
const std::string full1 = "The speaker reads the script slowly and clearly to";
// This line has 38 letters and 10 spaces, 258 points, and ends at 308; full1 ends at 326. Against
// these "short." ends at 86, which marks the end of a paragraph.
const std::string full2 = "a hall of listeners who wait for each line of it";

struct LayoutCase {
    const char* name;
    std::vector<std::vector<WordBox>> pages;
    std::vector<Paragraph> paragraphs;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class PdfLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PdfLayout, GivesTheseParagraphs) { EXPECT_EQ(paragraphsOf(GetParam().pages), GetParam().paragraphs); }

const LineKind P = LineKind::Paragraph;

// Page numbers go only from the top and bottom of a page: "- 1 -", "Page 1 of 2" and "2" vanish
// and the text joins over the page break, while "2024" between two other lines stays. The bullet
// itself is not part of an item's text, and a line without one continues the item.
INSTANTIATE_TEST_SUITE_P(
    Pages, PdfLayout,
    testing::Values(
        LayoutCase{"lines_of_one_paragraph_join",
                   {Typesetter{}.line(full1).line(full2).line("end.").words},
                   {{full1 + " " + full2 + " end.", P}}},
        LayoutCase{"a_short_line_ends_its_paragraph",
                   {Typesetter{}.line(full1).line("short.").line(full2).words},
                   {{full1 + " short.", P}, {full2, P}}},
        LayoutCase{
            "space_between_paragraphs", {Typesetter{}.line(full1).gap(8).line(full2).words}, {{full1, P}, {full2, P}}},
        LayoutCase{"a_heading_in_larger_letters",
                   {Typesetter{}.letters(24).line("Title").letters(12).line(full1).line(full2).words},
                   {{"Title", P}, {full1 + " " + full2, P}}},
        LayoutCase{"bullets_make_list_items",
                   {Typesetter{}.line("\xE2\x80\xA2 " + full2).line("  of the list").line("\xE2\x80\xA2 second").words},
                   {{full2 + " of the list", LineKind::ListItem}, {"second", LineKind::ListItem}}},
        LayoutCase{"a_paragraph_goes_on_over_a_page",
                   {Typesetter{}.line(full1).words, Typesetter{}.line(full2).line("end.").words},
                   {{full1 + " " + full2 + " end.", P}}},
        // The hyphen stays: "well-" and "known" are one word with it.
        LayoutCase{"a_word_broken_at_a_hyphen_goes_on_without_a_space",
                   {Typesetter{}.line("The speaker reads the script slowly and well-").line("known words too.").words},
                   {{"The speaker reads the script slowly and well-known words too.", P}}},
        LayoutCase{"a_page_without_words", {{}, Typesetter{}.line("only").words}, {{"only", P}}},
        LayoutCase{"page_numbers_left_out",
                   {Typesetter{}.line("- 1 -").gap(20).line(full1).gap(400).line("Page 1 of 2").words,
                    Typesetter{}.line(full2).gap(400).line("2").words},
                   {{full1 + " " + full2, P}}},
        LayoutCase{"a_number_within_the_text_stays",
                   {Typesetter{}.line("Chapter").gap(20).line("2024").gap(20).line("end").words},
                   {{"Chapter", P}, {"2024", P}, {"end", P}}},
        LayoutCase{"no_pages_no_paragraphs", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfLayout, WordsBesideEachOtherMakeOneLine) {
    // "all" begins at 114, one point above the bottom of "evening,", and is still a line of its
    // own, so touching boxes are not enough to share a line.
    const std::vector<WordBox> words{
        {"Good", 10, 100, 40, 114, true},
        {"evening,", 44, 101, 90, 115, false},  // slightly lower: the same line
        {"all", 10, 114, 30, 128, false},       // a new line below
    };
    const std::vector<PdfLine> lines = documents::linesOfWords(words);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Good evening,");
    EXPECT_EQ(lines[0].firstWord, "Good");
    EXPECT_EQ(lines[1].text, "all");
}

}  // namespace
