#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace machine {
class Machine;
}

// Drives and directory listings for the file dialogs, with device errors
// caught by a trap of the program's own so that no prompt ever appears.
namespace services {

// One directory entry's 8.3 name, left-aligned and padded with spaces to 12.
using DirNameSlot = std::array<char, 12>;

struct FloppyTypes {
    std::int16_t typeA;  // CMOS drive type, 0 = none fitted
    std::int16_t typeB;
};

struct DirCount {
    std::uint16_t count;
    std::uint16_t error;  // 0, or the DOS error number
};

// Names that a listing counts.
struct DirNames {
    std::vector<DirNameSlot> names;  // at most 65535, as a count holds
    bool cut = false;                // more entries counted than that
};

// A directory's subdirectories and files, as a file dialog lists them.
struct DirectoryListing {
    DirNames directories;  // as countDirEntries and readDirNames give them for "*.*" and rule -16
    DirNames files;        // the same for the file specification and rule 0
    std::uint16_t error;   // 0, or the DOS error number; both lists are empty after a failure
};

// What checkDrive says of a drive.
enum class DriveStatus : std::int16_t { Ready = 0, OtherError = 1, NotReady = 2, Invalid = 3 };

FloppyTypes floppyDriveTypes(machine::Machine& machine);
// The first character names the drive; an empty text does nothing.
void selectDrive(machine::Machine& machine, std::string_view drive);
// Rule 0 or positive: the search attribute itself; negative: its absolute
// value, and an entry counts only when its attribute bits 0-4 equal it.
DirCount countDirEntries(machine::Machine& machine, std::string_view searchPath, std::int16_t attributeRule);
// Writes one slot per entry that counts, never past the end of slots.
std::uint16_t readDirNames(machine::Machine& machine, std::string_view searchPath, std::int16_t attributeRule,
                           std::vector<DirNameSlot>& slots);
// Both lists of the current directory (the files matching fileSpecification,
// "*.*" or "*.SRL") from one walk of it: what a count and a read of each
// would give, at the cost of one.
DirectoryListing listDirectory(machine::Machine& machine, std::string_view fileSpecification);
DriveStatus checkDrive(machine::Machine& machine, std::string_view drive);

}  // namespace services
