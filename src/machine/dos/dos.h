#pragma once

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

#include "machine/dos/drive_mapping.h"

namespace machine::dos {

enum class OpenMode { Read, Write, ReadWrite };

// DOS as the program sees it: drive letters mapped to host directories, a
// current drive, a current directory per drive, and files by handle. Paths
// are DOS paths ("C:\TALKS\SPEECH.SRL", "SETUP.DAT", "..\X"); they resolve
// only inside the mapped drives and never above a drive's root. Failures
// throw DosError with the DOS error number.
class Dos {
public:
    Dos(std::vector<DriveMapping> drives, const std::filesystem::path& workingDirectory);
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

    // The host path an existing DOS path names.
    std::optional<std::filesystem::path> hostPathOf(std::string_view path) const;
    // The host directory of a drive's current directory.
    std::filesystem::path hostCurrentDirectory(int drive) const;

    int open(std::string_view path, OpenMode mode);
    int create(std::string_view path);  // an existing file is emptied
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

    // The DOS name of a host entry (upper case, 8.3 where it fits).
    std::string dosNameOf(const std::string& hostName) const;

protected:
    struct Drive {
        std::filesystem::path root;
        std::vector<std::string> directory;  // DOS names of the current directory's components
        std::vector<std::string> hostDirectory;  // host names of the same components
    };
    struct Resolved {
        int drive;
        std::vector<std::string> dosComponents;
        std::vector<std::string> hostComponents;  // one shorter than dosComponents when the last is missing
        std::filesystem::path hostPath() const;
        std::filesystem::path root;
    };
    // Parses and resolves a path; the last component may be missing when
    // allowMissingLast is set (for creating a file).
    Resolved resolve(std::string_view path, bool allowMissingLast) const;
    const Drive* drive(int number) const;
    std::optional<std::string> findHostEntry(const std::filesystem::path& directory,
                                             const std::string& dosName) const;

private:
    std::array<std::optional<Drive>, 26> drives_{};
    int currentDrive_ = 2;
    std::map<int, std::FILE*> files_;
    int nextHandle_ = 5;  // 0 to 4 are the standard devices
};

// Upper-cases a to z and nothing else, as DOS does with names.
std::string upperDos(std::string_view text);

}  // namespace machine::dos
