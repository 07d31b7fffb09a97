#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Directory entry attributes as DOS reports them, from what the host says of
// the entry.
namespace machine::dos {

namespace attribute {
inline constexpr std::uint8_t readOnly = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volumeLabel = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
}  // namespace attribute

// The attribute byte of the entry hostName in directory: directory 10h,
// archive 20h for regular files, system 04h for anything else, hidden 02h
// for names that start with a dot, read-only 01h for files the user cannot
// write (a directory is never read-only). nullopt when the entry is absent:
// gone, a dangling link, or a link that leads outside root.
std::optional<std::uint8_t> attributesOf(const std::filesystem::path& directory, const std::string& hostName,
                                         const std::filesystem::path& root);

// The same for an entry that a reading of the directory reported with its
// host type (DT_DIR, DT_REG, ...), looked up through the open directory
// directoryFd: a directory costs the host nothing, a file one call.
// readOnlyVolume: the directory lies on a volume mounted read-only;
// superuser: the process runs as root (asked once for a whole listing).
std::optional<std::uint8_t> attributesAt(int directoryFd, bool readOnlyVolume, bool superuser,
                                         const std::filesystem::path& directory, const std::string& hostName,
                                         unsigned char hostType, const std::filesystem::path& root);

// Whether the user cannot write an existing file. The superuser's power to
// write anything does not count: a file its owner may not write is
// read-only to every user.
bool isReadOnlyFile(const std::filesystem::path& path);

// Whether a path, with every link followed, stays inside root.
bool staysInside(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace machine::dos
