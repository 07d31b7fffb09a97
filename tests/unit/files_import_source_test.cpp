#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "documents/document_readers.h"
#include "documents/readers/readers.h"
#include "files/import_source.h"
#include "files/text_import.h"
#include "support/document_builder.h"

namespace {

// A file read in pieces of a given size, as DOS reads it.
struct FileReader {
    std::string bytes;
    std::size_t piece = 65536;
    std::size_t at = 0;
    int calls = 0;
    std::size_t operator()(std::span<std::uint8_t> buffer) {
        ++calls;
        const std::size_t count = std::min({buffer.size(), piece, bytes.size() - at});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, buffer.begin());
        at += count;
        return count;
    }
};

struct Conversion {
    std::string text;  // what the import's word wrap was fed
    std::optional<std::string> refusal;
};

Conversion convert(const std::string& file, const std::string& hostName = "TALK.TXT", std::size_t piece = 65536) {
    FileReader reader{file, piece};
    Conversion conversion;
    conversion.refusal = files::convertForImport(
        std::ref(reader), hostName,
        [&](std::string_view text) {
            conversion.text += text;
            return true;
        },
        documents::linkedDocumentReaders);
    return conversion;
}

std::vector<std::string> rowsOf(const std::string& text) {
    return files::importTextRows({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 5000);
}

// Text in ASCII reaches the word wrap exactly as it stands, however it is
// read, whatever control bytes it holds.
TEST(ImportSource, AsciiPassesByteForByte) {
    std::mt19937 random(19);
    for (int round = 0; round < 300; ++round) {
        std::string file(random() % 3000, ' ');
        for (char& c : file) {
            const unsigned pick = random() % 10;
            c = pick < 6 ? static_cast<char>('a' + random() % 26) : pick < 8 ? ' ' : static_cast<char>(random() % 128);
        }
        const auto head = std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        if (documents::documentKind(head, "TALK.TXT") != documents::DocumentKind::PlainText) continue;
        const Conversion conversion = convert(file, "TALK.TXT", 1 + random() % 700);
        ASSERT_FALSE(conversion.refusal) << round;
        ASSERT_EQ(conversion.text, file) << round;
    }
}

// A text saved in another encoding imports as the same text in ASCII does.
TEST(ImportSource, AnyEncodingImportsAsItsAsciiText) {
    std::string prose;
    for (int k = 0; k < 400; ++k) prose += "the speaker reads " + std::to_string(k) + (k % 7 == 0 ? "\r\n" : " ");
    prose += std::string(9000, 'w') + " and a line of ten thousand characters with no line end at all";
    struct Saved {
        const char* name;
        std::string bytes;
    };
    const Saved files[] = {
        {"utf8_bom", "\xEF\xBB\xBF" + prose},
        {"notepad_unicode", "\xFF\xFE" + test::encodedText(prose, "UTF-16LE")},
        {"utf16_big_endian", "\xFE\xFF" + test::encodedText(prose, "UTF-16BE")},
        {"utf32", std::string("\xFF\xFE\0\0", 4) + test::encodedText(prose, "UTF-32LE")},
    };
    for (const Saved& file : files) {
        for (const std::size_t piece : {std::size_t{3}, std::size_t{65536}}) {
            const Conversion conversion = convert(file.bytes, "TALK.TXT", piece);
            EXPECT_FALSE(conversion.refusal) << file.name;
            EXPECT_EQ(rowsOf(conversion.text), rowsOf(prose)) << file.name << " in pieces of " << piece;
        }
    }
}

TEST(ImportSource, LegacyTextIsTransliteratedLineByLine) {
    const std::string file =
        test::encodedText("It\u2019s a caf\u00E9 \u2014 \u201Cquoted\u201D\r\n\u20AC5\r\n", "windows-1252");
    EXPECT_EQ(convert(file).text, "It's a cafe - \"quoted\"\r\nEUR5\r\n");
    const std::string cyrillic = test::encodedText(
        "\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440! \u042D\u0442\u043E "
        "\u0441\u0446\u0435\u043D\u0430\u0440\u0438\u0439 \u0434\u043B\u044F "
        "\u0441\u0443\u0444\u043B\u0451\u0440\u0430.\n",
        "windows-1251");
    EXPECT_EQ(convert(cyrillic).text, "Privet, mir! Eto scenarij dla suflera.\n");
}

// Paragraphs start lines with a blank line between them; list items and
// table rows stand line under line; a line break inside a paragraph is a
// line end; empty paragraphs are no lines.
TEST(ImportSource, DocumentsBecomeParagraphs) {
    const std::string markdown =
        "# Title\n\nOne *two*\nthree  \nfour\n\n\n- item\n- item\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n\u00C9nd\n";
    EXPECT_EQ(convert(markdown, "talk.md").text,
              "Title\r\n\r\nOne two three\r\nfour\r\n\r\nitem\r\nitem\r\n\r\na | b\r\n1 | 2\r\n\r\nEnd");
    // The same text by another name is plain text.
    EXPECT_EQ(convert("# Title\n", "talk.txt").text, "# Title\n");
    const std::string docx = test::docxBytes(
        "<w:p><w:r><w:t>First</w:t></w:r></w:p><w:p/><w:p><w:r><w:t xml:space=\"preserve\">  "
        "Second  </w:t></w:r></w:p>");
    EXPECT_EQ(convert(docx, "MYTALK~1.DOC").text, "First\r\n\r\nSecond");
}

struct RefusalCase {
    const char* name;
    std::string (*file)();  // made when the case runs: some are large
    std::string hostName;
    std::string refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhy) {
    const Conversion conversion = convert(GetParam().file(), GetParam().hostName);
    EXPECT_EQ(conversion.refusal.value_or("(imported)"), GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refusals,
    testing::Values(
        RefusalCase{"empty_document", [] { return test::docxBytes(""); }, "A.DOCX", "This document has no text."},
        RefusalCase{"document_of_empty_paragraphs", [] { return test::odtBytes("<text:p> </text:p><text:h/>"); },
                    "A.ODT", "This document has no text."},
        RefusalCase{"markdown_of_an_image", [] { return std::string("![only](a.png)\n"); }, "a.md",
                    "This document has no text."},
        RefusalCase{"damaged_pdf", [] { return std::string("%PDF-1.4\nnothing else"); }, "A.PDF",
                    "This PDF is damaged and cannot be read."},
        RefusalCase{"pdf_larger_than_the_limit", [] { return "%PDF-1.4\n" + std::string(64u << 20, '\0'); }, "A.PDF",
                    "This document is larger than 64 MB."}),
    [](const auto& info) { return std::string(info.param.name); });

// The import says stop when the script is full: a long text is not read
// to its end, nor is a long line transliterated beyond what was taken.
TEST(ImportSource, StopsWhenTheImportSaysSo) {
    FileReader reader{std::string(50u << 20, 'x')};
    std::size_t fed = 0;
    files::convertForImport(
        std::ref(reader), "BIG.TXT",
        [&](std::string_view text) {
            fed += text.size();
            return fed < 200000;
        },
        documents::linkedDocumentReaders);
    EXPECT_LT(reader.calls, 40);  // the first megabyte, and a few pieces more

    const std::string cyrillic = "\xFF\xFE" + test::encodedText(std::string(200000, ' ') + "\u0416", "UTF-16LE");
    std::size_t pieces = 0;
    std::size_t text = 0;
    FileReader wide{cyrillic};
    files::convertForImport(
        std::ref(wide), "WIDE.TXT",
        [&](std::string_view piece) {
            ++pieces;
            text += piece.size();
            return false;
        },
        documents::linkedDocumentReaders);
    EXPECT_EQ(pieces, 1u);
    EXPECT_LE(text, 4097u);
}

}  // namespace
