#pragma once

#include <cstdint>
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
int createFile(machine::Machine& machine, std::string_view path);  // an existing file is emptied
std::size_t readFile(machine::Machine& machine, int handle, std::span<std::uint8_t> buffer);
void writeFile(machine::Machine& machine, int handle, std::span<const std::uint8_t> data);
void writeFile(machine::Machine& machine, int handle, std::string_view data);
// Makes what was written durable before the caller relies on it.
void commitFile(machine::Machine& machine, int handle);
void closeFile(machine::Machine& machine, int handle);
// Opens one of the program's own installed data files by its bare name, for
// reading; DosError 2 when no data folder holds it.
int openDataFile(machine::Machine& machine, std::string_view name);
bool isFileOpen(machine::Machine& machine, int handle);
void renameFile(machine::Machine& machine, std::string_view from, std::string_view to);
void deleteFile(machine::Machine& machine, std::string_view path);
// Whether a directory entry of that name exists (a file or a directory).
bool entryExists(machine::Machine& machine, std::string_view path);

// The current directory of the current drive as "C:\TALKS" ("C:\" at the root).
std::string currentDirectory(machine::Machine& machine);
void changeDirectory(machine::Machine& machine, std::string_view path);

}  // namespace services
