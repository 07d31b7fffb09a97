/*
 * Drives the whole program with random but repeatable keys and checks the editor after each step.
 * The work is done in the frontend's idle hook, which runs when the program waits for a key: it
 * checks the outcome of the last step, then pushes the keys of the next. The hook ends the run by
 * throwing PowerOff through the program flow, with status 0 when all steps are done and status 1
 * with a message at the first problem. The test catches it and reports the latest steps.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/flow.h"
#include "editor/cursor_shapes.h"
#include "program/editor_state.h"
#include "host/common/key_names.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"
#include "unit/editor_program.h"

namespace {

// Long random runs of editor keys through the whole program flow. At every
// idle poll the editor must be whole: the banners in place, the current row
// and column in range, the window and status line showing exactly the
// buffer and the state, and no text row changed by a key that only moves.
struct Step {
    // Pushed together at one idle poll, so they are typed ahead and the next check comes after the
    // program has dealt with them.
    std::vector<std::string> keys;
    bool movesOnly;  // no key of the step may change a text row
};

const std::vector<std::string> editingKeys{"a", "b", "Z", "Space", ",", "Backspace", "Enter", "Del", "Alt+I", "Alt+D"};
// Ins, F4 and Tab stand here too: the test requires that they leave the text rows as they were.
const std::vector<std::string> movingKeys{"Up",   "Down",      "Left",     "Right", "Home", "End", "PgUp",
                                          "PgDn", "Ctrl+Home", "Ctrl+End", "Ins",   "F4",   "Tab"};
// Visits to the boxes and pages that come back to the editor.
const std::vector<Step> excursions{
    {{"Alt+F", "a", "Enter"}, true}, {{"Alt+F", "b", "Z", "Esc"}, true}, {{"Alt+F", "Enter"}, true},
    {{"Esc", "Esc"}, true},          {{"F1", "Up", "Esc"}, true},
};

class RandomSteps {
public:
    // The same seed repeats the same steps, as long as the standard library's distribution stays
    // the same.
    explicit RandomSteps(unsigned seed) : random_(seed) {}

    Step next() {
        // Of twenty equally likely values, 0 to 8 give an editing key, 9 to 17 a moving key, 18 an
        // excursion and 19 a burst.
        const int kind = pick(20);
        if (kind < 9) return {{editingKeys[std::size_t(pick(int(editingKeys.size())))]}, false};
        if (kind < 18) return {{movingKeys[std::size_t(pick(int(movingKeys.size())))]}, true};
        if (kind < 19) return excursions[std::size_t(pick(int(excursions.size())))];
        // A burst typed ahead: the first extended key flushes the rest.
        Step burst{{}, true};
        // Two to five keys.
        const int count = 2 + pick(4);
        for (int i = 0; i < count; ++i) {
            const bool moving = pick(2) == 0;
            const auto& pool = moving ? movingKeys : editingKeys;
            burst.keys.push_back(pool[std::size_t(pick(int(pool.size())))]);
            // One editing key is enough to make the whole burst count as changing text.
            burst.movesOnly = burst.movesOnly && moving;
        }
        return burst;
    }

private:
    // Gives 0 to n - 1, the distribution's bounds being inclusive; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    std::mt19937 random_;
};

std::string textRows(const program::LineBuffer& lines) {
    std::string rows;
    for (int row = program::LineBuffer::firstTextRow; row <= lines.lastTextRow(); ++row) rows += lines.rowText(row);
    return rows;
}

// Covers rows 1 to 10 and the ten after the last text row. These are the rows the window reaches
// when the current row is the first or the last text row, as it shows ten on either side.
std::string bannerRows(const program::LineBuffer& lines) {
    std::string rows;
    for (int row = 1; row < program::LineBuffer::firstTextRow; ++row) rows += lines.rowText(row);
    for (int row = lines.lastTextRow() + 1; row <= lines.lastTextRow() + 10; ++row) rows += lines.rowText(row);
    return rows;
}

// Row and column count from 1, while visibleCell counts from 0. attributesMatch is cleared on a
// mismatch and not set again, so the caller starts it as true and can collect over several calls.
std::string visibleText(const machine::Machine& machine, int row, int column, int count, std::uint8_t attribute,
                        bool& attributesMatch) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const machine::TextCell cell = machine::visibleCell(machine, row - 1, column - 1 + i);
        text += static_cast<char>(cell.character);
        attributesMatch = attributesMatch && cell.attribute == attribute;
    }
    return text;
}

// Pads with zeros to the given width, so 7 in width 4 gives "0007". A longer number is left whole;
// without the min the unsigned subtraction would wrap round.
std::string twoDigits(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(std::size_t(width) - std::min<std::size_t>(text.size(), std::size_t(width)), '0') + text;
}

// What is wrong with the editor as it stands, or empty.
std::string checkEditor(const program::Program& program, const machine::Machine& machine, const std::string& banners) {
    const program::EditorState& state = program.editor;
    const program::LineBuffer& lines = program.lines;
    std::ostringstream problem;
    // Must come before the window check, which reads rows up to ten away from the current one.
    if (state.currentRow < program::LineBuffer::firstTextRow || state.currentRow > lines.lastTextRow()) {
        problem << "currentRow " << state.currentRow << " outside the text rows";
        return problem.str();
    }
    // A row has 32 columns; 33 is the place just after the last.
    if (state.cursorColumn < 1 || state.cursorColumn > 33) {
        problem << "cursorColumn " << state.cursorColumn;
        return problem.str();
    }
    if (bannerRows(lines) != banners) return "a banner or filler row changed";
    bool attributes = true;
    for (int offset = -10; offset <= 10; ++offset) {
        const bool current = offset == 0;
        // The current row stays on screen row 13 and has an attribute of its own; the text moves
        // past it.
        const std::string shown = visibleText(machine, 13 + offset, 24, 32, current ? 31 : 15, attributes);
        if (shown != lines.rowText(state.currentRow + offset)) {
            problem << "window row at offset " << offset << " shows '" << shown << "'";
            return problem.str();
        }
    }
    if (!attributes) return "window colours";
    bool statusColours = true;
    if (visibleText(machine, 25, 35, 2, 30, statusColours) != twoDigits(state.cursorColumn, 2)) return "Pos value";
    // Lines are numbered from the first text row, so row 11 shows as 0001 and row 310 as 0300.
    if (visibleText(machine, 25, 46, 4, 30, statusColours) != twoDigits(state.currentRow - 10, 4)) return "Line value";
    if (!statusColours) return "status colours";
    const auto cursor = machine.cursor();
    const services::CursorShape shape =
        state.typeover ? editor::blockCursor(program.adapter) : editor::underlineCursor(program.adapter);
    if (state.cursorShape != shape) return "cursor shape does not follow typeover";
    // The machine's cursor counts from 0: row 12 is screen row 13, and column 1 of the text gives
    // 23, which is screen column 24, where the window starts.
    if (cursor.row != 12 || cursor.column != state.cursorColumn + 22 || !cursor.visible ||
        cursor.start != shape.start || cursor.stop != shape.stop) {
        return "text cursor";
    }
    return {};
}

struct RunCase {
    const char* name;
    unsigned seed;
    int steps;
};

class RandomKeys : public testing::TestWithParam<RunCase> {};

TEST_P(RandomKeys, KeepTheEditorWhole) {
    const RunCase& c = GetParam();
    // Built but not started, because runProgram below goes through the whole flow itself.
    editor_test::EditorProgram run(1025, 2, false);
    program::Program& program = *run.program;
    RandomSteps steps(c.seed);
    std::deque<std::string> recent;  // the last steps, for the failure message
    std::string banners;
    std::string rowsBefore;
    Step last{{}, false};
    int done = 0;
    run.frontend.onIdle = [&](machine::Machine& machine) {
        // No key has been pushed yet, so the banners seen here serve as the reference for the rest
        // of the run.
        if (done == 0) {
            banners = bannerRows(program.lines);
        } else {
            std::string problem = checkEditor(program, machine, banners);
            if (problem.empty() && last.movesOnly && textRows(program.lines) != rowsBefore) {
                problem = "a key that only moves changed the text";
            }
            if (!problem.empty()) throw machine::PowerOff{1, problem};
        }
        // Comes after the check, so the last step is verified too before the run ends.
        if (done == c.steps) throw machine::PowerOff{0, {}};
        last = steps.next();
        // Taken before the keys are pushed, to be compared at the next poll. Steps that may edit
        // need no copy.
        if (last.movesOnly) rowsBefore = textRows(program.lines);
        std::string keys;
        for (const std::string& key : last.keys) {
            machine.pushKey(*host::keyWordForName(key));
            keys += key + " ";
        }
        recent.push_back(keys);
        if (recent.size() > 12) recent.pop_front();
        ++done;
    };
    try {
        app::runProgram(program);
        // The steps should not end the program, so a normal return means that the editor was left
        // by mistake.
        FAIL() << "the program ended after " << done << " steps";
    } catch (const machine::PowerOff& off) {
        std::string history;
        for (const std::string& keys : recent) history += "[" + keys + "] ";
        EXPECT_EQ(off.status, 0) << "after step " << done << ": " << off.message << "\nlast steps: " << history;
    }
    // Guards against a PowerOff with status 0 that came from elsewhere before all steps were done.
    EXPECT_EQ(done, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys,
                         testing::Values(RunCase{"seed_1", 1, 3000}, RunCase{"seed_2024", 2024, 3000},
                                         RunCase{"seed_77", 77, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
