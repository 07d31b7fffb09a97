#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

// The DOS names of host directory entries. A host name that fits 8.3 and is
// unique in its directory when case is ignored is shown in capitals; any
// other gets a generated short name. A name once given stays with its entry
// for the life of the process, so a listing never renames what the user saw.
namespace machine::dos {

struct NamedEntry {
    std::string dosName;
    unsigned char hostType;  // the directory entry's type as the host reports it (DT_REG, DT_DIR, ...)
    std::uint64_t seen;      // the last reading of the directory that found it
};

// When a directory was last read, to tell whether it has changed since.
struct DirectoryStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedNs = -1;  // the directory's modification time as read before the reading
    std::int64_t readAtNs = 0;     // the wall clock at the reading
};

struct DirectoryNames {
    std::unordered_map<std::string, NamedEntry> byHost;
    std::map<std::string, std::string> hostByDos;  // in DOS name order
    // Where the search for a free "~N" starts, per generated name stem, so
    // that many similar names cost no more than a few.
    std::unordered_map<std::string, int> nextNumber;
    std::uint64_t readings = 0;
    DirectoryStamp stamp;
};

class ShortNames {
public:
    // Reads the directory afresh: new entries get their names, entries that
    // are gone give theirs up. A directory that cannot be read has no entries.
    // A directory unchanged since its last reading is not read again.
    const DirectoryNames& refresh(const std::filesystem::path& directory);

    // The host entry a DOS name stands for, reading the directory only when
    // the name is not known yet or its entry has gone.
    std::optional<std::string> hostNameOf(const std::filesystem::path& directory, const std::string& dosName);

    // The DOS name of one host entry.
    std::string dosNameOf(const std::filesystem::path& directory, const std::string& hostName);

    // A file made under a typed name keeps that name even if a host entry
    // differing only in case turns up beside it.
    void claim(const std::filesystem::path& directory, const std::string& hostName, const std::string& dosName);

private:
    std::map<std::string, DirectoryNames> directories_;
};

}  // namespace machine::dos
