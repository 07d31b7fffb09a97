// F5 on documents and on text in other encodings: a document becomes its
// paragraphs; one that cannot be read is refused in a box that says why,
// and the script stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "e2e/files_tapes.h"
#include "support/document_builder.h"

namespace {

using test::files::driveC;
using test::files::erased;
using test::files::scriptLine;
using test::files::typed;

// erased and typed have to return whole tape lines, since nothing here puts a line break between
// them and the next key.
std::string loadTape(const std::string& name) { return "key F5\n" + erased(20) + typed(name) + "key Enter\n"; }
// The callers pass OUT without an extension and read back OUT.SRL, so they also depend on the
// editor adding it.
std::string saveTape(const std::string& name) { return "key F10\n" + erased(20) + typed(name) + "key Enter\n"; }

struct ImportCase {
    const char* name;
    std::string fileName;
    // A plain function pointer, so the lambdas in the table cannot capture; they can still use
    // speech because it has namespace scope. The bytes are built when the test calls the function,
    // not when the table is made.
    std::string (*bytes)();
    // The saved script's rows in order, unpadded; an empty string is a blank row.
    std::vector<std::string> rows;
};

// GoogleTest finds this by argument type and prints the name; otherwise it would dump the struct's
// raw bytes.
void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class ImportOf : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportOf, GivesTheseRows) {
    const ImportCase& c = GetParam();
    test::TempDir dir;
    dir.write("disk/" + c.fileName, c.bytes());
    // The wait lets the conversion finish before F10. An import reads keys while it converts, so
    // the keys of the save could be swallowed if they came sooner.
    const auto result = test::runTape(dir, loadTape(c.fileName) + "wait 3000\n" + saveTape("OUT"), driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    std::string expected;
    for (const std::string& row : c.rows) expected += scriptLine(row);
    // Compares the whole file, so an extra or missing blank row fails as well as a wrong
    // character.
    EXPECT_EQ(dir.read("disk/OUT.SRL"), expected);
}

// One text shared by the four encoding cases, so they must all give the same rows. Each character
// in it also exists in windows-1252; one that does not would break that case.
const std::string speech =
    "It\u2019s a caf\u00E9 \u2014 \u201Cquoted\u201D\r\n\u20AC5 or \u00A34, \u00BD price at 50 \u00B0C\r\n";
// Signs outside ASCII become plain spellings, and the wrap counts the longer result. The second
// line is 30 characters up to and including the space after 50; degC would make 34, more than the
// 32 of a row, so it moves down and the space stays behind.
const std::vector<std::string> speechRows{"It's a cafe - \"quoted\"", "EUR5 or GBP4, 1/2 price at 50 ", "degC"};

// Line breaks in plain text start a new row with no blank one between, while paragraphs and
// headings of documents are set apart by a blank row.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportOf,
    testing::Values(
        ImportCase{"notepad_unicode", "TALK.TXT", [] { return "\xFF\xFE" + test::encodedText(speech, "UTF-16LE"); },
                   speechRows},
        ImportCase{"unicode_big_endian", "TALK.TXT", [] { return "\xFE\xFF" + test::encodedText(speech, "UTF-16BE"); },
                   speechRows},
        ImportCase{"utf8_with_a_bom", "TALK.TXT", [] { return "\xEF\xBB\xBF" + speech; }, speechRows},
        ImportCase{"windows_1252", "TALK.TXT", [] { return test::encodedText(speech, "windows-1252"); }, speechRows},
        ImportCase{"cyrillic_and_greek_in_utf8",
                   "TALK.TXT",
                   [] {
                       // There is no byte order mark here, so UTF-8 has to be recognised from the
                       // bytes themselves. Both Greek letters eta and accented epsilon come out as
                       // e.
                       return std::string(
                           "\u041F\u0440\u0438\u0432\u0435\u0442, "
                           "\u043C\u0438\u0440\r\n\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1");
                   },
                   {"Privet, mir", "Kalemera"}},
        ImportCase{"a_docx_by_its_content",
                   "TALK.TXT",
                   [] {
                       // The name says TXT but the bytes are a docx; reading it by its extension
                       // would not give these rows.
                       return test::docxBytes(
                           "<w:p><w:r><w:t>Title</w:t></w:r></w:p><w:p><w:r><w:t>Body</w:t></w:r></w:p>");
                   },
                   {"Title", "", "Body"}},
        ImportCase{"an_odt",
                   "TALK.ODT",
                   [] {
                       // A blank row follows the heading, but the list items stay on adjacent
                       // rows.
                       return test::odtBytes(
                           "<text:h>Title</text:h><text:list><text:list-item><text:p>one</text:p>"
                           "</text:list-item><text:list-item><text:p>two</text:p></text:list-item></text:list>");
                   },
                   {"Title", "", "one", "two"}},
        ImportCase{"a_pdf",
                   "TALK.PDF",
                   [] {
                       // The two strings are joined by a space into one row: 13 + 1 + 9 = 23
                       // characters, which fits in 32.
                       return test::pdfBytes({{"Good evening,", "everyone."}});
                   },
                   {"Good evening, everyone."}},
        ImportCase{"html",
                   "PAGE.HTM",
                   [] { return std::string("<html><body><h1>Title</h1><p>One <b>two</b></p></body></html>"); },
                   {"Title", "", "One two"}},
        ImportCase{"markdown",
                   "TALK.MD",
                   [] { return std::string("# Title\n\nOne **two** [link](http://x)\n"); },
                   {"Title", "", "One two link"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string fileName;
    std::string (*bytes)();
    // Searched for in the screen dump, where rows are separated by line breaks, so it must lie
    // within one row of the box. A part of the message is enough, as in the Word 97 case that ends
    // at the colon.
    std::string reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refused : public testing::TestWithParam<RefusalCase> {};

// The box says why and waits for a key; the script and its name stay, and
// nothing is written.
TEST_P(Refused, InABoxAndTheScriptStays) {
    const RefusalCase& c = GetParam();
    test::TempDir dir;
    // Loaded first, so that there is a script and a file name for the refused import to leave
    // alone.
    dir.write("disk/KEEP.SRL", scriptLine("Kept"));
    dir.write("disk/" + c.fileName, c.bytes());
    // Taken after both files are written and before the run. The empty braces become the end
    // iterator, and each count needs a new iterator because counting uses it up.
    const auto before = std::distance(std::filesystem::directory_iterator(dir.path() / "disk"), {});
    // The box is dumped while it is still up; Space then closes it, and the second dump shows the
    // editor behind it.
    const auto result = test::runTape(dir,
                                      loadTape("KEEP.SRL") + "wait 3000\n" + loadTape(c.fileName) +
                                          "wait 3000\nscreen box.txt\n"
                                          "key Space\nscreen e.txt\n",
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("box.txt").find(c.reason), std::string::npos) << dir.read("box.txt");
    EXPECT_NE(dir.read("box.txt").find("Press any key to return to the editor."), std::string::npos);
    const std::string editor = dir.read("e.txt");
    EXPECT_NE(editor.find("Kept"), std::string::npos) << editor;
    // The refused file's name must not replace the one on the status line.
    EXPECT_NE(editor.find("Filename: KEEP.SRL"), std::string::npos) << editor;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "disk"), {}), before);
}

// Several cases share the DOC extension yet expect different reasons, so the reason has to follow
// from the content.
INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    testing::Values(RefusalCase{"a_pdf_without_text", "SCAN.PDF",
                                [] {
                                    // A well-formed PDF with nothing to extract, which must be
                                    // told apart from a damaged one.
                                    return test::pdfBytes({{}, {}});
                                },
                                "This PDF has no text."},
                    RefusalCase{"a_damaged_pdf", "BAD.PDF", [] { return std::string("%PDF-1.4\n1 0 obj <<"); },
                                "This PDF is damaged and cannot be read."},
                    RefusalCase{"a_damaged_docx", "BAD.DOC",
                                [] {
                                    // A docx is a zip archive with its directory at the end, so
                                    // half the bytes still begin like one but can no longer be
                                    // unpacked.
                                    std::string bytes = test::docxBytes("<w:p><w:r><w:t>x</w:t></w:r></w:p>");
                                    return bytes.substr(0, bytes.size() / 2);
                                },
                                "This document is damaged and cannot be read."},
                    RefusalCase{"an_empty_docx", "EMPTY.DOC", [] { return test::docxBytes(""); },
                                "This document has no text."},
                    RefusalCase{"a_zip_bomb", "BOMB.DOC",
                                [] {
                                    // 64u << 20 is 67,108,864 bytes; one more is the smallest part
                                    // that exceeds the limit.
                                    return test::zipBytes({{"[Content_Types].xml", "<Types/>"},
                                                           {"word/document.xml", std::string((64u << 20) + 1, ' ')}});
                                },
                                "This document unpacks to more than 64 MB."},
                    RefusalCase{"word_97", "OLD.DOC",
                                [] { return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(512, '\0'); },
                                "Word 97-2003 documents cannot be imported:"}),
    [](const auto& info) { return std::string(info.param.name); });

// A PDF of 200 MB is refused at once, without reading it whole.
TEST(Refused, ALargePdfAtOnce) {
    test::TempDir dir;
    dir.write("disk/KEEP.SRL", scriptLine("Kept"));
    dir.write("disk/HUGE.PDF", "%PDF-1.4\n");
    // The file must exist before it can be resized, and the start written above stays in place.
    // 200u << 20 is 209,715,200 bytes, well over the 64 MB limit.
    std::filesystem::resize_file(dir.path() / "disk" / "HUGE.PDF", 200u << 20);  // sparse: no time to write
    const auto result = test::runTape(dir,
                                      loadTape("KEEP.SRL") + "wait 3000\n" + loadTape("HUGE.PDF") +
                                          "wait 3000\nscreen box.txt\nkey Space\nscreen e.txt\n",
                                      driveC(dir));
    ASSERT_EQ(result.status, 0) << result.messages();
    // This wording is about the file's own size, unlike the message for a document that unpacks to
    // too much. The box must be up when the wait ends.
    EXPECT_NE(dir.read("box.txt").find("This document is larger than 64 MB."), std::string::npos)
        << dir.read("box.txt");
    EXPECT_NE(dir.read("e.txt").find("Kept"), std::string::npos);
}

}  // namespace
