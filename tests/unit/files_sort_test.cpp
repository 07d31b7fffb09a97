/*
 * Checks an in-place sort of strings that counts its elements from 1 and takes a flag for case.
 * The inputs get a marker in slot 0 first, and whole arrays are compared afterwards, so a write
 * outside the sorted range fails the test as well as a wrong order. Small tables fix the byte
 * order and the order of ties, and large inputs are compared with the standard library's sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "files/sort_strings.h"

namespace {

// Takes its argument by value, so the caller's list stays unshifted and its size is still the
// count to pass to the sort.
std::vector<std::string> oneBased(std::vector<std::string> items) {
    items.insert(items.begin(), "<slot 0>");
    return items;
}

struct SortCase {
    const char* name;
    std::vector<std::string> input;
    bool caseSensitive;
    std::vector<std::string> sorted;
};

class Sortst : public testing::TestWithParam<SortCase> {};

TEST_P(Sortst, SortsElementsOneToCount) {
    const SortCase& c = GetParam();
    auto a = oneBased(c.input);
    // The count leaves out slot 0: for three texts the array has four elements and the count is 3.
    files::SORTST(a, static_cast<int>(c.input.size()), c.caseSensitive);
    EXPECT_EQ(a, oneBased(c.sorted));
}

// Order goes by byte value: after "A", a space (32) comes before a dot (46) and a dot before "0"
// (48). Byte 0x82 is 130 and follows "z" (122); compared as signed char it would be negative and
// come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sortst,
    testing::Values(SortCase{"empty", {}, true, {}}, SortCase{"single", {"B"}, true, {"B"}},
                    SortCase{
                        "two_directories", {"B           ", "A           "}, true, {"A           ", "B           "}},
                    SortCase{"prefix_first", {"ABC", "AB", "A"}, true, {"A", "AB", "ABC"}},
                    SortCase{"trailing_spaces_count",
                             {"A.SRL       ", "A           ", "A0"},
                             true,
                             {"A           ", "A.SRL       ", "A0"}},
                    SortCase{"dot_entries_before_names",
                             {"SUB         ", "..          ", ".           "},
                             true,
                             {".           ", "..          ", "SUB         "}},
                    SortCase{"bytes_above_127_unsigned", {"\x82", "z", "A"}, true, {"A", "z", "\x82"}},
                    SortCase{"case_sensitive_capitals_first", {"b", "B", "a", "A"}, true, {"A", "B", "a", "b"}},
                    SortCase{"duplicates", {"C", "A", "C", "B", "A"}, true, {"A", "A", "B", "C", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sortst, CaseInsensitiveOrdersByCapitals) {
    auto a = oneBased({"b", "C", "a"});
    files::SORTST(a, 3, false);
    EXPECT_EQ(a, oneBased({"a", "b", "C"}));
}

// Without case, texts that fold to the same capitals land where the
// quicksort's exchanges leave them: not stable, and not a library sort's.
TEST(Sortst, CaseInsensitiveTiesFallWhereTheQuicksortLeavesThem) {
    struct Row {
        std::vector<std::string> input;
        std::vector<std::string> sorted;
    };
    // These orders are fixed results, so another pivot or exchange rule fails here even if it
    // sorts correctly. In the third row all five texts tie, yet the two capitals move from places
    // 2 and 4 to places 1 and 5.
    const Row rows[] = {
        {{"b", "B", "a", "A"}, {"a", "A", "b", "B"}},
        {{"ab", "AB", "Ab", "aB", "b", "B", "a"}, {"a", "aB", "Ab", "ab", "AB", "B", "b"}},
        {{"x", "X", "x", "X", "x"}, {"X", "x", "x", "x", "X"}},
        {{"note.txt", "NOTE.TXT", "Note.txt", "a", "B"}, {"a", "B", "Note.txt", "note.txt", "NOTE.TXT"}},
    };
    for (const Row& row : rows) {
        auto a = oneBased(row.input);
        files::SORTST(a, static_cast<int>(row.input.size()), false);
        EXPECT_EQ(a, oneBased(row.sorted)) << row.input.front();
    }
}

// The fourth text "0" is less than "A", so it would move to the front if the sort went past its
// count of 3.
TEST(Sortst, LeavesSlotZeroAndElementsPastCount) {
    auto a = oneBased({"C", "B", "A", "0"});
    files::SORTST(a, 3, true);
    EXPECT_EQ(a, oneBased({"A", "B", "C", "0"}));
}

// Orders the quicksort finds hard (sorted, reversed, all equal, organ pipe)
// and random ones up to the largest count, against std::sort.
TEST(Sortst, MatchesAReferenceSortOnLargeArrays) {
    std::mt19937 random(20240501);
    const auto check = [](std::vector<std::string> items, const char* what) {
        auto a = oneBased(items);
        files::SORTST(a, static_cast<int>(items.size()), true);
        // Texts that compare equal are the same bytes, so any correct sort's
        // order is the quicksort's too.
        std::sort(items.begin(), items.end(), [](const std::string& x, const std::string& y) {
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
            });
        });
        EXPECT_EQ(a, oneBased(items)) << what;
    };
    std::vector<std::string> ascending;
    for (int k = 0; k < 65535; ++k) {
        // "F", seven digits and ".SRL" make 12 characters, and the terminating NUL makes 13. The
        // leading zeros make byte order the same as number order.
        char name[13];
        std::snprintf(name, sizeof name, "F%07d.SRL", k);
        ascending.push_back(name);
    }
    check(ascending, "ascending");
    check({ascending.rbegin(), ascending.rend()}, "descending");
    check(std::vector<std::string>(5000, "SAME"), "all equal");
    std::vector<std::string> pipe(ascending.begin(), ascending.begin() + 3000);
    // Skipping 62535 of the 65535 names from the back leaves numbers 2999 down to 0, so the pipe
    // rises and falls over 6000 items with each name twice.
    pipe.insert(pipe.end(), ascending.rbegin() + 62535, ascending.rend());
    check(pipe, "organ pipe");
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> items(std::uniform_int_distribution<int>(2, 3000)(random));
        for (auto& item : items) {
            // Lengths of 0 to 4 give many empty texts and some prefixes; the bytes may be NUL or
            // above 127.
            item.resize(std::uniform_int_distribution<std::size_t>(0, 4)(random));
            for (char& c : item) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        check(items, "random");
    }
}

}  // namespace
