// The script's history: each change a step that puts the script back as it
// was, and forward again; typing in one line one step; a step holds only the
// rows that differ; the newest 200 steps always kept, memory bounded.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program/line_buffer.h"
#include "program/script_history.h"

namespace {

using program::CursorPlace;
using program::LineBuffer;
using program::ScriptHistory;

LineBuffer bufferOf(int capacity, const std::vector<std::string>& rows) {
    LineBuffer lines;
    lines.create(capacity);
    for (std::size_t i = 0; i < rows.size(); ++i) lines.setRowText(11 + static_cast<int>(i), rows[i]);
    return lines;
}

// The text rows as strings, trailing spaces left out, up to the last with text.
std::vector<std::string> textOf(const LineBuffer& lines) {
    std::vector<std::string> rows;
    const auto last = lines.lastNonBlankRow();
    for (int row = 11; last && row <= *last; ++row) {
        std::string text(lines.rowText(row));
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

std::vector<std::string> numbered(int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back("line " + std::to_string(i));
    return rows;
}

struct EditCase {
    const char* name;
    std::vector<std::string> rows;
    std::function<void(LineBuffer&)> edit;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class HistoryEdit : public testing::TestWithParam<EditCase> {};

TEST_P(HistoryEdit, UndoPutsItBackAndRedoForward) {
    const EditCase& c = GetParam();
    LineBuffer lines = bufferOf(1025, c.rows);
    const auto before = textOf(lines);
    ScriptHistory history;
    const auto snapshot = program::snapshotScript(lines, {13, 5});
    c.edit(lines);
    const auto after = textOf(lines);
    history.record(snapshot, lines);
    ASSERT_EQ(history.undoSteps(), 1u);
    CursorPlace cursor{20, 7};
    ASSERT_TRUE(history.undo(lines, cursor));
    EXPECT_EQ(textOf(lines), before);
    EXPECT_EQ(cursor.row, 13);
    EXPECT_EQ(cursor.column, 5);
    EXPECT_FALSE(history.undo(lines, cursor));
    ASSERT_TRUE(history.redo(lines, cursor));
    EXPECT_EQ(textOf(lines), after);
    EXPECT_EQ(cursor.row, 20);
    EXPECT_EQ(cursor.column, 7);
    EXPECT_FALSE(history.redo(lines, cursor));
    // The rows past the text stay blank: nothing is left behind.
    ASSERT_TRUE(history.undo(lines, cursor));
    for (int row = 11 + static_cast<int>(before.size()); row <= lines.lastTextRow(); ++row) {
        ASSERT_TRUE(lines.isBlank(row)) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, HistoryEdit,
    testing::Values(EditCase{"one_row_changed", numbered(10), [](LineBuffer& l) { l.setRowText(14, "changed"); }},
                    EditCase{"row_put_in_at_the_top", numbered(10), [](LineBuffer& l) { l.openRow(11); }},
                    EditCase{"row_taken_out", numbered(10), [](LineBuffer& l) { l.removeRow(15); }},
                    EditCase{"last_row_taken_out", numbered(10), [](LineBuffer& l) { l.removeRow(20); }},
                    EditCase{"joined",
                             {"Hello", "world", "after"},
                             [](LineBuffer& l) {
                                 l.setRowText(11, "Helloworld");
                                 l.removeRow(12);
                             }},
                    EditCase{"typed_past_the_end", {"a", "b"}, [](LineBuffer& l) { l.setRowText(30, "far below"); }},
                    EditCase{"all_taken_away", numbered(5),
                             [](LineBuffer& l) {
                                 for (int row = 11; row < 16; ++row) l.setRowText(row, "");
                             }},
                    EditCase{"script_replaced", numbered(8),
                             [](LineBuffer& l) {
                                 for (int row = 11; row < 40; ++row) l.setRowText(row, "new " + std::to_string(row));
                             }},
                    EditCase{"into_an_empty_script", {}, [](LineBuffer& l) { l.setRowText(11, "first"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A line put in near the top of the largest script is a step of a row or
// two, not of the rows that moved down.
TEST(History, AStepHoldsOnlyTheRowsThatDiffer) {
    LineBuffer lines = bufferOf(5025, numbered(5000 - 1));
    ScriptHistory history;
    const auto before = program::snapshotScript(lines, {12, 1});
    lines.openRow(12);
    history.record(before, lines);
    EXPECT_LT(history.bytes(), 200u);
    const auto again = program::snapshotScript(lines, {12, 1});
    lines.removeRow(12);
    history.record(again, lines);
    EXPECT_LT(history.bytes(), 400u);
    CursorPlace cursor;
    ASSERT_TRUE(history.undo(lines, cursor));
    ASSERT_TRUE(history.undo(lines, cursor));
    EXPECT_EQ(textOf(lines), numbered(4999));
}

// Typing in one row is one step while nothing else comes between; a row of
// its own, or a step closed, begins another.
TEST(History, TypingInOneRowIsOneStep) {
    LineBuffer lines = bufferOf(1025, {"abc", "def"});
    ScriptHistory history;
    auto type = [&](int row, const std::string& text) {
        const auto before = program::snapshotScript(lines, {static_cast<std::int16_t>(row), 1});
        lines.setRowText(row, text);
        history.record(before, lines, row);
    };
    type(11, "abcx");
    type(11, "abcxy");
    type(11, "abcx");  // a Backspace
    EXPECT_EQ(history.undoSteps(), 1u);
    type(12, "defz");
    EXPECT_EQ(history.undoSteps(), 2u);
    history.closeTyping();
    type(12, "defzz");
    EXPECT_EQ(history.undoSteps(), 3u);
    CursorPlace cursor;
    ASSERT_TRUE(history.undo(lines, cursor));
    ASSERT_TRUE(history.undo(lines, cursor));
    ASSERT_TRUE(history.undo(lines, cursor));
    EXPECT_EQ(textOf(lines), (std::vector<std::string>{"abc", "def"}));
    // Typed and taken out again: nothing left to undo.
    ScriptHistory back;
    const auto first = program::snapshotScript(lines, {11, 4});
    lines.setRowText(11, "abcq");
    back.record(first, lines, 11);
    const auto second = program::snapshotScript(lines, {11, 5});
    lines.setRowText(11, "abc");
    back.record(second, lines, 11);
    EXPECT_EQ(back.undoSteps(), 0u);
    // A change of more than the row it was typed in is a step of its own.
    const auto join = program::snapshotScript(lines, {12, 1});
    lines.setRowText(11, "abcdef");
    lines.removeRow(12);
    back.record(join, lines, 12);
    const auto typed = program::snapshotScript(lines, {11, 7});
    lines.setRowText(11, "abcdefg");
    back.record(typed, lines, 11);
    EXPECT_EQ(back.undoSteps(), 2u);
}

// Typing that came back to where it began leaves no step; typing again
// in that row is a step of its own, not part of the step before.
TEST(History, TypingUndoneByHandIsNoStep) {
    LineBuffer lines = bufferOf(1025, {"one", "two"});
    ScriptHistory history;
    auto change = [&](int row, const std::string& text, std::optional<int> typedRow) {
        const auto before = program::snapshotScript(lines, {static_cast<std::int16_t>(row), 1});
        lines.setRowText(row, text);
        history.record(before, lines, typedRow);
    };
    change(12, "TWO", std::nullopt);
    change(11, "onex", 11);
    change(11, "one", 11);
    EXPECT_EQ(history.undoSteps(), 1u);
    change(11, "oney", 11);
    EXPECT_EQ(history.undoSteps(), 2u);
    CursorPlace cursor;
    ASSERT_TRUE(history.undo(lines, cursor));
    EXPECT_EQ(textOf(lines), (std::vector<std::string>{"one", "TWO"}));
}

TEST(History, ANewChangeDropsWhatCouldBeRedone) {
    LineBuffer lines = bufferOf(1025, {"one"});
    ScriptHistory history;
    auto change = [&](const std::string& text) {
        const auto before = program::snapshotScript(lines, {11, 1});
        lines.setRowText(11, text);
        history.record(before, lines);
    };
    change("two");
    change("three");
    CursorPlace cursor;
    ASSERT_TRUE(history.undo(lines, cursor));
    EXPECT_EQ(history.redoSteps(), 1u);
    change("four");
    EXPECT_EQ(history.redoSteps(), 0u);
    EXPECT_FALSE(history.redo(lines, cursor));
    ASSERT_TRUE(history.undo(lines, cursor));
    EXPECT_EQ(textOf(lines), std::vector<std::string>{"two"});
}

// A change nobody recorded: the steps no longer fit the script, and none is
// applied over it.
TEST(History, AScriptChangedBehindItsBackIsLeftAlone) {
    LineBuffer lines = bufferOf(1025, {"kept"});
    ScriptHistory history;
    const auto before = program::snapshotScript(lines, {11, 1});
    lines.setRowText(12, "recorded");
    history.record(before, lines);
    lines.setRowText(13, "not recorded");
    CursorPlace cursor;
    EXPECT_FALSE(history.undo(lines, cursor));
    EXPECT_EQ(textOf(lines), (std::vector<std::string>{"kept", "recorded", "not recorded"}));
    EXPECT_EQ(history.undoSteps(), 0u);
}

// Small steps: many more than 200 are kept. Whole scripts replaced: 200 are
// kept whatever they hold, and no more once the bound is passed.
TEST(History, KeepsTheNewest200StepsAndBoundsTheRest) {
    LineBuffer lines = bufferOf(1025, numbered(100));
    ScriptHistory history;
    for (int i = 0; i < 1000; ++i) {
        const auto before = program::snapshotScript(lines, {11, 1});
        lines.setRowText(11 + i % 100, "edit " + std::to_string(i));
        history.record(before, lines);
    }
    EXPECT_EQ(history.undoSteps(), 1000u);

    LineBuffer big = bufferOf(5025, numbered(5000));
    ScriptHistory replaced;
    for (int i = 0; i < 230; ++i) {
        const auto before = program::snapshotScript(big, {11, 1});
        for (int row = 11; row <= big.lastTextRow(); ++row)
            big.setRowText(row, std::to_string(i) + " " + std::to_string(row));
        replaced.record(before, big);
    }
    EXPECT_EQ(replaced.undoSteps(), ScriptHistory::minimumSteps);
    EXPECT_LE(replaced.bytes(), ScriptHistory::minimumSteps * (5000 * 32 + 200));
    CursorPlace cursor;
    for (std::size_t i = 0; i < ScriptHistory::minimumSteps; ++i) ASSERT_TRUE(replaced.undo(big, cursor)) << i;
    EXPECT_EQ(big.rowText(11).substr(0, 6), "29 11 ");
}

}  // namespace
