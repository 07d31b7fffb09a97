/*
 * Passes file and directory work to the machine's DOS object and keeps nothing of its own. A
 * handle from an open or create call goes on to the read, write and close calls, and a pending one
 * to a publish call. A DosError passes through to the caller except in the attribute query, while
 * the name lookups report a missing entry by an empty result.
 */
#include "services/dos_files.h"

#include "machine/dos/dos.h"
#include "machine/dos_error.h"
#include "machine/machine.h"

namespace services {

int openFile(machine::Machine& machine, std::string_view path, FileAccess access) {
    // Any value other than Read or Write opens for both.
    const auto mode = access == FileAccess::Read    ? machine::dos::OpenMode::Read
                      : access == FileAccess::Write ? machine::dos::OpenMode::Write
                                                    : machine::dos::OpenMode::ReadWrite;
    return machine.dos().open(path, mode);
}

std::size_t readFile(machine::Machine& machine, int handle, std::span<std::uint8_t> buffer) {
    return machine.dos().read(handle, buffer);
}

void writeFile(machine::Machine& machine, int handle, std::span<const std::uint8_t> data) {
    machine.dos().write(handle, data);
}

void writeFile(machine::Machine& machine, int handle, std::string_view data) {
    // The text goes out as its raw bytes, exactly data.size() of them, with no terminator or line
    // end added.
    machine.dos().write(handle, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

int createPendingFile(machine::Machine& machine, std::string_view directory) {
    return machine.dos().createPending(directory);
}

int createPendingHostFile(machine::Machine& machine, const std::filesystem::path& hostDirectory) {
    return machine.dos().createPendingOnHost(hostDirectory);
}

void publishReplacing(machine::Machine& machine, int handle, std::string_view name) {
    machine.dos().publishReplacing(handle, name);
}

bool publishNew(machine::Machine& machine, int handle, std::string_view name) {
    return machine.dos().publishNew(handle, name);
}

std::string dosFileName(std::string_view typed) { return machine::dos::typedDosName(typed); }

void closeFile(machine::Machine& machine, int handle) { machine.dos().close(handle); }

int openDataFile(machine::Machine& machine, std::string_view name) {
    const auto path = machine.findDataFile(name);
    // The lookup reports a missing file by an empty result, which becomes an exception here like
    // the other open failures.
    if (!path) throw machine::DosError(machine::dosCode::fileNotFound);
    return machine.dos().openHostFile(*path);
}

bool isFileOpen(machine::Machine& machine, int handle) { return machine.dos().isOpen(handle); }

bool entryExists(machine::Machine& machine, std::string_view path) {
    return machine.dos().hostPathOf(path).has_value();
}

std::optional<std::uint8_t> entryAttributes(machine::Machine& machine, std::string_view path) {
    // Any DosError, whatever its number, becomes nullopt.
    try {
        return machine.dos().attributesOf(path);
    } catch (const machine::DosError&) {
        return std::nullopt;
    }
}

std::string hostFileName(machine::Machine& machine, std::string_view path) {
    const auto host = machine.dos().hostPathOf(path);
    return host ? host->filename().string() : std::string();
}

std::optional<std::string> dosPathOfHostFile(machine::Machine& machine, const std::filesystem::path& hostPath) {
    return machine.dos().dosPathOf(hostPath);
}

std::string currentDirectory(machine::Machine& machine) {
    auto& dos = machine.dos();
    // Drive 0 is A, so 2 gives 'C'. The root's backslash is added here: "TALKS" becomes
    // "C:\TALKS", and an empty directory leaves "C:\".
    return std::string(1, static_cast<char>('A' + dos.currentDrive())) + ":\\" + dos.currentDirectory(0);
}

void changeDirectory(machine::Machine& machine, std::string_view path) { machine.dos().changeDirectory(path); }

}  // namespace services
