#include <gtest/gtest.h>

#include <random>
#include <string>

#include "settings/settings_file.h"

namespace {

// The fuzz target's property on seeded random texts, for builds without
// libFuzzer: the reader never fails on any text, and what it reads is
// written and read back unchanged.
TEST(SettingsReaderRandom, ReadsAnyTextAndRoundTrips) {
    std::mt19937 random(20240501);
    const std::string separators[] = {" ", ",", "  ", "\r\n", " , ", "\t", "\x1a", ""};
    const std::string pieces[] = {"-", "+", ".", "e", "E", "d", "e+", "e-", "x", "\xff", "\0"};
    auto number = [&] {
        std::string text(1 + random() % 7, '0');
        for (char& c : text) c = static_cast<char>('0' + random() % 10);
        if (random() % 4 == 0) text.insert(0, pieces[random() % 2]);
        if (random() % 4 == 0) text += "." + std::to_string(random() % 1000);
        if (random() % 8 == 0) text += pieces[random() % std::size(pieces)] + std::to_string(random() % 400);
        return text;
    };
    int parsedCount = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int field = 0, fields = 1 + static_cast<int>(random() % 4); field < fields; ++field) {
            text += separators[random() % std::size(separators)] + number();
        }
        text += separators[random() % std::size(separators)];
        // Now and then a stray byte anywhere.
        if (random() % 4 == 0) text[random() % text.size()] = static_cast<char>(random() % 256);
        const auto parsed = settings::parseSettings(text);
        if (!parsed) continue;
        ++parsedCount;
        const auto again = settings::parseSettings(settings::settingsLine(*parsed));
        ASSERT_TRUE(again.has_value()) << text;
        EXPECT_EQ(again->drawSize, parsed->drawSize) << text;
        EXPECT_EQ(again->smoothingFactor, parsed->smoothingFactor) << text;
        EXPECT_EQ(again->defaultDelay, parsed->defaultDelay) << text;
    }
    EXPECT_GT(parsedCount, 100);  // the inputs reach the interesting paths
}

}  // namespace
