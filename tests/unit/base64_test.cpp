// Base64 as the terminal's pictures, the pairing token and the browser's
// screenshots use it: one encoder and decoder for all of them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "host/common/base64.h"

namespace {

TEST(Base64, MatchesTheStandardsVectorsBothWays) {
    // The plain texts are 0 to 6 bytes long, so a last group of one, two or three bytes comes up
    // twice each: "f" ends in two padding signs, "fo" in one, "foo" in none.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(host::base64(plain), encoded) << plain;
        EXPECT_EQ(host::fromBase64(encoded), std::string(plain)) << encoded;
    }
    // The leading NUL and the bytes above 0x7F must survive, so neither direction may stop at a
    // zero or take a char as negative.
    const std::string bytes{'\0', '\xff', '\x10', '\x80', '\xfb', '\xef'};
    EXPECT_EQ(host::base64(bytes), "AP8QgPvv");
    EXPECT_EQ(host::fromBase64(host::base64(bytes)), bytes);
}

TEST(Base64, TheUrlFormUsesDashAndUnderlineWithoutPadding) {
    // FB EF BE splits into four sixes of value 62, and FF adds 63 and 48: exactly the signs in
    // which the two alphabets differ.
    const std::string bytes{'\xfb', '\xef', '\xbe', '\xff'};
    EXPECT_EQ(host::base64(bytes), "++++/w==");
    EXPECT_EQ(host::base64Url(bytes), "----_w");
    EXPECT_EQ(host::base64Url("f"), "Zg");
}

TEST(Base64, RefusesTextThatIsNotPaddedBase64) {
    // In order: too short a group, no padding, six bits that make no byte, a foreign sign, padding
    // in the middle, padding in front.
    for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg="}) {
        EXPECT_EQ(host::fromBase64(text), std::nullopt) << text;
    }
}

}  // namespace
