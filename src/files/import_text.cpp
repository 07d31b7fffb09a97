#include <array>
#include <string>

#include "program/program.h"
#include "files/dialog_actions.h"
#include "files/import_source.h"
#include "files/script_store.h"
#include "files/text_import.h"
#include "machine/code_page_437.h"
#include "services/dos_files.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace files {

ImportOutcome importText(program::Program& program, int handle, std::string_view hostName) {
    machine::Machine& machine = program.machine;
    const std::array<std::string, 4> spinner{machine::cp437FromUtf8("─"), "\\", machine::cp437FromUtf8("│"), "/"};
    std::size_t spin = 0;
    // The rows are gathered apart from the script and replace it at the end,
    // so a read failure part way leaves the old script whole.
    TextImport import(static_cast<std::size_t>(program.lines.textLineCount()));
    int shownCounter = 0;
    const FeedText feed = [&](std::string_view text) {
        for (const char c : text) {
            const TextImport::Step step = import.feed(static_cast<std::uint8_t>(c));
            if (import.counter() != shownCounter) {
                shownCounter = import.counter();
                services::printAt(machine, std::to_string(shownCounter), 7, 48, 0x0E, 0);
            }
            if (step == TextImport::Step::Stop) return false;
            services::printAt(machine, spinner[spin], 6, 34, 0x0F, 0);
            spin = (spin + 1) % spinner.size();
            // Esc keeps what has been converted so far.
            if (services::readKey(machine) == services::keys::escape) return false;
        }
        return true;
    };
    const ReadBytes read = [&](std::span<std::uint8_t> buffer) { return services::readFile(machine, handle, buffer); };
    std::optional<std::string> refusal = convertForImport(read, hostName, feed, program.files.openDocuments);
    import.finish();
    program.fileSlot.close(machine);
    if (refusal) return {false, std::move(refusal)};
    // One step that Ctrl+Z undoes.
    const program::ScriptSnapshot before = program::snapshotScript(program);
    replaceScript(program.lines, import.rows());
    program::recordScriptChange(program, before);
    return {import.cut(), std::nullopt};
}

}  // namespace files
