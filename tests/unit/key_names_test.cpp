// The key names of the tape and of the server's API, and the BIOS words
// they give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/common/bios_key_table.h"
#include "host/common/key_names.h"
#include "host/remote/embedded_pages.h"
#include "host/remote/key_request.h"

namespace {

TEST(TapeKeyNames, GiveTheWordsOfThePcBios) {
    struct Row {
        const char* name;
        std::optional<std::uint16_t> word;
    };
    // Names and modifiers match in any case, as "ESC" and "alt+i" show, but a single character
    // keeps its own: "a" gives 0x1E61 and "A" 0x1E41. The space bar goes by its name only, so " "
    // has no word.
    const Row rows[] = {
        {"Space", 0x3920},
        {"Esc", 0x011B},
        {"Enter", 0x1C0D},
        {"Backspace", 0x0E08},
        {"Tab", 0x0F09},
        {"F1", 0x3B00},
        {"F10", 0x4400},
        {"F11", 0x8500},
        {"F12", 0x8600},
        {"Up", 0x4800},
        {"Down", 0x5000},
        {"Left", 0x4B00},
        {"Right", 0x4D00},
        {"Home", 0x4700},
        {"End", 0x4F00},
        {"PgUp", 0x4900},
        {"PgDn", 0x5100},
        {"Ins", 0x5200},
        {"Del", 0x5300},
        {"Ctrl+Home", 0x7700},
        {"Ctrl+End", 0x7500},
        {"Alt+A", 0x1E00},
        {"Alt+z", 0x2C00},
        {"alt+i", 0x1700},
        {"Ctrl+Up", 0x8D00},
        {"Ctrl+Down", 0x9100},
        {"Ctrl+Z", 0x2C1A},
        {"ctrl+y", 0x1519},
        {"Ctrl+X", std::nullopt},
        {"ESC", 0x011B},
        {"pgdn", 0x5100},
        {"a", 0x1E61},
        {"A", 0x1E41},
        {"+", 0x0D2B},
        {"~", 0x297E},
        {"\x82", std::nullopt},
        {" ", std::nullopt},
        {"", std::nullopt},
        {"F13", std::nullopt},
        {"Alt+1", std::nullopt},
        {"Alt+", std::nullopt},
        {"Ctrl+Del", std::nullopt},
        {"Spacebar", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(host::keyWordForName(row.name), row.word) << "'" << row.name << "'";
}

TEST(TapeKeyNames, EveryAltLetterIsTheLettersKeyWithAlt) {
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        const auto key = host::keyForCharacter(letter);
        ASSERT_TRUE(key);
        // The expected word comes from the key table, not from literals, so the names are held to
        // the same table the characters use.
        const auto word = host::biosKeyWord(key->key, {false, false, true});
        EXPECT_EQ(host::keyWordForName(std::string("Alt+") + letter), word) << letter;
        // Taking 32 from a lower-case ASCII letter gives its capital; the result is an int, hence
        // the cast back before it is appended.
        EXPECT_EQ(host::keyWordForName(std::string("Alt+") + static_cast<char>(letter - 32)), word) << letter;
    }
}

// The remote's buttons send key names through the API, which takes the
// tape's names: every name on the page must be one.
TEST(TapeKeyNames, TheRemotesButtonsSendNamesTheApiTakes) {
    std::string_view page;
    for (const auto& file : host::remote::embeddedPages()) {
        if (file.name == "remote.html") page = file.bytes;
    }
    // Without the page the loop below would find no buttons and check nothing.
    ASSERT_FALSE(page.empty());
    constexpr std::string_view attribute = "data-keys=\"";
    int buttons = 0;
    for (std::size_t at = page.find(attribute); at != std::string_view::npos; at = page.find(attribute, at)) {
        // Stepping past the attribute puts the position at the value's first character, and also
        // makes the next search move on instead of finding the same button again.
        at += attribute.size();
        const std::string_view names = page.substr(at, page.find('"', at) - at);
        std::string body = "{\"keys\":[";
        // For "Up Enter", 8 characters long, the first name ends at 2 and the next starts at 3; no
        // space follows, so its end is clamped to 8, and start becomes 9 and ends the loop. The <=
        // lets an empty attribute through as one empty name, so it still reaches the parser.
        for (std::size_t start = 0; start <= names.size();) {
            const std::size_t end = std::min(names.find(' ', start), names.size());
            if (start) body += ',';
            body += "\"" + std::string(names.substr(start, end - start)) + "\"";
            start = end + 1;
        }
        body += "]}";
        const auto request = host::remote::parseKeyRequest(body);
        EXPECT_TRUE(std::holds_alternative<host::remote::KeyRequest>(request)) << body;
        ++buttons;
    }
    // Guards against a pass with nothing tested, should the page stop using this attribute.
    EXPECT_GT(buttons, 0);
}

}  // namespace
