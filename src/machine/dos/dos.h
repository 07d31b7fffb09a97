#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/device_errors.h"
#include "machine/dos/dos_names.h"
#include "machine/dos/drive_mapping.h"
#include "machine/dos/short_names.h"
#include "machine/dos/unique_fd.h"

namespace machine::dos {

enum class OpenMode { Read, Write, ReadWrite };

// One entry that find-first or find-next reports.
struct FoundEntry {
    std::string name;  // the DOS name, 8.3 in upper case
    std::uint8_t attributes;
};

// The disk transfer area of a directory search: what find-next continues.
struct SearchRecord {
    std::vector<FoundEntry> matches;
    std::size_t next = 0;
};

// DOS as the program sees it: drive letters mapped to host directories, a
// current drive, a current directory per drive, 8.3 names, directory
// searches, files by handle and the critical-error handler. Paths are DOS
// paths ("C:\TALKS\SPEECH.SRL", "SETUP.DAT", "..\X"); they resolve only
// inside the mapped drives, never above a drive's root, and a link leading
// outside counts as absent. Nothing is ever written through a link: a name
// whose host entry DOS cannot see (a link out of the drive) is "access
// denied" to every writer, and only regular files open as files, so a FIFO
// or a device never blocks or feeds the program. Failures throw DosError
// with the DOS error number.
//
// A mapped drive whose host directory does not exist is a drive without a
// disk: every call that needs the disk raises device error "drive not
// ready" through the critical-error handler.
class Dos {
public:
    Dos(const std::vector<DriveMapping>& drives, const std::filesystem::path& workingDirectory);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // Drives are numbered from 0 (A:).
    int currentDrive() const { return currentDrive_; }
    // An invalid drive leaves the current one, as the DOS call does.
    void selectDrive(int drive);
    bool isValidDrive(int drive) const;
    // Drives A and B count as floppy drives when they are mapped.
    bool isFloppyFitted(int drive) const;
    int lastDrive() const { return 26; }

    // The current directory of a drive (0 = current, 1 = A:) without the drive
    // and without the leading backslash: "" at the root, "TALKS\2024" below.
    std::string currentDirectory(int driveNumber) const;
    void changeDirectory(std::string_view path);

    // The DOS path of a host path, with the DOS name of each part
    // ("C:\TALKS\MYTALK~1.DOC"), on the drive whose directory holds it most
    // closely; nullopt when no drive holds it.
    std::optional<std::string> dosPathOf(const std::filesystem::path& hostPath) const;
    // The host path an existing DOS path names.
    std::optional<std::filesystem::path> hostPathOf(std::string_view path) const;
    // The host directory of a drive's current directory.
    std::filesystem::path hostCurrentDirectory(int number) const;
    // The attribute byte of an existing entry.
    std::uint8_t attributesOf(std::string_view path) const;

    int open(std::string_view path, OpenMode mode);
    int create(std::string_view path);  // an existing file is emptied

    // A file written apart from the directory and given its name only when
    // it is whole, so that a failure or a kill part way never leaves a
    // damaged or empty file under that name. It is made in a DOS directory
    // ("" for the current one, "C:\TALKS"), or in a host directory outside
    // the drives (for an emergency save; readable by its owner alone there).
    // Closing it unpublished discards it.
    int createPending(std::string_view directory);
    int createPendingOnHost(const std::filesystem::path& hostDirectory);
    // Flushes the pending file to the disk and puts it in place of name in
    // its directory, keeping the mode, owner and group of the file it
    // replaces. The handle is closed whether this succeeds or throws.
    void publishReplacing(int handle, std::string_view name);
    // The same for a name that must be new: false, with the file still
    // pending, when an entry of that name exists already.
    bool publishNew(int handle, std::string_view name);
    // Opens a host file that lies outside the drives, for reading only.
    int openHostFile(const std::filesystem::path& hostPath);
    std::size_t read(int handle, std::span<std::uint8_t> buffer);
    std::size_t write(int handle, std::span<const std::uint8_t> data);
    void close(int handle);
    // Flushes a file's data to the host's disk.
    void commit(int handle);
    void rename(std::string_view from, std::string_view to);
    void remove(std::string_view path);
    bool isOpen(int handle) const { return files_.count(handle) != 0; }

    // Directory searches run in the current search record; nullptr gives
    // back DOS's own. The caller keeps a record it sets alive while it is set.
    SearchRecord* searchRecord() const { return searchRecord_; }
    void setSearchRecord(SearchRecord* record) { searchRecord_ = record ? record : &ownSearchRecord_; }
    // The entries matching a search path such as "*.*" or "C:\TALKS\*.SRL"
    // and the search attributes: plain files always match; hidden, system and
    // directory entries only when their bit is asked for. "." and ".." are
    // found in a subdirectory, not in a root. Throws 3 for a missing path
    // and 12h (no more files) when nothing or nothing more matches.
    const FoundEntry& findFirst(std::string_view searchPath, std::uint8_t searchAttributes);
    const FoundEntry& findNext();

    // The interrupt 24h vector.
    const CriticalErrorHandler& criticalErrorHandler() const { return criticalErrorHandler_; }
    void setCriticalErrorHandler(CriticalErrorHandler handler) { criticalErrorHandler_ = std::move(handler); }

    // The DOS name of an entry of a host directory.
    std::string dosNameOf(const std::filesystem::path& hostDirectory, const std::string& hostName) const;

private:
    struct Drive {
        std::filesystem::path root;
        std::vector<std::string> directory;      // DOS names of the current directory's components
        std::vector<std::string> hostDirectory;  // host names of the same components
    };
    struct Resolved {
        int drive;
        std::vector<std::string> dosComponents;
        std::vector<std::string> hostComponents;  // one shorter than dosComponents when the last is missing
        std::filesystem::path root;
        std::filesystem::path hostPath() const;
        // The host components joined, the path below the drive's root.
        std::string relativePath() const;
        bool lastMissing() const { return hostComponents.size() < dosComponents.size(); }
    };
    // A pending file: where it will be given its name.
    struct PendingFile {
        UniqueFd directory;
        std::filesystem::path hostDirectory;
        std::string dosDirectory;   // "C:\TALKS"; empty for a directory outside the drives
        std::string temporaryName;  // its hidden name while written; empty when it has none
    };
    struct OpenFile {
        std::FILE* file;
        std::optional<PendingFile> pending;
    };
    // Parses and resolves a path; the last component may be missing when
    // allowMissingLast is set (for creating a file).
    Resolved resolve(std::string_view path, bool allowMissingLast) const;
    // A path that must name a directory: a missing one is "path not found".
    Resolved resolveDirectory(std::string_view path) const;
    const Drive* drive(int number) const;
    // The drive whose directory holds the host path most closely; -1 for none.
    int driveHolding(const std::filesystem::path& hostPath) const;
    // Raises "drive not ready" through the handler while the drive has no disk.
    void requireReady(int number) const;
    int addFile(std::FILE* file, std::optional<PendingFile> pending = std::nullopt);
    OpenFile& openFile(int handle);
    // The directory of a drive's root, for opening entries beneath it.
    UniqueFd openRoot(const Resolved& target) const;
    // Opens an existing entry as a regular file (host flags O_RDONLY, O_RDWR
    // ...); anything else is access denied.
    UniqueFd openRegular(const Resolved& target, int flags) const;
    int makePending(UniqueFd directory, std::filesystem::path hostDirectory, std::string dosDirectory, mode_t mode);
    // Gives a pending file the host name hostName in its directory, over an
    // entry there when replace is set. False when !replace and it exists.
    bool place(PendingFile& pending, std::FILE* file, const std::string& hostName, bool replace);
    // A name in the pending file's DOS directory, resolved; a new one must
    // be a name DOS can create.
    Resolved resolvePendingName(const PendingFile& pending, std::string_view name) const;
    void discard(int handle);
    // Runs placeIt(pending, file) on a pending file: true when it was
    // placed (the handle is closed then), false to keep it pending; a
    // failure discards it.
    template <typename Place>
    bool publish(int handle, Place placeIt);
    // Removes the temporary files that earlier runs left in a directory.
    void removeStaleTemporaries(int directoryFd) const;
    // Notes when this run began and tidies the start directory.
    void startTidying(const std::filesystem::path& hostDirectory);

    std::array<std::optional<Drive>, 26> drives_{};
    int currentDrive_ = 2;
    std::map<int, OpenFile> files_;
    // Leftovers older than this (wall clock, nanoseconds) are no longer being written.
    std::int64_t staleBeforeNs_ = 0;
    int nextHandle_ = 5;  // 0 to 4 are the standard devices
    mutable ShortNames names_;
    SearchRecord ownSearchRecord_;
    SearchRecord* searchRecord_ = &ownSearchRecord_;
    CriticalErrorHandler criticalErrorHandler_;
};

}  // namespace machine::dos
