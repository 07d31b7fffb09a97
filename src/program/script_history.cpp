/*
 * Turns the difference between two states of the script into a step that can be taken back and
 * taken again. A snapshot made before a change is compared with the line buffer after it, and the
 * rows that differ go on the undo stack. Undo and redo share one routine: it pops a step from one
 * stack, swaps its rows into the buffer and pushes the reverse step on the other. A step fits only
 * the exact text it was made for, so a hash of that text is checked before any row is written.
 */
#include "program/script_history.h"

#include <algorithm>
#include <string_view>

#include "program/line_buffer.h"
#include "program/program.h"

namespace program {

namespace {

constexpr std::size_t rowBytes = rowLength;

// The number of text rows up to the last with text.
int textRows(const LineBuffer& lines) {
    // Blank rows between lines count, those after the last text do not: a last row of 13 gives 13
    // - 11 + 1 = 3.
    const auto last = lines.lastNonBlankRow();
    return last ? *last - LineBuffer::firstTextRow + 1 : 0;
}

std::string_view rowOf(const LineBuffer& lines, int index) { return lines.rowText(LineBuffer::firstTextRow + index); }

std::string_view rowOf(const std::string& rows, int index) {
    return std::string_view(rows).substr(static_cast<std::size_t>(index) * rowBytes, rowBytes);
}

int rowCount(const std::string& rows) { return static_cast<int>(rows.size() / rowBytes); }

// Whether the rows of before and now differ in no row but the one given
// (rows past either's last line with text count as blank).
bool onlyRowDiffers(const std::string& before, const LineBuffer& now, int row) {
    const int beforeCount = rowCount(before);
    const int nowCount = textRows(now);
    // Full width, because comparing views compares their lengths too.
    const std::string blank(rowBytes, ' ');
    for (int i = 0; i < std::max(beforeCount, nowCount); ++i) {
        if (LineBuffer::firstTextRow + i == row) continue;
        const std::string_view a = i < beforeCount ? rowOf(before, i) : std::string_view(blank);
        const std::string_view b = i < nowCount ? rowOf(now, i) : std::string_view(blank);
        if (a != b) return false;
    }
    return true;
}

// FNV-1a over the text rows, to tell the script a step was made for.
std::uint64_t textHash(const LineBuffer& lines) {
    std::uint64_t hash = 14695981039346656037ULL;
    const int count = textRows(lines);
    for (int i = 0; i < count; ++i) {
        for (const char c : rowOf(lines, i)) {
            // Without the cast, a signed char above 127 would sign-extend and disturb the upper
            // bits of the hash.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ULL;
        }
    }
    return hash ^ static_cast<std::uint64_t>(count);
}

// The rows of before with a step's rows in place of the ones it replaces,
// trailing blank rows left out.
std::string withStep(const std::string& before, int firstIndex, int replaced, const std::string& rows) {
    std::string padded = before;
    const std::size_t end = static_cast<std::size_t>(firstIndex + replaced) * rowBytes;
    // A short text is padded first, since substr throws when it starts past the end.
    if (padded.size() < end) padded.resize(end, ' ');
    std::string result = padded.substr(0, static_cast<std::size_t>(firstIndex) * rowBytes) + rows + padded.substr(end);
    const std::string blank(rowBytes, ' ');
    // Leaves the text in the form textRows counts, so that its end lines up with the script's when
    // record compares them.
    while (result.size() >= rowBytes && std::string_view(result).substr(result.size() - rowBytes) == blank) {
        result.resize(result.size() - rowBytes);
    }
    return result;
}

}  // namespace

ScriptSnapshot snapshotScript(const LineBuffer& lines, CursorPlace cursor) {
    ScriptSnapshot snapshot;
    snapshot.cursor = cursor;
    const int count = textRows(lines);
    snapshot.rows.reserve(static_cast<std::size_t>(count) * rowBytes);
    for (int i = 0; i < count; ++i) snapshot.rows.append(rowOf(lines, i));
    return snapshot;
}

void ScriptHistory::record(const ScriptSnapshot& before, const LineBuffer& now, std::optional<int> inLineRow) {
    const int typedRow = inLineRow.value_or(0);
    // A change that reached other rows as well is not typing, whatever the caller said, and
    // becomes a step of its own.
    const bool typed = inLineRow.has_value() && onlyRowDiffers(before.rows, now, typedRow);
    std::string old = before.rows;
    CursorPlace cursor = before.cursor;
    const bool continuesTyping = typed && typingOpen_ && typingRow_ == typedRow && !undo_.empty();
    if (continuesTyping) {
        // One step from before the typing began to now.
        const Step& typing = undo_.back();
        // Everything needed from the open step is copied before pop_back ends the reference.
        old = withStep(before.rows, typing.firstRow - LineBuffer::firstTextRow, typing.replacedRows, typing.rows);
        cursor = typing.cursor;
        bytes_ -= typing.rows.size() + sizeof(Step);
        undo_.pop_back();
    }
    const int oldCount = rowCount(old);
    const int newCount = textRows(now);
    // For rows A B C turned into A X B C, prefix is 1 and suffix 2: the step begins at row 12,
    // replaces 4 - 2 - 1 = 1 row and holds none.
    int prefix = 0;
    while (prefix < oldCount && prefix < newCount && rowOf(old, prefix) == rowOf(now, prefix)) ++prefix;
    int suffix = 0;
    // The suffix may not reach into the prefix: for A A turned into A, an unbounded count would
    // make replacedRows 1 - 1 - 1 = -1.
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           rowOf(old, oldCount - 1 - suffix) == rowOf(now, newCount - 1 - suffix)) {
        ++suffix;
    }
    // A step of typing that came back to where it began is gone; the next
    // typing begins another.
    typingOpen_ = false;
    // Returning here leaves the redo steps in place, as the script they apply to has not changed.
    if (prefix == oldCount && prefix == newCount) return;
    typingOpen_ = typed;
    typingRow_ = typedRow;
    Step step;
    step.firstRow = LineBuffer::firstTextRow + prefix;
    step.replacedRows = newCount - suffix - prefix;
    step.rows = old.substr(static_cast<std::size_t>(prefix) * rowBytes,
                           static_cast<std::size_t>(oldCount - suffix - prefix) * rowBytes);
    step.cursor = cursor;
    step.textHash = textHash(now);
    bytes_ += step.rows.size() + sizeof(Step);
    undo_.push_back(std::move(step));
    // The redo steps were made for the script as it stood before this change.
    for (const Step& dropped : redo_) bytes_ -= dropped.rows.size() + sizeof(Step);
    redo_.clear();
    trim();
}

bool ScriptHistory::undo(LineBuffer& lines, CursorPlace& cursor) {
    // The step left on top may not be the one typing was adding to, so later typing must not merge
    // into it.
    typingOpen_ = false;
    return apply(lines, undo_, redo_, cursor);
}

bool ScriptHistory::redo(LineBuffer& lines, CursorPlace& cursor) {
    typingOpen_ = false;
    return apply(lines, redo_, undo_, cursor);
}

bool ScriptHistory::apply(LineBuffer& lines, std::deque<Step>& from, std::deque<Step>& to, CursorPlace& cursor) {
    if (from.empty()) return false;
    // Row numbers mean nothing in another text, so a mismatch drops both stacks before anything is
    // written.
    if (textHash(lines) != from.back().textHash) {
        clear();
        return false;
    }
    Step step = std::move(from.back());
    from.pop_back();
    const int count = textRows(lines);
    const int end = step.firstRow + step.replacedRows;  // the first row after the replaced ones

    Step back;
    back.firstRow = step.firstRow;
    back.replacedRows = rowCount(step.rows);
    back.cursor = cursor;
    // The reverse step takes its rows from the buffer before the loop below overwrites them.
    for (int row = step.firstRow; row < end; ++row) back.rows.append(lines.rowText(row));

    std::string tail;
    for (int row = end; row < LineBuffer::firstTextRow + count; ++row) tail.append(lines.rowText(row));
    const std::string put = step.rows + tail;
    // Covers the longer of the old and new texts, so that a shrinking script leaves no stale rows.
    // Undoing A X B C to A B C puts B C from row 12, and row 14, the old last row, gets empty
    // text.
    const int lastRow = std::max(LineBuffer::firstTextRow + count - 1, step.firstRow + rowCount(put) - 1);
    for (int row = step.firstRow; row <= lastRow; ++row) {
        const int index = row - step.firstRow;
        lines.setRowText(row, index < rowCount(put) ? rowOf(put, index) : std::string_view{});
    }
    cursor = step.cursor;
    // Taken after the writes, because the reverse step applies to the script as it now stands.
    back.textHash = textHash(lines);
    to.push_back(std::move(back));
    return true;
}

void ScriptHistory::trim() {
    while (undo_.size() > minimumSteps && bytes_ > bytesBeyondMinimum) {
        bytes_ -= undo_.front().rows.size() + sizeof(Step);
        undo_.pop_front();
    }
}

void ScriptHistory::clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    typingOpen_ = false;
}

ScriptSnapshot snapshotScript(const Program& program) {
    return snapshotScript(program.lines, {program.editor.currentRow, program.editor.cursorColumn});
}

void recordScriptChange(Program& program, const ScriptSnapshot& before) {
    // With no row given, the change never joins a step of typing, and the next typing starts a new
    // one.
    program.history.record(before, program.lines);
}

}  // namespace program
