// The body of POST /api/keys: key names as the tape has them, or text, and
// whether they go ahead of the keys that wait.
#include <gtest/gtest.h>

#include <variant>

#include "host/remote/key_request.h"

namespace {

using host::remote::KeyRequestError;
using host::remote::parseKeyRequest;

// Puts request bodies through parseKeyRequest and checks which side of its result comes back. Each
// Row either lists the key words that an accepted body gives, or names a part of the message that
// refuses it, and the one parameterized test picks its checks by whether a fault is set. A word
// holds the key's scan code in its high byte and its character in the low one: "a" is 0x1E61,
// Alt+c is 0x2E00 with no character. A test of its own bounds the length of a message about an
// overlong name.
struct Row {
    const char* name;
    std::string body;
    // Refused rows give {} here, and it is not read for them.
    std::vector<std::uint16_t> words;  // when accepted
    const char* fault = nullptr;       // a part of the message when refused
    bool now = false;
};

class RemoteKeyRequest : public testing::TestWithParam<Row> {};

TEST_P(RemoteKeyRequest, GivesTheKeyWordsOrNamesTheFault) {
    const Row& row = GetParam();
    const auto result = parseKeyRequest(row.body);
    // A fault that is set means the body must be refused; nullptr means it must be accepted.
    if (row.fault) {
        const auto* error = std::get_if<KeyRequestError>(&result);
        // ASSERT and not EXPECT, as the next line follows the pointer.
        ASSERT_TRUE(error) << row.body;
        EXPECT_NE(error->message.find(row.fault), std::string::npos) << error->message;
    } else {
        const auto* request = std::get_if<host::remote::KeyRequest>(&result);
        // The message is fetched only when the assertion fails, that is when the result holds no
        // KeyRequest.
        ASSERT_TRUE(request) << std::get<KeyRequestError>(result).message;
        EXPECT_EQ(request->words, row.words);
        EXPECT_EQ(request->now, row.now);
    }
}

// Positions in text count from 1 and keys from 0: in "a€" the euro sign is at position 2, while
// the 7 in ["F2", 7] is keys[1]. A CR LF pair gives one Enter, so the three line ends of the mixed
// row give three words 0x1C0D.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoteKeyRequest,
    testing::Values(
        Row{"NamedKeys", R"({"keys": ["F2", "Space", "Esc"]})", {0x3C00, 0x3920, 0x011B}},
        Row{"CharactersAndAlt",
            R"({"keys": ["+", "-", "a", "Alt+c", "Ctrl+Home"]})",
            {0x0D2B, 0x0C2D, 0x1E61, 0x2E00, 0x7700}},
        Row{"NoKeys", R"({"keys": []})", {}}, Row{"Text", R"({"text": "Hi!"})", {0x2348, 0x1769, 0x0221}},
        Row{"TextLineEndsAreEnter",
            "{\"text\": \"a\\nb\\r\\nc\\rd\"}",
            {0x1E61, 0x1C0D, 0x3062, 0x1C0D, 0x2E63, 0x1C0D, 0x2064}},
        Row{"TextInCodePage437", R"({"text": "é"})", {0x0082}},
        Row{"KeysNow", R"({"keys": ["Esc"], "now": true})", {0x011B}, nullptr, true},
        Row{"TextNotNow", R"({"now": false, "text": "a"})", {0x1E61}},
        Row{"NowNotABoolean", R"({"keys": ["Esc"], "now": 1})", {}, "\"now\" must be true or false"},
        Row{"NowAlone", R"({"now": true})", {}, "either"},
        Row{"NowTwice", R"({"keys": [], "now": true, "now": false})", {}, "names the field 'now' twice"},
        Row{"UnknownKey", R"({"keys": ["F13"]})", {}, "unknown key name 'F13'"},
        Row{"KeyNotAString", R"({"keys": ["F2", 7]})", {}, "keys[1] is not a string"},
        Row{"KeysNotAnArray", R"({"keys": "F2"})", {}, "must be an array"},
        Row{"TextNotAString", R"({"text": 3})", {}, "must be a string"},
        Row{"TextOutsideCodePage437", R"({"text": "a€"})", {}, "outside code page 437 at position 2"},
        Row{"BothFields", R"({"keys": [], "text": ""})", {}, "either"}, Row{"NoField", R"({})", {}, "either"},
        Row{"UnknownField", R"({"keys": [], "speed": 5})", {}, "unknown field 'speed'"},
        Row{"FieldTwice", R"({"keys": ["F2"], "keys": ["Esc"]})", {}, "names the field 'keys' twice"},
        Row{"FieldTwiceAsTextAndEscapedText", R"({"text": "a", "t\u0065xt": "b"})", {}, "names the field 'text' twice"},
        Row{"NotAnObject", R"(["F2"])", {}, "JSON object"}, Row{"NotJson", R"({"keys": [)", {}, "not JSON"},
        Row{"Empty", "", {}, "not JSON"},
        Row{"LongNameIsCutShort", "{\"keys\": [\"" + std::string(500, 'x') + "\"]}", {}, "...'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteKeyRequestMessage, NeverRepeatsALongNameWhole) {
    const auto result = parseKeyRequest("{\"keys\": [\"" + std::string(500, 'x') + "\"]}");
    const auto& error = std::get<KeyRequestError>(result);
    // The name alone has 500 characters, so a message under 100 cannot hold it whole.
    EXPECT_LT(error.message.size(), 100u);
}

}  // namespace
