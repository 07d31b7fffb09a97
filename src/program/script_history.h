#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace program {

class LineBuffer;
struct Program;

// Where the editor's cursor stood: put back with the text.
struct CursorPlace {
    std::int16_t row = 0;
    std::int16_t column = 1;
};

// The script's text rows up to its last line with text, and the cursor, as
// they stood before a change.
struct ScriptSnapshot {
    std::string rows;  // 32 bytes a row, from the first text row
    CursorPlace cursor;
};

ScriptSnapshot snapshotScript(const LineBuffer& lines, CursorPlace cursor);

// The changes of the script as steps to undo and redo. A step keeps only
// the rows that differ, found by comparing the text before and after: the
// rows alike at the start and those alike at the end (each counted from its
// own last line with text, so that a line put in or taken out near the top
// keeps the rows below out of the step). It keeps what it must put back;
// the other way is taken from the script when the step is undone or redone.
//
// The newest minimumSteps steps are always kept; older ones only while all
// of them together hold no more than bytesBeyondMinimum.
class ScriptHistory {
public:
    static constexpr std::size_t minimumSteps = 200;
    static constexpr std::size_t bytesBeyondMinimum = 4 * 1024 * 1024;

    // Records the change from before to the script as it is now. inLineRow:
    // the change is typing (or a character taken out) in that row, which
    // continues the step of typing in the same row if one is open. Nothing
    // is recorded when nothing changed.
    void record(const ScriptSnapshot& before, const LineBuffer& now, std::optional<int> inLineRow = std::nullopt);
    // The next typing starts a step of its own.
    void closeTyping() { typingOpen_ = false; }

    // Put the script back as it was before the newest step (or after the
    // step last undone), the cursor as it stood then; false when there is
    // none. A script changed since by something that did not record it
    // cannot be stepped through: the history is dropped and false returned.
    bool undo(LineBuffer& lines, CursorPlace& cursor);
    bool redo(LineBuffer& lines, CursorPlace& cursor);

    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }
    // The memory the steps take, rows and bookkeeping.
    std::size_t bytes() const { return bytes_; }
    void clear();

private:
    struct Step {
        int firstRow = 0;            // where the step's rows begin
        int replacedRows = 0;        // rows of the script it stands in place of
        std::string rows;            // the rows it puts there, 32 bytes each
        CursorPlace cursor;          // where the cursor goes
        std::uint64_t textHash = 0;  // the script it applies to
    };

    bool apply(LineBuffer& lines, std::deque<Step>& from, std::deque<Step>& to, CursorPlace& cursor);
    void trim();

    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::size_t bytes_ = 0;
    bool typingOpen_ = false;
    int typingRow_ = 0;
};

// A change of the script by a command that is not one of the editor's keys
// (a load, an import, a paste) as one step that Ctrl+Z undoes:
//
//     const program::ScriptSnapshot before = program::snapshotScript(program);
//     ... change program.lines ...
//     program::recordScriptChange(program, before);
ScriptSnapshot snapshotScript(const Program& program);
void recordScriptChange(Program& program, const ScriptSnapshot& before);

}  // namespace program
