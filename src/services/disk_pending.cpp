// Stand-in for the disk services until the DOS layer's own implementation
// is merged: drives answer, listings are empty.
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "services/disk.h"

namespace services {

FloppyTypes floppyDriveTypes(machine::Machine& machine) {
    // A fitted drive reads as type 4 whatever its kind.
    return {static_cast<std::int16_t>(machine.dos().isFloppyFitted(0) ? 4 : 0),
            static_cast<std::int16_t>(machine.dos().isFloppyFitted(1) ? 4 : 0)};
}

void selectDrive(machine::Machine& machine, std::string_view drive) {
    // The low five bits make either case of a letter 1 to 26: 'C' (0x43) and 'c' (0x63) both give
    // 3, which becomes drive 2 counted from 0.
    if (!drive.empty()) machine.dos().selectDrive((static_cast<unsigned char>(drive[0]) & 0x1F) - 1);
}

DirCount countDirEntries(machine::Machine&, std::string_view, std::int16_t) { return {0, 0}; }

// The slots stay as the caller passed them, which agrees with the count of 0 above.
std::uint16_t readDirNames(machine::Machine&, std::string_view, std::int16_t, std::vector<DirNameSlot>&) {
    return 0;
}

DriveStatus checkDrive(machine::Machine& machine, std::string_view drive) {
    // An empty text is answered without asking about a drive.
    if (drive.empty()) return DriveStatus::Ready;
    return machine.dos().isValidDrive((static_cast<unsigned char>(drive[0]) & 0x1F) - 1) ? DriveStatus::Ready
                                                                                          : DriveStatus::Invalid;
}

}  // namespace services
