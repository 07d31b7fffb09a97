/*
 * Ends the program after an error: one message goes on a cleared text screen, the exit status is
 * set, and Screen::Ended tells the caller's loop to stop. DOS errors and other exceptions first
 * try a recovery save, whose result is added to the message. Running out of memory skips that
 * step.
 */
#include "app/fatal_error.h"

#include <exception>
#include <string>

#include "program/program.h"
#include "app/recovery_save.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "services/text_screen.h"

namespace app {

using program::Program;
using program::Screen;

namespace {

// Text mode comes first, as the error may have struck while another mode was on.
Screen report(Program& program, const std::string& message, int status) {
    machine::Machine& machine = program.machine;
    services::enterTextMode(machine, program.adapter);
    services::clearScreen(machine);
    services::printAt(machine, message, 1, 1, 7, 0);
    services::setCursor(machine, 2, 1, true);
    program.exitStatus = status;
    return Screen::Ended;
}

// Saves the script and says where it went, after the opening words.
Screen stopAfterSaving(Program& program, std::string message) {
    // No outcome means that there was no text to save, and the message stays as it is.
    if (const auto outcome = saveRecoveryFile(program)) {
        if (!outcome->savedAs) {
            message += " The script could not be saved (" + outcome->failure + ").";
        } else if (outcome->savedAs->rfind(program.startDirectory, 0) == 0) {
            // In the start directory, where the person started the program.
            message += " The script was saved as " + outcome->savedAs->substr(program.startDirectory.size()) + ".";
        } else {
            message += " The script was saved as " + *outcome->savedAs + ".";
        }
    }
    return report(program, message, 1);
}

}  // namespace

Screen reportFatalError(Program& program, const machine::DosError& error) {
    return stopAfterSaving(program, "Error " + std::to_string(error.code()) + ": the program has to stop.");
}

Screen reportInternalError(Program& program, const std::exception& error) {
    return stopAfterSaving(program, std::string("Internal error (") + error.what() + "): the program has to stop.");
}

// Status 7 tells this end apart from the 1 of the other two.
Screen reportOutOfMemory(Program& program) { return report(program, "Out of memory", 7); }

}  // namespace app
