/*
 * Checks how documents::detectTextEncoding names the encoding of raw bytes and how
 * documents::TextDecoder then turns them into text. The decoder appends UTF-16 to a string, and
 * utf8Of converts that to UTF-8 so results compare with ordinary literals. A table drives
 * detection and decoding together; two further tests compare piecewise with one-shot decoding and
 * check the UTF-8 validity rules.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "documents/text_encoding.h"
#include "support/document_builder.h"

namespace {

// The span borrows the string's storage, so the string must outlive every use of the span.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// All bytes go in with one call flagged as the end of input, so an unfinished sequence is settled
// at once: "caf" plus a lone C3, read as UTF-8, gives "caf".
std::string decodedUtf8(const std::string& bytes, const documents::TextEncoding& encoding) {
    documents::TextDecoder decoder(encoding);
    std::u16string text;
    decoder.decode(bytesOf(bytes), true, text);
    return documents::utf8Of(text);
}

struct EncodingCase {
    const char* name;
    // A std::string rather than a C string, because UTF-16 and UTF-32 input holds zero bytes; rows
    // with a literal zero pass an explicit length for the same reason.
    std::string bytes;
    // Goes to detection only. With false, "caf" plus C3 may be UTF-8 cut short; with true the same
    // bytes are invalid UTF-8, so C3 becomes a windows-1252 character of its own.
    bool whole;
    std::string encoding;  // empty for ASCII
    std::string text;      // what it decodes to, in UTF-8
};

// GoogleTest finds this through the type's namespace, so it has to stay beside EncodingCase.
void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }

class Encodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, AreFoundAndDecoded) {
    const EncodingCase& c = GetParam();
    const documents::TextEncoding encoding = documents::detectTextEncoding(bytesOf(c.bytes), c.whole);
    // Both checks are non-fatal, so a wrongly named encoding still shows the text it led to.
    EXPECT_EQ(encoding.name, c.encoding);
    EXPECT_EQ(decodedUtf8(c.bytes, encoding), c.text);
}

const std::string cafe = "It\xE2\x80\x99s a caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x9Cquoted\xE2\x80\x9D\r\n";
// Has to be encodable in both windows-1251 and KOI8-R. Neither carries a byte order mark, so
// detection must tell them apart by the bytes alone.
const std::string russian =
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80! \xD0\xAD\xD1\x82\xD0\xBE "
    "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBA\xD0\xB0 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82\xD0\xB0 "
    "\xD0\xB4\xD0\xBB\xD1\x8F \xD1\x81\xD1\x83\xD1\x84\xD0\xBB\xD1\x91\xD1\x80\xD0\xB0. \xD0\x9C\xD1\x8B "
    "\xD1\x87\xD0\xB8\xD1\x82\xD0\xB0\xD0\xB5\xD0\xBC \xD1\x81\xD1\x86\xD0\xB5\xD0\xBD\xD0\xB0\xD1\x80\xD0\xB8\xD0\xB9 "
    "\xD0\xBC\xD0\xB5\xD0\xB4\xD0\xBB\xD0\xB5\xD0\xBD\xD0\xBD\xD0\xBE.\r\n";
const std::string japanese =
    "\xE3\x81\x93\xE3\x82\x8C\xE3\x81\xAF\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD"
    "\xE3\x82\xB9\xE3\x83\x88\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82\r\n";

// Byte order marks are put in front by hand and are absent from the expected text, so decoding has
// to drop them. FF FE 00 00 also begins with the UTF-16LE mark FF FE, so the longer mark has to
// win. The surrogate literals are split before "b" because a hex escape would otherwise swallow it
// as another digit. Row names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Files, Encodings,
    testing::Values(
        EncodingCase{"ascii", "HELLO\r\n", true, "", "HELLO\r\n"}, EncodingCase{"utf8", cafe, true, "UTF-8", cafe},
        EncodingCase{"utf8_bom", "\xEF\xBB\xBF" + cafe, true, "UTF-8", cafe},
        EncodingCase{"notepad_unicode", "\xFF\xFE" + test::encodedText(cafe, "UTF-16LE"), true, "UTF-16LE", cafe},
        EncodingCase{"utf16_big_endian", "\xFE\xFF" + test::encodedText(cafe, "UTF-16BE"), true, "UTF-16BE", cafe},
        EncodingCase{"utf32_little_endian", std::string("\xFF\xFE\0\0", 4) + test::encodedText(cafe, "UTF-32LE"), true,
                     "UTF-32LE", cafe},
        EncodingCase{"utf32_big_endian", std::string("\0\0\xFE\xFF", 4) + test::encodedText(cafe, "UTF-32BE"), true,
                     "UTF-32BE", cafe},
        EncodingCase{"windows_1252", test::encodedText(cafe, "windows-1252"), true, "windows-1252", cafe},
        EncodingCase{"latin1_is_read_as_windows_1252", "na\xEFve", true, "windows-1252", "na\xC3\xAFve"},
        EncodingCase{"cyrillic_windows_1251", test::encodedText(russian, "windows-1251"), true, "windows-1251",
                     russian},
        EncodingCase{"cyrillic_koi8", test::encodedText(russian, "KOI8-R"), true, "KOI8-R", russian},
        EncodingCase{"shift_jis", test::encodedText(japanese, "Shift_JIS"), true, "Shift_JIS", japanese},
        // Only the start of a file: a sequence cut off at its end is no fault.
        EncodingCase{"utf8_cut_at_the_end_of_a_part", "caf\xC3", false, "UTF-8", "caf"},
        EncodingCase{"utf8_cut_at_the_end_of_the_file", "caf\xC3", true, "windows-1252", "caf\xC3\x83"},
        // Invalid UTF-16: what is not text is left out, the rest kept.
        EncodingCase{"utf16_of_odd_length", "\xFF\xFE" + test::encodedText("ab", "UTF-16LE") + "c", true, "UTF-16LE",
                     "ab"},
        EncodingCase{"utf16_lone_high_surrogate",
                     std::string("\xFF\xFE"
                                 "a\0\x3D\xD8"
                                 "b\0",
                                 8),
                     true, "UTF-16LE", "ab"},
        EncodingCase{"utf16_lone_low_surrogate",
                     std::string("\xFF\xFE"
                                 "a\0\x00\xDC"
                                 "b\0",
                                 8),
                     true, "UTF-16LE", "ab"},
        EncodingCase{"utf16_pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), true, "UTF-16LE", "\xF0\x9F\x98\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file read in pieces, split anywhere (inside a character, inside the
// BOM), decodes as it does whole.
TEST(Encodings, DecodeAlikeInPiecesOfAnySize) {
    // The trailing "x" makes the length odd, so half a UTF-16 unit is left over at the end in
    // every run.
    const std::string file = "\xFF\xFE" + test::encodedText(cafe + russian + japanese, "UTF-16LE") + "x";
    const documents::TextEncoding encoding = documents::detectTextEncoding(bytesOf(file), true);
    const std::string whole = decodedUtf8(file, encoding);
    // Size 1 splits the mark and each unit. Size 3 cuts at 3, 6 and 9, so the cuts fall by turns
    // inside and between units.
    for (std::size_t piece = 1; piece <= 7; ++piece) {
        // Each size needs a fresh decoder, since one carries unfinished bytes from call to call.
        documents::TextDecoder decoder(encoding);
        std::u16string text;
        for (std::size_t at = 0; at < file.size(); at += piece) {
            const std::size_t end = std::min(file.size(), at + piece);
            // Just the last piece reaches file.size(), so the end flag is raised once, after all
            // earlier bytes have gone in.
            decoder.decode(bytesOf(file).subspan(at, end - at), end == file.size(), text);
        }
        EXPECT_EQ(documents::utf8Of(text), whole) << "pieces of " << piece;
    }
}

TEST(Encodings, WellFormedUtf8FollowsTheStandardsTable) {
    struct Row {
        std::string bytes;
        bool wellFormed;
    };
    const Row rows[] = {
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xC0\xAF", false},  // overlong
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF0\x9F\x98\x80", true},
        {"\x80", false},
        {"\xFF", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(documents::isWellFormedUtf8(bytesOf(row.bytes), false), row.wellFormed) << row.bytes;
}

}  // namespace
