/*
 * Runs the document readers over small files built in memory and compares the lines they hand out,
 * each with its kind, and the message given when a file is refused. readAs drives a reader through
 * a sink that collects every line, and the Word, OpenDocument, HTML and Markdown suites feed their
 * own sources through it. The fault suites build damaged, encrypted, oversized or unsuitable
 * archives. The last tests check that a sink can stop a reader early and that the kind of a file
 * is told by its content, with the name used for Markdown.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "documents/document_readers.h"
#include "documents/readers/readers.h"
#include "support/document_builder.h"

namespace {

using documents::DocumentKind;
using documents::LineKind;

struct Line {
    std::string text;
    LineKind kind;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) { *out << '"' << line.text << "\"/" << static_cast<int>(line.kind); }

struct Read {
    // Lines handed out before a fault stay in the list, so an empty fault is what shows that the
    // whole file was read.
    std::vector<Line> lines;
    std::string fault;  // empty when read
};

// This is a view into the string, not a copy: the string has to outlive the use of the span.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The sink copies the text into a string of its own, because a view may not hold beyond the call,
// and returns true to ask for the next line. A fault's message is the exact text that the fault
// cases compare.
Read readAs(DocumentKind kind, const std::string& file) {
    Read read;
    const auto fault = documents::readDocument(documents::linkedDocumentReaders, kind, bytesOf(file),
                                               [&](std::string_view text, LineKind lineKind) {
                                                   read.lines.push_back({std::string(text), lineKind});
                                                   return true;
                                               });
    if (fault) read.fault = fault->message;
    return read;
}

const LineKind P = LineKind::Paragraph;
const LineKind Item = LineKind::ListItem;
const LineKind Row = LineKind::TableRow;
const LineKind Pre = LineKind::Preformatted;

struct ReaderCase {
    const char* name;
    std::string source;  // the body's XML, the office:text's, the page or the Markdown
    std::vector<Line> lines;
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

// Paragraphs with nothing in them are lines of no text: the import leaves them out.
std::vector<Line> withText(std::vector<Line> lines) {
    // A line counts as empty when it holds nothing but spaces and line breaks. The Word and
    // OpenDocument suites filter their results this way; the HTML and Markdown suites compare the
    // lines unfiltered, so a blank line there is a failure.
    std::erase_if(lines, [](const Line& line) { return line.text.find_first_not_of(" \n") == std::string::npos; });
    return lines;
}

class Docx : public testing::TestWithParam<ReaderCase> {};

TEST_P(Docx, ReadsTheseLines) {
    const Read read = readAs(DocumentKind::Zip, test::docxBytes(GetParam().source));
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(withText(read.lines), GetParam().lines);
}

std::string wRun(const std::string& inner) { return "<w:r>" + inner + "</w:r>"; }
// The xml:space attribute marks the white space as meant, which a run holding just one space
// depends on. The text goes into the XML as it is, so a case with & or < would have to escape it
// first.
std::string wText(const std::string& text) { return "<w:t xml:space=\"preserve\">" + text + "</w:t>"; }
std::string wPara(const std::string& inner) { return "<w:p>" + inner + "</w:p>"; }
// The text sits in a paragraph, since a Word table cell holds its text in paragraphs and not
// directly.
std::string wCell(const std::string& text) { return "<w:tc><w:tcPr/>" + wPara(wRun(wText(text))) + "</w:tc>"; }

// A tab reads as one space and w:br as a line break. A numId of 0 switches numbering off, so that
// paragraph is plain although it has a numPr. Two paragraphs in one cell join with a space, and
// cells with " | ". The text box is written twice, as Choice and as Fallback for older programs,
// yet must be read once, after the paragraph that holds it and without splitting "before after".
INSTANTIATE_TEST_SUITE_P(
    Bodies, Docx,
    testing::Values(
        ReaderCase{"runs_tabs_and_breaks",
                   wPara(wRun(wText("One") + "<w:tab/>" + wText("two") + "<w:br/>" + wText("three"))),
                   {{"One two\nthree", P}}},
        ReaderCase{"a_run_of_one_space", wPara(wRun(wText("a")) + wRun(wText(" ")) + wRun(wText("b"))), {{"a b", P}}},
        ReaderCase{"paragraph_properties_are_no_text",
                   wPara("<w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"709\"/></w:tabs><w:rPr/></w:pPr>" +
                         wRun(wText("x"))),
                   {{"x", P}}},
        ReaderCase{"inserted_kept_deleted_left_out",
                   wPara("<w:ins>" + wRun(wText("new")) +
                         "</w:ins><w:del><w:r><w:delText>old</w:delText></w:r></w:del>"),
                   {{"new", P}}},
        ReaderCase{"a_field_reads_as_its_result",
                   wPara(wRun("<w:fldChar w:fldCharType=\"begin\"/>") + wRun("<w:instrText> PAGE </w:instrText>") +
                         wRun("<w:fldChar w:fldCharType=\"separate\"/>") + wRun(wText("7")) +
                         wRun("<w:fldChar w:fldCharType=\"end\"/>")),
                   {{"7", P}}},
        ReaderCase{"numbered_paragraphs_are_list_items",
                   wPara("<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/></w:numPr></w:pPr>" +
                         wRun(wText("one"))) +
                       wPara("<w:pPr><w:numPr><w:numId w:val=\"0\"/></w:numPr></w:pPr>" + wRun(wText("plain"))),
                   {{"one", Item}, {"plain", P}}},
        ReaderCase{"tables_row_by_row",
                   "<w:tbl><w:tblPr/><w:tblGrid/><w:tr>" + wCell("Name") + wCell("Value") + "</w:tr><w:tr>" +
                       wCell("alpha") + "<w:tc>" + wPara(wRun(wText("one"))) + wPara(wRun(wText("more"))) +
                       "</w:tc></w:tr></w:tbl>",
                   {{"Name | Value", Row}, {"alpha | one more", Row}}},
        ReaderCase{"a_text_box_once_after_its_paragraph",
                   wPara(wRun(wText("before")) +
                         wRun("<mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wps:txbx><w:txbxContent>" +
                              wPara(wRun(wText("boxed"))) +
                              "</w:txbxContent></wps:txbx></w:drawing></mc:Choice><mc:Fallback><w:pict><v:textbox>"
                              "<w:txbxContent>" +
                              wPara(wRun(wText("boxed"))) +
                              "</w:txbxContent></v:textbox></w:pict></mc:Fallback></mc:AlternateContent>") +
                         wRun(wText(" after"))),
                   {{"before after", P}, {"boxed", P}}},
        ReaderCase{"content_controls_are_walked_into",
                   "<w:sdt><w:sdtPr/><w:sdtContent>" + wPara(wRun(wText("inside"))) + "</w:sdtContent></w:sdt>",
                   {{"inside", P}}},
        ReaderCase{"nesting_past_any_document_is_left_out",
                   [] {
                       std::string deep;
                       // Each round opens two elements, so the last paragraph lies 40000 levels
                       // deep. The reader must come through without running out of stack and
                       // without a fault: the paragraph before the nesting is kept and the one
                       // inside is dropped.
                       for (int k = 0; k < 20000; ++k) deep += "<w:sdt><w:sdtContent>";
                       deep += wPara(wRun(wText("lost")));
                       for (int k = 0; k < 20000; ++k) deep += "</w:sdtContent></w:sdt>";
                       return wPara(wRun(wText("kept"))) + deep;
                   }(),
                   {{"kept", P}}}),
    [](const auto& info) { return std::string(info.param.name); });

class Odt : public testing::TestWithParam<ReaderCase> {};

TEST_P(Odt, ReadsTheseLines) {
    const Read read = readAs(DocumentKind::Zip, test::odtBytes(GetParam().source));
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(withText(read.lines), GetParam().lines);
}

// Line breaks and runs of spaces in the source shrink to one space and vanish at the start, but
// text:s with a count of 3 gives three real ones, so "two" and "three" stand three apart. A
// covered table cell adds no empty column: the row reads "alpha | one". A frame's text follows its
// paragraph as a line of its own, and a nested list's items come after the item that holds them.
INSTANTIATE_TEST_SUITE_P(
    Texts, Odt,
    testing::Values(
        ReaderCase{"white_space_collapses_but_not_its_elements",
                   "<text:p>  One \n  two<text:s text:c=\"3\"/>three<text:tab/>four<text:line-break/>five</text:p>",
                   {{"One two   three four\nfive", P}}},
        ReaderCase{"headings_spans_and_links",
                   "<text:h>Title</text:h><text:p>a <text:span>b</text:span> <text:a>c</text:a></text:p>",
                   {{"Title", P}, {"a b c", P}}},
        ReaderCase{
            "notes_and_annotations_left_out",
            "<text:p>said<text:note><text:note-citation>1</text:note-citation><text:note-body><text:p>note</text:p>"
            "</text:note-body></text:note> it<office:annotation><text:p>mine</text:p></office:annotation></text:p>",
            {{"said it", P}}},
        ReaderCase{"deleted_changes_left_out",
                   "<text:tracked-changes><text:changed-region><text:deletion><text:p>gone</text:p></text:deletion>"
                   "</text:changed-region></text:tracked-changes><text:p>here</text:p>",
                   {{"here", P}}},
        ReaderCase{"lists_at_any_depth",
                   "<text:list><text:list-item><text:p>one</text:p><text:list><text:list-item><text:p>inner</text:p>"
                   "</text:list-item></text:list></text:list-item></text:list><text:p>after</text:p>",
                   {{"one", Item}, {"inner", Item}, {"after", P}}},
        ReaderCase{"tables_row_by_row",
                   "<table:table><table:table-header-rows><table:table-row><table:table-cell><text:p>Name</text:p>"
                   "</table:table-cell><table:table-cell><text:p>Value</text:p></table:table-cell></table:table-row>"
                   "</table:table-header-rows><table:table-row><table:table-cell><text:p>alpha</text:p>"
                   "</table:table-cell><table:covered-table-cell/><table:table-cell><text:p>one</text:p>"
                   "</table:table-cell></table:table-row></table:table>",
                   {{"Name | Value", Row}, {"alpha | one", Row}}},
        ReaderCase{"a_frame_after_its_paragraph",
                   "<text:p>before "
                   "<draw:frame><draw:text-box><text:p>framed</text:p></draw:text-box></draw:frame>after</text:p>",
                   {{"before after", P}, {"framed", P}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    // Lambdas without captures convert to this pointer. A finished string would keep an archive
    // for each case in memory as long as the parameters live, and one case starts from more than
    // 64 MB of spaces.
    std::string (*file)();  // made when the case runs: some are large
    std::string fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ZipFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ZipFaults, AreSaidInAWord) { EXPECT_EQ(readAs(DocumentKind::Zip, GetParam().file()).fault, GetParam().fault); }

// A ZIP keeps its directory of entries at the end, so half of the file has lost it and the archive
// cannot be opened.
std::string truncated(std::string bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// An archive whose document part's packed bytes are changed: it no longer
// unpacks, or not to what its checksum says.
std::string damagedEntry() {
    std::string bytes =
        test::zipBytes({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", std::string(5000, 'x')}});
    const std::size_t name = bytes.find("word/document.xml");
    // The name is 17 characters long, so name + 17 is the first byte after it in the entry's own
    // header, where the packed data begins if no extra field follows. The third byte from there is
    // changed. XOR with 0x55 alters at least one bit whatever the byte was, so the damage does not
    // depend on how the packer chose to write it.
    bytes[name + 17 + 2] = static_cast<char>(bytes[name + 17 + 2] ^ 0x55);
    return bytes;
}

// The content.xml in this archive is plain text and readable. The encryption-data element in the
// manifest is the one sign of a password, so the case shows that the manifest is looked at.
const std::string manifestEncryptingContent =
    "<?xml version=\"1.0\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
    "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\"/></manifest:file-entry></manifest:manifest>";

// Damage of several kinds shares one message, while a password, too much data and a wrong type of
// document each have their own. The cases therefore also fix which check answers for which
// archive.
INSTANTIATE_TEST_SUITE_P(
    Archives, ZipFaults,
    testing::Values(
        FaultCase{"cut_short", [] { return truncated(test::docxBytes(wPara(wRun(wText("x"))))); },
                  "This document is damaged and cannot be read."},
        FaultCase{"not_an_archive_at_all", [] { return std::string("PK\x03\x04 and then nothing of a ZIP"); },
                  "This document is damaged and cannot be read."},
        FaultCase{"a_damaged_entry", damagedEntry, "This document is damaged and cannot be read."},
        FaultCase{"an_encrypted_entry",
                  [] {
                      return test::zipBytes(
                          {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document/>", true}});
                  },
                  "This document is protected by a password."},
        FaultCase{"encrypted_opendocument",
                  [] { return test::odtBytes("<text:p>x</text:p>", manifestEncryptingContent); },
                  "This document is protected by a password."},
        FaultCase{"a_zip_bomb",
                  [] {
                      // One byte more than 64 MB, the smallest size that must be refused. Spaces
                      // pack very well, so the archive itself stays small and its own size gives
                      // no hint.
                      return test::zipBytes({{"[Content_Types].xml", "<Types/>"},
                                             {"word/document.xml", std::string((64u << 20) + 1, ' ')}});
                  },
                  "This document unpacks to more than 64 MB."},
        FaultCase{"xml_that_is_not_well_formed",
                  [] {
                      // The body and document elements are never closed. The archive itself is
                      // sound, so this fault comes from the XML.
                      return test::zipBytes(
                          {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<w:document><w:body>"}});
                  },
                  "This document is damaged and cannot be read."},
        FaultCase{"no_main_part",
                  [] {
                      // The content types part alone is enough to count as a Word document, whose
                      // text part is then missing. An archive without it, like the one with the
                      // photo below, gets the message about ZIP archives in general.
                      return test::zipBytes({{"[Content_Types].xml", "<Types/>"}});
                  },
                  "This Word document has no text part."},
        FaultCase{"a_spreadsheet",
                  [] {
                      // The relationship points to the main part, and its place under xl/ tells
                      // that this is a workbook. Its content is not needed for the refusal.
                      return test::zipBytes(
                          {{"[Content_Types].xml", "<Types/>"},
                           {"_rels/.rels",
                            "<Relationships><Relationship Type=\"http://schemas.openxmlformats.org/officeDocument/"
                            "2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
                           {"xl/workbook.xml", "<workbook/>"}});
                  },
                  "Spreadsheets and slides cannot be imported."},
        FaultCase{"an_opendocument_spreadsheet",
                  [] {
                      // Here the mimetype entry gives the type; content.xml is a bare element
                      // without any spreadsheet in it.
                      return test::zipBytes(
                          {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", "<x/>"}});
                  },
                  "Spreadsheets and slides cannot be imported."},
        FaultCase{"any_other_archive",
                  [] {
                      return test::zipBytes({{"photo.jpg", "JFIF"}});
                  },
                  "This ZIP archive holds no text document."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZipFaults, PartsThatTogetherUnpackPastTheLimitAreRefused) {
    // Entries that each unpack to less than the limit, together more.
    const std::string part(40u << 20, ' ');
    const std::string archive = test::zipBytes({{"[Content_Types].xml", "<Types/>"},
                                                {"_rels/.rels", part},  // read first, to find the main part
                                                {"word/document.xml", part}});
    EXPECT_EQ(readAs(DocumentKind::Zip, archive).fault, "This document unpacks to more than 64 MB.");
}

TEST(OldOffice, IsRefusedWithWhatToDo) {
    const std::string signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // The zeros make the file longer than its signature and hold no document. The answer therefore
    // rests on the kind of file, not on its content.
    const Read word = readAs(DocumentKind::OldOffice, signature + std::string(600, '\0'));
    EXPECT_EQ(word.fault, "Word 97-2003 documents cannot be imported:\nsave it as .docx or .odt and load that.");
    // The name EncryptedPackage in two-byte characters, 16 of them, so 32 bytes; the length is
    // given because the text is full of NULs. Office stores a password-protected .docx in such an
    // old-style container, where advice to save it as .docx would be wrong. Apart from the name
    // both files hold just the signature and zeros, so the name makes the difference.
    const std::string encrypted =
        signature + std::string(100, '\0') + std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    EXPECT_EQ(readAs(DocumentKind::OldOffice, encrypted).fault, "This document is protected by a password.");
}

class Html : public testing::TestWithParam<ReaderCase> {};

TEST_P(Html, ReadsTheseLines) {
    const Read read = readAs(DocumentKind::Html, GetParam().source);
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.lines, GetParam().lines);
}

// The title, styles and scripts in the head are not text. A paragraph inside a list item stays one
// item, and a second <p> ends the first even when that was left open. Without a declared charset
// the bytes count as Windows-1252, where 93 and 94 are curly quotes; with windows-1251 declared,
// the six bytes become Cyrillic letters, two UTF-8 bytes each.
INSTANTIATE_TEST_SUITE_P(
    Pages, Html,
    testing::Values(
        ReaderCase{"blocks_and_white_space",
                   "<!DOCTYPE html><html><head><title>T</title><style>p{}</style><script>x()</script></head><body>"
                   "<h1>Title</h1><p>One\n   <b>two</b>  three</p><div>Four<br>five</div></body></html>",
                   {{"Title", P}, {"One two three", P}, {"Four\nfive", P}}},
        ReaderCase{"lists_and_their_paragraphs",
                   "<ul><li>one</li><li><p>two</p></li></ul><p>after</p>",
                   {{"one", Item}, {"two", Item}, {"after", P}}},
        ReaderCase{"tables_row_by_row",
                   "<table><tr><th>Name</th><th>Value</th></tr><tr><td>alpha</td><td><p>one</p> more</td></tr></table>",
                   {{"Name | Value", Row}, {"alpha | one more", Row}}},
        ReaderCase{"preformatted_line_by_line", "<pre>first\n  second</pre>", {{"first", Pre}, {"  second", Pre}}},
        ReaderCase{"entities_and_tag_soup",
                   "<p>Fish &amp; chips &mdash; <i>unclosed<p>next",
                   {{"Fish & chips \xE2\x80\x94 unclosed", P}, {"next", P}}},
        ReaderCase{"windows_1252_without_a_charset",
                   "<p>caf\xE9 \x93ok\x94</p>",
                   {{"caf\xC3\xA9 \xE2\x80\x9Cok\xE2\x80\x9D", P}}},
        ReaderCase{
            "the_declared_charset",
            "<html><head><meta charset=\"windows-1251\"></head><body><p>\xCF\xF0\xE8\xE2\xE5\xF2</p></body></html>",
            {{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", P}}}),
    [](const auto& info) { return std::string(info.param.name); });

class Markdown : public testing::TestWithParam<ReaderCase> {};

TEST_P(Markdown, ReadsTheseLines) {
    const Read read = readAs(DocumentKind::Markdown, GetParam().source);
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.lines, GetParam().lines);
}

// A picture gives no text, so the spaces on both sides of it remain: "then  go on" has two. A line
// end reads as a space, but two spaces before it make a break. Dashes change in running text and
// not in code, so "a--b" stays. The expected text for the dashes is split in two literals because
// the 2 would otherwise be read as part of the escape \x93. The last source is UTF-16 with a byte
// order mark: 2 bytes and 7 characters of 2 make 16.
INSTANTIATE_TEST_SUITE_P(
    Texts, Markdown,
    testing::Values(
        ReaderCase{
            "marks_and_link_targets_left_out",
            "# The *Opening*\n\nSee **this** [link](http://example.com) and `code`,\nthen ![a picture](p.png) go on.\n",
            {{"The Opening", P}, {"See this link and code, then  go on.", P}}},
        ReaderCase{"lists_and_hard_breaks",
                   "- one\n- two  \n  lines\n\n1. first\n",
                   {{"one", Item}, {"two\nlines", Item}, {"first", Item}}},
        ReaderCase{"tables_row_by_row",
                   "| Name | Value |\n|---|---|\n| alpha | one |\n",
                   {{"Name | Value", Row}, {"alpha | one", Row}}},
        ReaderCase{"code_blocks_line_by_line", "```\nfirst\n  second\n```\n", {{"first", Pre}, {"  second", Pre}}},
        ReaderCase{"raw_html_left_out_entities_decoded",
                   "<div>\nraw\n</div>\n\nFish &amp; chips &#233; &#x263A;\n",
                   {{"Fish & chips \xC3\xA9 \xE2\x98\xBA", P}}},
        ReaderCase{"quotes_and_rules", "> quoted\n\n---\n\nafter\n", {{"quoted", P}, {"after", P}}},
        ReaderCase{"typed_dashes",
                   "then --- truly, 1--2 and `a--b`\n",
                   {{"then \xE2\x80\x94 truly, 1\xE2\x80\x93"
                     "2 and a--b",
                     P}}},
        ReaderCase{"any_encoding", std::string("\xFF\xFE#\0 \0T\0i\0t\0l\0e\0", 16), {{"Title", P}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Readers, StopWhenTheSinkSaysSo) {
    const std::string markdown = "one\n\ntwo\n\nthree\n";
    const std::string html = "<p>one</p><p>two</p><p>three</p>";
    const std::string docx =
        test::docxBytes(wPara(wRun(wText("one"))) + wPara(wRun(wText("two"))) + wPara(wRun(wText("three"))));
    const std::string odt = test::odtBytes("<text:p>one</text:p><text:p>two</text:p><text:p>three</text:p>");
    // DocumentKind::Zip comes twice because Word and OpenDocument files share that kind and are
    // told apart inside the archive, so both readers are tried.
    for (const auto& [kind, file] : {std::pair{DocumentKind::Markdown, markdown}, std::pair{DocumentKind::Html, html},
                                     std::pair{DocumentKind::Zip, docx}, std::pair{DocumentKind::Zip, odt}}) {
        int lines = 0;
        // The sink answers true for the first line and false for the second. Each file has three,
        // so a reader that ignored the answer would bring the count to 3, and one that stopped too
        // soon would leave it at 1.
        documents::readDocument(documents::linkedDocumentReaders, kind, bytesOf(file),
                                [&](std::string_view, LineKind) { return ++lines < 2; });
        EXPECT_EQ(lines, 2) << static_cast<int>(kind);
    }
}

struct KindCase {
    const char* name;
    // Just the beginning of a file, which is all that documentKind gets here apart from the name.
    std::string head;
    const char* hostName;
    DocumentKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class Kinds : public testing::TestWithParam<KindCase> {};

TEST_P(Kinds, AreToldByContent) {
    EXPECT_EQ(documents::documentKind(bytesOf(GetParam().head), GetParam().hostName), GetParam().kind);
}

// Content wins over the name: a PDF or ZIP called TALK.TXT is still found, even with 300 bytes of
// junk before the PDF mark. For HTML a byte order mark, white space and letter case do not matter,
// but the tag has to be a real and finished one: "<Good evening>" and "<pre" stay plain text.
// Markdown has no mark of its own, so the same sort of text counts as Markdown only by its
// extension, in either case.
INSTANTIATE_TEST_SUITE_P(
    Heads, Kinds,
    testing::Values(KindCase{"pdf", "%PDF-1.7\n", "TALK.TXT", DocumentKind::Pdf},
                    KindCase{"pdf_after_junk", std::string(300, 'x') + "%PDF-1.4", "X", DocumentKind::Pdf},
                    KindCase{"zip_whatever_its_name", "PK\x03\x04\x14\x00", "TALK.TXT", DocumentKind::Zip},
                    KindCase{"empty_zip", "PK\x05\x06", "A.DOCX", DocumentKind::Zip},
                    KindCase{"ole_compound_file", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "A.DOC", DocumentKind::OldOffice},
                    KindCase{"html_doctype", "\xEF\xBB\xBF  \n<!doctype html>", "PAGE", DocumentKind::Html},
                    KindCase{"html_paragraph", "<p>Hello", "X.TXT", DocumentKind::Html},
                    KindCase{"html_comment", "<!-- a -->", "X", DocumentKind::Html},
                    KindCase{"xhtml", "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">", "X",
                             DocumentKind::Html},
                    KindCase{"markdown_by_name", "# Title\n", "talk.md", DocumentKind::Markdown},
                    KindCase{"markdown_long_name", "Title\n", "My Talk.MARKDOWN", DocumentKind::Markdown},
                    KindCase{"angle_bracket_text", "<Good evening>, everyone", "TALK.TXT", DocumentKind::PlainText},
                    KindCase{"a_tag_without_an_end", "<pre", "TALK.TXT", DocumentKind::PlainText},
                    KindCase{"plain_text", "Good evening", "TALK.TXT", DocumentKind::PlainText}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
