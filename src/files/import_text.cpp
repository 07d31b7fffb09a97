#include <array>
#include <string>

#include "program/program.h"
#include "files/dialog_actions.h"
#include "files/script_store.h"
#include "files/text_import.h"
#include "machine/code_page_437.h"
#include "services/dos_files.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace files {

bool importText(program::Program& program, int handle) {
    machine::Machine& machine = program.machine;
    const std::array<std::string, 4> spinner{machine::cp437FromUtf8("─"), "\\", machine::cp437FromUtf8("│"), "/"};
    std::size_t spin = 0;
    // The rows are gathered apart from the script and replace it at the end,
    // so a read failure part way leaves the old script whole.
    TextImport import(static_cast<std::size_t>(program.lines.textLineCount()));
    int shownCounter = 0;
    std::array<std::uint8_t, 65536> chunk{};
    bool going = true;
    while (going) {
        const std::size_t count = services::readFile(machine, handle, chunk);
        if (count == 0) break;
        for (std::size_t k = 0; k < count && going; ++k) {
            const TextImport::Step step = import.feed(chunk[k]);
            if (import.counter() != shownCounter) {
                shownCounter = import.counter();
                services::printAt(machine, std::to_string(shownCounter), 7, 48, 0x0E, 0);
            }
            if (step == TextImport::Step::Stop) {
                going = false;
                break;
            }
            services::printAt(machine, spinner[spin], 6, 34, 0x0F, 0);
            spin = (spin + 1) % spinner.size();
            // Esc keeps what has been converted so far.
            if (services::readKey(machine) == std::string(1, services::escapeChar)) going = false;
        }
    }
    import.finish();
    program.fileSlot.close(machine);
    // One step that Ctrl+Z undoes.
    const program::ScriptSnapshot before = program::snapshotScript(program);
    replaceScript(program.lines, import.rows());
    program::recordScriptChange(program, before);
    return import.cut();
}

}  // namespace files
