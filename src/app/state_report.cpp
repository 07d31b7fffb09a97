/*
 * Gathers the program's state into one JSON object for a reader outside it. stateReport takes the
 * display's report, the pace and the script's size once, and the fields are worked out from these
 * and from the program, which it only reads. Rows of the line buffer are turned into line numbers
 * counted from 1, and a value that has no meaning at the moment is given as null. The one count of
 * lines and words serves the text length, the speeds and the end of the preview.
 */
#include "app/state_report.h"

#include <cmath>
#include <string>
#include <string_view>

#include "app/reading_preview.h"
#include "program/program.h"
#include "display/display_report.h"
#include "services/pace.h"
#include "machine/code_page_437.h"

namespace app {

using program::LineBuffer;
using program::Program;
using program::Showing;

namespace {

// The two kinds of question, Dialog and SaveFirst, share one name. The switch has no default, so a
// compiler can warn when a new value is not handled; the last return covers a value outside the
// list.
const char* showingName(Showing showing) {
    switch (showing) {
    case Showing::Editor: return "editor";
    case Showing::Display: return "display";
    case Showing::Help: return "help";
    case Showing::Find: return "find";
    case Showing::Config: return "config";
    case Showing::Save: return "save";
    case Showing::Load: return "load";
    case Showing::Dialog:
    case Showing::SaveFirst: return "dialog";
    }
    return "editor";
}

struct ScriptSize {
    int lastLine = 0;  // the line number of the last line with text
    long words = 0;
};

// A word is a run of anything but spaces, so "- 12" counts as two. inWord starts afresh on each
// row, so the end of a row ends a word too. Without text both numbers stay 0.
ScriptSize scriptSize(const LineBuffer& lines) {
    ScriptSize size;
    const auto last = lines.lastNonBlankRow();
    if (!last) return size;
    size.lastLine = *last - (LineBuffer::firstTextRow - 1);
    for (int row = LineBuffer::firstTextRow; row <= *last; ++row) {
        bool inWord = false;
        for (const char c : lines.rowText(row)) {
            const bool letter = c != ' ';
            if (letter && !inWord) ++size.words;
            inWord = letter;
        }
    }
    return size;
}

// What the voice does, or null when no voice was asked for.
boost::json::value voiceReport(const voice::VoiceReport& voice) {
    // A voice that could not be fitted but left a fault is still reported, so that the reader
    // learns why.
    if (!voice.fitted && voice.fault.empty()) return nullptr;
    boost::json::object report;
    report["state"] = voice::voiceState(voice);
    report["following"] = voice.following;
    report["spokenLine"] = voice.spokenLine;
    // Rounded to three decimals: 0.12345 becomes 0.123.
    report["spokenFraction"] = std::round(voice.spokenFraction * 1000.0) / 1000.0;
    report["lastWords"] = voice.lastWords;
    report["confidence"] = std::round(voice.confidence * 1000.0) / 1000.0;
    if (!voice.fault.empty()) report["fault"] = voice.fault;
    return report;
}

// The script's words per line times the lines a minute at this pace.
double wordsPerMinute(const ScriptSize& size, const display::RollPace& pace) {
    // 0 stands for no known speed, and the test also keeps both divisions below from dividing by
    // zero.
    if (size.lastLine <= 0 || !pace.lineSeconds || *pace.lineSeconds <= 0) return 0;
    // 120 words on 20 lines are 6 a line; at 2 seconds a line, 30 lines pass in a minute, which
    // makes 180.
    return std::round(static_cast<double>(size.words) / size.lastLine * (60.0 / *pace.lineSeconds));
}

// The words per minute at each delay the speed keys step through, from
// the fastest to the slowest.
boost::json::array wpmByDelay(const Program& program, const ScriptSize& size) {
    boost::json::array speeds;
    // The place in the array is the step number. The loop ends only because the delay grows past
    // DelayMax, so delayOfStep must keep rising with the step.
    for (int step = 0; services::delayOfStep(step) <= services::DelayMax; ++step) {
        speeds.emplace_back(wordsPerMinute(size, display::rollPaceAt(program, services::delayOfStep(step))));
    }
    return speeds;
}

// A time in seconds to the millisecond.
double toMilliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

}  // namespace

boost::json::object stateReport(const Program& program) {
    const display::DisplayReport roll = display::displayReport(program);
    const display::RollPace pace = display::rollPace(program);
    const ScriptSize size = scriptSize(program.lines);
    // While the display runs the line is the one being drawn, otherwise the one the cursor is on.
    const int row = roll.running ? roll.drawRow : program.editor.currentRow;

    boost::json::object report;
    report["screen"] = showingName(program.showing);
    report["line"] = row - (LineBuffer::firstTextRow - 1);
    report["pos"] = program.editor.cursorColumn;
    report["delay"] = program.settings.defaultDelay;
    report["drawSize"] = program.settings.drawSize;
    report["smoothing"] = program.settings.smoothingFactor;
    report["paused"] = roll.paused;
    report["atEnd"] = roll.atEnd;
    report["bands"] = program.display.bandsDrawn;
    // The program's names are code page 437 bytes; JSON text is UTF-8.
    report["file"] = machine::utf8FromCp437(program.editor.fileName);
    report["textLines"] = size.lastLine;
    // Wrapping the number in a JSON value gives both branches a common type; a bare double and
    // nullptr have none.
    report["rollSeconds"] = roll.running ? boost::json::value(toMilliseconds(roll.rollSeconds)) : nullptr;
    report["remainingSeconds"] =
        roll.running && roll.remainingSeconds ? boost::json::value(toMilliseconds(*roll.remainingSeconds)) : nullptr;
    report["wpm"] = wordsPerMinute(size, pace);
    report["wpmByDelay"] = wpmByDelay(program, size);
    // Turns the line number back into a buffer row, the reverse of the step in scriptSize. A size
    // of 0 means no text, which previewReport expects as an empty value.
    const std::optional<int> lastRow =
        size.lastLine > 0 ? std::optional<int>(size.lastLine + LineBuffer::firstTextRow - 1) : std::nullopt;
    // Without a reading row the preview is centred on the same row that "line" reports.
    report["preview"] = previewReport(program.lines, roll.readingRow.value_or(row), lastRow);
    report["voice"] = voiceReport(program.voice.report);
    report["readingLine"] =
        roll.readingRow ? boost::json::value(*roll.readingRow - (LineBuffer::firstTextRow - 1)) : nullptr;
    report["countdown"] = program.display.steering.countdownSeconds;
    report["countdownShows"] = roll.countdown ? boost::json::value(*roll.countdown) : nullptr;
    return report;
}

}  // namespace app
