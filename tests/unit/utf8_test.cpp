// The one UTF-8 decoder: whole texts (the tape's text, the API's, the
// window's) are UTF-8 or nothing; a stream (an import) drops what is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/utf8.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> decoded;   // empty with whole false: not UTF-8
    bool whole;                      // decodeUtf8 takes it
    std::vector<char32_t> streamed;  // what the streaming decoder keeps
};

TEST(Utf8, TakesWellFormedSequencesAndRefusesTheRest) {
    // Two literals are split because a hex escape takes in every hex digit after it: \x80b would
    // be read as one escape. Among the refused, c0 af spells the slash 2f in two bytes, ed a0 80
    // is U+D800 and f4 90 80 80 is U+110000.
    const Utf8Case cases[] = {
        {"ascii", "Hi", {U'H', U'i'}, true, {U'H', U'i'}},
        {"two_three_and_four_bytes",
         "\xc3\xa9\xe2\x80\x94\xf0\x9f\x98\x80",
         {U'\u00e9', U'\u2014', U'\U0001F600'},
         true,
         {U'\u00e9', U'\u2014', U'\U0001F600'}},
        {"the_last_code_point", "\xf4\x8f\xbf\xbf", {U'\U0010FFFF'}, true, {U'\U0010FFFF'}},
        {"an_overlong_slash", "\xc0\xaf", {}, false, {}},
        {"an_overlong_three_byte_form", "\xe0\x80\xaf", {}, false, {}},
        {"a_surrogate", "\xed\xa0\x80", {}, false, {}},
        {"past_u_10ffff", "\xf4\x90\x80\x80", {}, false, {}},
        {"a_stray_continuation_byte",
         "a\x80"
         "b",
         {},
         false,
         {U'a', U'b'}},
        {"a_sequence_cut_short_by_ascii",
         "\xc3"
         "A",
         {},
         false,
         {U'A'}},
        {"a_sequence_cut_short_at_the_end", "A\xe2\x80", {}, false, {U'A'}},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto whole = machine::decodeUtf8(c.bytes);
        EXPECT_EQ(whole.has_value(), c.whole);
        if (whole) {
            EXPECT_EQ(*whole, c.decoded);
        }
        // A fresh decoder for each case, since a case may end in the middle of a sequence; bytes
        // still waiting then, as after A e2 80, yield nothing.
        std::vector<char32_t> streamed;
        machine::Utf8Decoder decoder;
        for (const char byte : c.bytes) {
            decoder.feed(static_cast<std::uint8_t>(byte), [&](char32_t code) { streamed.push_back(code); });
        }
        EXPECT_EQ(streamed, c.streamed);
    }
}

TEST(Utf8, EveryCodePointComesBackAsItWasWritten) {
    // Takes each code below 0x800, thus all one- and two-byte forms, then every 97th. The steps
    // pass over the last code point, which has its own case in the table above.
    for (char32_t code = 0; code <= 0x10FFFF; code += code < 0x800 ? 1 : 97) {
        // Surrogates have no UTF-8 form, and decodeUtf8 refuses their bytes.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        std::string bytes;
        machine::appendUtf8(bytes, code);
        // The first byte alone must tell the length: c3, which begins U+00E9, says 2.
        EXPECT_EQ(machine::utf8Start(static_cast<std::uint8_t>(bytes[0])).length, bytes.size());
        ASSERT_EQ(machine::decodeUtf8(bytes), std::vector<char32_t>{code}) << std::hex << static_cast<unsigned>(code);
    }
}

}  // namespace
