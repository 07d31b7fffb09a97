/*
 * Checks how script bytes become lines and how a typed path is split into a file name and a
 * directory part. Each table row goes through one parameterised test that calls the function and
 * compares the whole result, so a new rule needs only a new row. Two more tests drive the reader
 * differently: one feeds the same bytes in two pieces, where state has to survive between calls,
 * and one checks limits on random bytes. The random test has a fixed seed, so a failing round
 * comes back on the next run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "files/script_reader.h"
#include "files/split_name.h"

namespace {

struct ReadCase {
    const char* name;
    std::string bytes;
    std::size_t maxLines;
    std::optional<std::vector<std::string>> lines;  // nullopt: too long for the store
};

// The table tests run under the suite name Cases/ScriptLines, so the plain TEST(ScriptLines, ...)
// below can share the name without a clash of fixture types.
class ScriptLines : public testing::TestWithParam<ReadCase> {};

TEST_P(ScriptLines, ReadsTheseLines) {
    const ReadCase& c = GetParam();
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    // Compares optionals: a row of nullopt passes only if the reader refuses the text, not if it
    // returns an empty list.
    EXPECT_EQ(files::readScriptLines({data, c.bytes.size()}, c.maxLines), c.lines);
}

using Lines = std::vector<std::string>;

// Line ends close a line and do not open one, so "A\r\nB\r\n" fits in 2 lines while a further "C"
// is refused. The string with a NUL needs its length of 3, or it would stop at "A". The literal is
// split after \x1A because C is a hex digit and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLines,
    testing::Values(ReadCase{"cr_lf_lines_and_an_empty_one", "A\r\n\r\nB\r\n", 10, Lines{"A", "", "B"}},
                    ReadCase{"last_line_without_cr", "A\r\nB", 10, Lines{"A", "B"}},
                    ReadCase{"cr_alone_ends_a_line", "A\rB\r", 10, Lines{"A", "B"}},
                    // A line feed alone ends a line, as in a Unix text file; CR LF stays one line end.
                    ReadCase{"lf_alone_ends_a_line", "A\nB\r\n", 10, Lines{"A", "B"}},
                    ReadCase{"second_lf_is_an_empty_line", "A\r\n\nB", 10, Lines{"A", "", "B"}},
                    ReadCase{"lf_only_file", "ONE\nTWO\nTHREE\n", 10, Lines{"ONE", "TWO", "THREE"}},
                    ReadCase{"lf_cr_is_two_line_ends", "A\n\rB", 10, Lines{"A", "", "B"}},
                    ReadCase{"tab_kept", "A\tB", 10, Lines{"A\tB"}},
                    ReadCase{"nul_becomes_space", std::string("A\0B", 3), 10, Lines{"A B"}},
                    ReadCase{"bytes_above_127_kept", "\xB2\xFF", 10, Lines{"\xB2\xFF"}},
                    ReadCase{"end_of_file_byte",
                             "A\r\nB\x1A"
                             "C\r\n",
                             10, Lines{"A", "B"}},
                    ReadCase{"end_of_file_byte_after_line_end", "A\r\n\x1A", 10, Lines{"A"}},
                    ReadCase{"long_line_keeps_32", std::string(40, 'X') + "\r\nY", 10,
                             Lines{std::string(32, 'X'), "Y"}},
                    ReadCase{"empty_file", "", 10, Lines{}},
                    ReadCase{"exactly_as_many_lines_as_rows", "A\r\nB\r\n", 2, Lines{"A", "B"}},
                    ReadCase{"one_line_too_many", "A\r\nB\r\nC", 2, std::nullopt},
                    ReadCase{"trailing_cr_makes_no_extra_line", "A\rB\r", 2, Lines{"A", "B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptLines, FedInPiecesReadsAsAWhole) {
    const std::string bytes = "AB\r\nCD\r\r\nEF\x1AGH";
    // Cuts run from 0 to the full length, so either piece may be empty. A cut at 3 falls between
    // CR and LF: the reader must remember the CR, or the LF would add an empty line.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        files::ScriptReader reader(10);
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        // The second piece is fed only if the first call returned true. Once the end-of-file byte
        // has been read, GH must not appear in the lines.
        if (reader.feed({data, cut})) reader.feed({data + cut, bytes.size() - cut});
        reader.finish();
        EXPECT_EQ(reader.lines(), (Lines{"AB", "CD", "", "EF"})) << "cut at " << cut;
    }
}

TEST(ScriptLines, AnyBytesGiveLinesOfAtMost32) {
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(0, 400)(random));
        for (auto& byte : bytes) {
            const int pick = std::uniform_int_distribution<int>(0, 300)(random);
            // Of 301 picks, 256 to 279 give CR and 280 to 300 give LF, so about one byte in six
            // ends a line; evenly drawn bytes would seldom do so.
            byte = static_cast<std::uint8_t>(pick < 256 ? pick : pick < 280 ? '\r' : '\n');
        }
        const std::size_t maxLines = std::uniform_int_distribution<std::size_t>(0, 30)(random);
        const auto lines = files::readScriptLines(bytes, maxLines);
        // Being refused as too long is a valid outcome with a small limit, so such rounds are
        // skipped.
        if (!lines) continue;
        ASSERT_LE(lines->size(), maxLines);
        for (const auto& line : *lines) {
            ASSERT_LE(line.size(), 32u);
            ASSERT_EQ(line.find('\0'), std::string::npos);
            ASSERT_EQ(line.find('\r'), std::string::npos);
        }
    }
}

struct SplitCase {
    const char* name;
    const char* text;
    const char* fileNamePart;
    const char* dirPart;
};

class SplitName : public testing::TestWithParam<SplitCase> {};

// The split comes after the last backslash, colon or space, and the separator stays with the
// directory. "MY TALK.SRL" gives "MY " and "TALK.SRL". Only the file name is put in capitals:
// "c:notes.txt" keeps its "c:".
TEST_P(SplitName, SplitsAtTheLastSeparator) {
    const SplitCase& c = GetParam();
    const files::NameParts parts = files::splitName(c.text);
    EXPECT_EQ(parts.fileNamePart, c.fileNamePart);
    EXPECT_EQ(parts.dirPart, c.dirPart);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitName,
                         testing::Values(SplitCase{"path", "C:\\TALKS\\speech.srl", "SPEECH.SRL", "C:\\TALKS\\"},
                                         SplitCase{"bare_name", "speech.srl", "SPEECH.SRL", ""},
                                         SplitCase{"drive_only", "c:notes.txt", "NOTES.TXT", "c:"},
                                         SplitCase{"space_splits", "MY TALK.SRL", "TALK.SRL", "MY "},
                                         SplitCase{"ends_in_backslash", "C:\\", "", "C:\\"},
                                         SplitCase{"empty", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplitName, KeepsAtMost80CharactersOfTheFileName) {
    EXPECT_EQ(files::splitName("C:\\" + std::string(100, 'a')).fileNamePart, std::string(80, 'A'));
}

}  // namespace
