#include "services/disk.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "machine/dos/attributes.h"
#include "machine/dos/dos.h"
#include "machine/dos_error.h"
#include "machine/machine.h"
#include "services/device_error_trap.h"

namespace services {

namespace {

// The work buffer of a listing holds 80 bytes: at most 79 characters of
// the search path, cut short at a NUL, and the NUL DOS needs.
constexpr std::size_t searchPathLimit = 79;

std::string workBuffer(std::string_view searchPath) {
    searchPath = searchPath.substr(0, std::min(searchPath.size(), searchPathLimit));
    return std::string(searchPath.substr(0, searchPath.find('\0')));
}

// A count is a 16-bit number.
constexpr std::size_t maxCount = 0xFFFF;

int driveNumberOf(char letter) { return static_cast<unsigned char>(letter) & 0x1F; }

// A name up to its NUL, padded with spaces to the slot's 12 bytes.
void fillSlot(DirNameSlot& slot, const std::string& name) {
    slot.fill(' ');
    const std::string_view text = std::string_view(name).substr(0, name.find('\0'));
    std::copy_n(text.begin(), std::min(text.size(), slot.size()), slot.begin());
}

// The caller's search record is set aside while a listing uses its own.
class PrivateSearchRecord {
public:
    explicit PrivateSearchRecord(machine::dos::Dos& dos) : dos_(dos), saved_(dos.searchRecord()) {
        dos_.setSearchRecord(&own_);
    }
    ~PrivateSearchRecord() { dos_.setSearchRecord(saved_); }
    PrivateSearchRecord(const PrivateSearchRecord&) = delete;
    PrivateSearchRecord& operator=(const PrivateSearchRecord&) = delete;

private:
    machine::dos::Dos& dos_;
    machine::dos::SearchRecord* saved_;
    machine::dos::SearchRecord own_;
};

// Walks the entries of a search path that count under an attribute rule,
// calling visit with each name and attribute byte; returns the error that ended the walk (0
// when it ran out of entries).
template <typename Visit>
std::uint16_t walkEntries(machine::Machine& machine, std::string_view searchPath, std::int16_t attributeRule,
                          Visit visit) {
    DeviceErrorTrap trap(machine);
    machine::dos::Dos& dos = machine.dos();
    PrivateSearchRecord record(dos);
    const std::string buffer = workBuffer(searchPath);
    if (buffer.empty()) return machine::dosCode::fileNotFound;
    const int magnitude = std::abs(static_cast<int>(attributeRule));
    const auto searchAttributes = static_cast<std::uint8_t>(magnitude & 0xFF);
    const bool exact = attributeRule < 0;
    std::uint16_t error = 0;
    try {
        const machine::dos::FoundEntry* entry = &dos.findFirst(buffer, searchAttributes);
        for (;;) {
            if (trap.errorAfter(0) != 0) break;
            if (!exact || (entry->attributes & 0x1F) == searchAttributes) visit(entry->name, entry->attributes);
            entry = &dos.findNext();
        }
    } catch (const machine::DosError& failure) {
        error = static_cast<std::uint16_t>(failure.code());
    }
    error = trap.errorAfter(error);
    return error == machine::dosCode::noMoreFiles ? 0 : error;
}

}  // namespace

FloppyTypes floppyDriveTypes(machine::Machine& machine) {
    // CMOS register 10h: the first drive's type in the high nibble, the
    // second's in bits 2-0. The emulated PC has no interrupts to hold off
    // between the two port accesses.
    machine.out(0x70, 0x10);
    const std::uint8_t value = machine.in(0x71);
    return {static_cast<std::int16_t>(value >> 4), static_cast<std::int16_t>(value & 0x07)};
}

void selectDrive(machine::Machine& machine, std::string_view drive) {
    DeviceErrorTrap trap(machine);
    if (drive.empty()) return;
    machine.dos().selectDrive(driveNumberOf(drive.front()) - 1);
}

DirCount countDirEntries(machine::Machine& machine, std::string_view searchPath, std::int16_t attributeRule) {
    std::uint32_t count = 0;
    const std::uint16_t error =
        walkEntries(machine, searchPath, attributeRule, [&](const std::string&, std::uint8_t) { ++count; });
    if (error != 0) return {0, error};
    return {static_cast<std::uint16_t>(std::min<std::uint32_t>(count, maxCount)), 0};
}

std::uint16_t readDirNames(machine::Machine& machine, std::string_view searchPath, std::int16_t attributeRule,
                           std::vector<DirNameSlot>& slots) {
    // The slots were sized from a count made just before; should the
    // directory have grown since, the names beyond them are left out.
    std::size_t next = 0;
    return walkEntries(machine, searchPath, attributeRule, [&](const std::string& name, std::uint8_t) {
        if (next < slots.size()) fillSlot(slots[next++], name);
    });
}

DirectoryListing listDirectory(machine::Machine& machine, std::string_view fileSpecification) {
    DirectoryListing listing{{}, {}, 0};
    const machine::dos::SearchPattern files(workBuffer(fileSpecification));
    const auto keep = [](DirNames& list, const std::string& name) {
        if (list.names.size() == maxCount) {
            list.cut = true;
            return;
        }
        fillSlot(list.names.emplace_back(), name);
    };
    // The search for directories returns the plain files too: exactly those
    // that rule 0 counts, hidden and system entries left out.
    listing.error =
        walkEntries(machine, "*.*", machine::dos::attribute::directory,
                    [&](const std::string& name, std::uint8_t attributes) {
                        if ((attributes & 0x1F) == machine::dos::attribute::directory) {
                            keep(listing.directories, name);
                        } else if ((attributes & machine::dos::attribute::directory) == 0 && files.matches(name)) {
                            keep(listing.files, name);
                        }
                    });
    if (listing.error != 0) listing = DirectoryListing{{}, {}, listing.error};
    return listing;
}

DriveStatus checkDrive(machine::Machine& machine, std::string_view drive) {
    DeviceErrorTrap trap(machine);
    const int number = drive.empty() ? 0 : driveNumberOf(drive.front());
    std::uint16_t error = 0;
    try {
        machine.dos().currentDirectory(number);
    } catch (const machine::DosError& failure) {
        error = static_cast<std::uint16_t>(failure.code());
    }
    error = trap.errorAfter(error);
    switch (error & 0xFF) {
    case 0x00: return DriveStatus::Ready;
    case 0x0F: return DriveStatus::Invalid;
    case 0x15:
    case 0x5C: return DriveStatus::NotReady;
    default: return DriveStatus::OtherError;
    }
}

}  // namespace services
