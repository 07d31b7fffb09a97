/*
 * Checks the path from a BIOS keyboard word to a services::Key, and the helpers that fold, compare
 * and classify such keys. Words are pushed into a test machine's keyboard and read back with
 * readKey; the other tests build their keys directly and need no machine. Throughout, a character
 * and an extended key with the same number must stay distinct.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "services/input.h"
#include "support/virtual_frontend.h"

namespace {

using services::Key;

struct WordCase {
    const char* name;
    std::uint16_t word;  // as the keyboard buffer holds it: scan code high, character low
    Key key;
};

class ReadKey : public testing::TestWithParam<WordCase> {};

TEST_P(ReadKey, DecodesTheBiosKeyWord) {
    test::TestMachine t;
    ASSERT_TRUE(t.machine.pushKey(GetParam().word));
    EXPECT_EQ(services::readKey(t.machine), GetParam().key);
    // The second read shows that the first took its word out of the buffer.
    EXPECT_TRUE(services::readKey(t.machine).none()) << "nothing waits after it";
}

// In 0x1E61 the low byte 0x61 is 'a' and the scan code is dropped; in 0x3B00 the low byte is 0, so
// the high byte 0x3B gives scan code 59. In 0x47E0 the low byte E0h comes with a scan code, so
// 0x47 gives 71.
INSTANTIATE_TEST_SUITE_P(Words, ReadKey,
                         testing::Values(WordCase{"letter", 0x1E61, Key::of('a')},
                                         WordCase{"escape", 0x011B, Key::of(27)},
                                         WordCase{"enter", 0x1C0D, Key::of(13)},
                                         WordCase{"code_above_127", 0x0082, Key{0x82, 0, false}},
                                         WordCase{"function_key", 0x3B00, Key::ofScan(59)},
                                         // The grey keys of an enhanced keyboard read as their keypad twins.
                                         WordCase{"grey_home", 0x47E0, Key::ofScan(71)},
                                         // E0h with no scan code is an ordinary character.
                                         WordCase{"e0_alone", 0x00E0, Key{0xE0, 0, false}},
                                         // A word of 0 is an extended key with scan code 0, not "no key".
                                         WordCase{"nul_nul", 0x0000, Key::ofScan(0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadKey, GivesNoKeyWhenNoneWaits) {
    test::TestMachine t;
    const Key key = services::readKey(t.machine);
    EXPECT_TRUE(key.none());
    EXPECT_FALSE(key.extended);
    // A waiting word of 0 reads as ofScan(0), so "no key" must differ from it or that word would
    // be taken for silence.
    EXPECT_NE(key, Key::ofScan(0));
}

TEST(UpperCaseKey, FoldsLettersAndTheScanCodesThatLookLikeThem) {
    struct Row {
        Key in;
        Key out;
    };
    // Scan code 115 has the number of 's', so it folds to 83, that of 'S'; 71 is already in the
    // upper-case range and stays. '{' is the character just after 'z' and marks the end of the
    // folded range.
    for (const Row row :
         {Row{Key::of('s'), Key::of('S')}, Row{Key::of('S'), Key::of('S')}, Row{Key::of('1'), Key::of('1')},
          Row{Key::of('<'), Key::of('<')}, Row{Key::of('{'), Key::of('{')}, Row{Key::ofScan(71), Key::ofScan(71)},
          Row{Key::ofScan(115), Key::ofScan(83)}, Row{Key{}, Key{}}}) {
        EXPECT_EQ(services::upperCaseKey(row.in), row.out) << int(row.in.code) << "/" << int(row.in.scan);
    }
    EXPECT_EQ(services::upperCaseKey(std::string_view("ab\x82z{")), "AB\x82Z{");
}

TEST(Key, ComparesItsForm) {
    EXPECT_TRUE(Key::of('B').is('B'));
    EXPECT_FALSE(Key::of('B').isScan('B'));
    EXPECT_TRUE(Key::ofScan(59).isScan(59));
    EXPECT_FALSE(Key::ofScan(59).is(0));
    EXPECT_TRUE(services::isClickerKey(Key::ofScan(services::scan::pgDn)));
    EXPECT_TRUE(services::isClickerKey(Key::of('b')));
    EXPECT_FALSE(services::isClickerKey(Key::of('c')));
    EXPECT_FALSE(services::isClickerKey(Key{}));
}

TEST(CharCodeAt, ReadsATextByOneBasedPosition) {
    EXPECT_EQ(services::charCodeAt("", 1), -1);
    EXPECT_EQ(services::charCodeAt("A", 1), 65);
    EXPECT_EQ(services::charCodeAt("A", 2), -1);
    // The byte must be widened as unsigned: as a signed char 0xFF would become -1, the answer for
    // a position outside the text.
    EXPECT_EQ(services::charCodeAt("\xFF", 1), 255);
}

}  // namespace
