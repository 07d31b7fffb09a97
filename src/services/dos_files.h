#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace machine {
class Machine;
}

// Files and directories by DOS path, for the subsystems that read and write
// them. Every failure throws machine::DosError with the DOS error number.
namespace services {

enum class FileAccess { Read, Write, ReadWrite };

int openFile(machine::Machine& machine, std::string_view path, FileAccess access);
std::size_t readFile(machine::Machine& machine, int handle, std::span<std::uint8_t> buffer);
void writeFile(machine::Machine& machine, int handle, std::span<const std::uint8_t> data);
void writeFile(machine::Machine& machine, int handle, std::string_view data);
void closeFile(machine::Machine& machine, int handle);
// A file written apart from its directory and given its name only once it
// is whole, so that a failure or a kill part way never leaves a damaged or
// empty file under that name: in a DOS directory ("" for the current one,
// "C:\TALKS"), or in a host folder outside the drives (an emergency save).
// Closing it before it is published discards it.
int createPendingFile(machine::Machine& machine, std::string_view directory);
int createPendingHostFile(machine::Machine& machine, const std::filesystem::path& hostDirectory);
// Puts the pending file in place of name (in its directory), keeping the
// old file's mode, owner and group; the handle is closed either way.
void publishReplacing(machine::Machine& machine, int handle, std::string_view name);
// Gives the pending file a name that must be new: false, with the file
// still pending, when that name is taken.
bool publishNew(machine::Machine& machine, int handle, std::string_view name);
// The name DOS makes of a typed file name: capitals, cut to 8.3
// ("speechdraft.srl" is SPEECHDR.SRL).
std::string dosFileName(std::string_view typed);
// Opens one of the program's own installed data files by its bare name, for
// reading; DosError 2 when no data folder holds it.
int openDataFile(machine::Machine& machine, std::string_view name);
bool isFileOpen(machine::Machine& machine, int handle);
// Whether a directory entry of that name exists (a file or a directory).
bool entryExists(machine::Machine& machine, std::string_view path);

// The attribute byte of an existing entry (directory 10h, system 04h for
// what is neither a file nor a directory); nullopt when there is none.
std::optional<std::uint8_t> entryAttributes(machine::Machine& machine, std::string_view path);
// The host's own name of an entry, its long name ("My Talk.docx" for
// MYTALK~1.DOC), as the long-name functions of later DOS versions give it;
// empty when there is no such entry.
std::string hostFileName(machine::Machine& machine, std::string_view path);
// The DOS path of a file of the host ("C:\TALKS\MYTALK~1.DOC"); nullopt when
// it lies outside every drive.
std::optional<std::string> dosPathOfHostFile(machine::Machine& machine, const std::filesystem::path& hostPath);

// The current directory of the current drive as "C:\TALKS" ("C:\" at the root).
std::string currentDirectory(machine::Machine& machine);
void changeDirectory(machine::Machine& machine, std::string_view path);

}  // namespace services
