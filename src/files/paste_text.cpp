#include "files/paste_text.h"

#include <algorithm>

#include "program/program.h"
#include "program/script_history.h"
#include "files/dialog_screen.h"
#include "files/import_source.h"
#include "files/text_import.h"
#include "machine/machine.h"
#include "services/dos_files.h"
#include "services/input.h"

namespace files {

namespace {

using program::LineBuffer;

// The rows of the text, at most room of them; cut when text was left out.
struct PastedRows {
    std::vector<std::string> rows;
    bool cut = false;
};

PastedRows pastedRows(std::string_view text, std::size_t room) {
    TextImport import(room);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    convertTextForImport(std::span(bytes, text.size()), [&](std::string_view piece) {
        for (const char c : piece) {
            if (import.feed(static_cast<std::uint8_t>(c)) == TextImport::Step::Stop) return false;
        }
        return true;
    });
    import.finish();
    PastedRows pasted{import.rows(), import.cut()};
    // The import's last row is the text after the last line end: after a
    // final line end it is empty, and no line of the paste.
    if (!pasted.rows.empty() && pasted.rows.back().empty()) pasted.rows.pop_back();
    return pasted;
}

}  // namespace

program::Screen pasteText(program::Program& program, std::string_view text) {
    LineBuffer& lines = program.lines;
    const int current = program.editor.currentRow;
    // The rows from the current one to the last with text move down; the
    // blank rows after them are the room.
    const int lastUsed = std::max(lines.lastNonBlankRow().value_or(LineBuffer::firstTextRow - 1), current - 1);
    const int room = lines.lastTextRow() - lastUsed;
    const PastedRows pasted = pastedRows(text, static_cast<std::size_t>(std::max(room, 0)));
    const int count = static_cast<int>(pasted.rows.size());
    // One step that Ctrl+Z undoes.
    const program::ScriptSnapshot before = program::snapshotScript(program);
    for (int row = lastUsed; row >= current; --row) lines.setRowText(row + count, lines.rowText(row));
    for (int k = 0; k < count; ++k) lines.setRowText(current + k, pasted.rows[static_cast<std::size_t>(k)]);
    program.editor.currentRow = static_cast<std::int16_t>(std::min(current + count, lines.lastTextRow()));
    if (count > 0) program::recordScriptChange(program, before);
    if (pasted.cut) {
        program.showing = program::Showing::Dialog;
        drawImportCutBox(program.machine, count);
        while (services::readKey(program.machine).none()) {}
    }
    return program::Screen::RedrawEditor;
}

program::Screen takeHandOver(program::Program& program) {
    std::optional<machine::HandOver> handOver = program.machine.takeHandOver();
    if (!handOver) return program::Screen::EditorKeyLoop;
    if (handOver->kind == machine::HandOver::Kind::Paste) return pasteText(program, handOver->text);
    program.files.openPending = true;
    program.files.fileToOpen = services::dosPathOfHostFile(program.machine, handOver->text);
    return program::Screen::LoadDialog;
}

}  // namespace files
