/*
 * Writes the script's text to a numbered file when the program is about to end. The text is built
 * once, then offered to the start directory and after it to each recovery folder until one attempt
 * returns a name. All attempts go through the program's one file slot, so a file still open there
 * is closed first. A DOS error in an attempt becomes a short reason, and the reasons are gathered
 * folder by folder.
 */
#include "app/recovery_save.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "program/program.h"
#include "machine/dos_error.h"
#include "services/dos_files.h"

namespace app {

using program::LineBuffer;
using program::Program;
using program::rowLength;

namespace {

// Three digits keep the name within the eight characters DOS allows before the dot.
constexpr int lastRecoveryNumber = 999;

std::string recoveryName(int number) {
    // The longest name, such as "RECOV999.SRL", takes 12 characters and the ending null.
    char name[16];
    std::snprintf(name, sizeof name, "RECOV%03d.SRL", number);
    return name;
}

std::string reasonOf(int dosCode) {
    switch (dosCode) {
    case machine::dosCode::fileNotFound:
    case machine::dosCode::pathNotFound: return "the folder is missing";
    case machine::dosCode::accessDenied: return "access denied";
    case machine::dosCode::writeFault: return "the disk is full";
    case machine::dosCode::writeProtected:
    case machine::dosCode::driveNotReady: return "the drive is not ready";
    case machine::dosCode::invalidDrive: return "no such drive";
    default: return "DOS error " + std::to_string(dosCode);
    }
}

// One folder's attempt: the file written whole, then given the first free
// name. The name given, or nullopt with the reason in failure; a file that
// got no name is discarded.
std::optional<std::string> saveIn(machine::Machine& machine, program::FileSlot& slot,
                                  const std::function<int()>& createPending, const std::string& text,
                                  std::string& failure) {
    // The guard stands before the file is created, so that it covers each way out, an error
    // halfway through the write included.
    const program::FileSlotGuard pending(slot, machine);
    try {
        slot.handle = createPending();
        services::writeFile(machine, *slot.handle, text);
        for (int number = 1; number <= lastRecoveryNumber; ++number) {
            const std::string name = recoveryName(number);
            // False moves on to the next number; a DosError instead ends the attempt for this
            // folder.
            if (services::publishNew(machine, *slot.handle, name)) {
                // The slot is emptied once the file has its name, so that the guard finds nothing
                // pending.
                slot.handle.reset();
                return name;
            }
        }
        failure = "all " + std::to_string(lastRecoveryNumber) + " recovery names are taken";
    } catch (const machine::DosError& error) {
        failure = reasonOf(error.code());
    }
    return std::nullopt;
}

std::string scriptText(const LineBuffer& lines, int last) {
    std::string text;
    // Each row takes rowLength characters and two for CR LF. last must not lie before the first
    // text row, or the size would go wrong; the caller passes a row that holds text.
    text.reserve(static_cast<std::size_t>(last - LineBuffer::firstTextRow + 1) * (rowLength + 2));
    for (int row = LineBuffer::firstTextRow; row <= last; ++row) {
        text += lines.rowText(row);
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::optional<RecoveryOutcome> saveRecoveryFile(Program& program) {
    // An error during start-up can come before the line buffer is created, and then there are no
    // rows to ask about.
    if (program.lines.capacity() == 0) return std::nullopt;
    const auto last = program.lines.lastNonBlankRow();
    if (!last) return std::nullopt;
    machine::Machine& machine = program.machine;
    if (program.beforeRecoverySave) program.beforeRecoverySave();
    // The error that ends the program may have come with a file open.
    program.fileSlot.closeQuietly(machine);
    const std::string text = scriptText(program.lines, *last);
    RecoveryOutcome outcome;
    std::string failure;
    const std::string start = program.startDirectory;
    if (const auto name = saveIn(
            machine, program.fileSlot, [&] { return services::createPendingFile(machine, start); }, text, failure)) {
        // The start directory is stored with its closing backslash, so the name can follow
        // directly.
        outcome.savedAs = start + *name;
        return outcome;
    }
    outcome.failure = start + ": " + failure;
    for (const std::filesystem::path& folder : program.recoveryFolders) {
        if (const auto name = saveIn(
                machine, program.fileSlot, [&] { return services::createPendingHostFile(machine, folder); }, text,
                failure)) {
            // failure still holds the reasons of the folders tried before, so savedAs is what
            // tells success.
            outcome.savedAs = (folder / *name).string();
            return outcome;
        }
        outcome.failure += "; " + folder.string() + ": " + failure;
    }
    return outcome;
}

}  // namespace app
