#include "machine/dos/attributes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine::dos {

namespace fs = std::filesystem;

namespace {

// access() answers for every user but the superuser, who may write
// anything: to them a file whose owner may not write it is read-only.
bool deniesWrite(const fs::path& path, const struct stat& info) {
    if (::geteuid() == 0 && (info.st_mode & S_IWUSR) == 0) return true;
    return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

bool staysInside(const fs::path& path, const fs::path& root) {
    std::error_code error;
    // A link whose target is missing is followed by hand: the canonical form
    // of a path stops at the first part that does not exist.
    fs::path followed = path;
    for (int depth = 0; fs::is_symlink(fs::symlink_status(followed, error)); ++depth) {
        const fs::path link = fs::read_symlink(followed, error);
        if (error || depth == 40) return false;
        followed = link.is_absolute() ? link : followed.parent_path() / link;
    }
    const fs::path target = fs::weakly_canonical(followed, error);
    if (error) return false;
    const fs::path base = fs::weakly_canonical(root, error);
    if (error) return false;
    const fs::path inside = target.lexically_relative(base);
    return !inside.empty() && *inside.begin() != "..";
}

bool isReadOnlyFile(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    return deniesWrite(path, info);
}

std::optional<std::uint8_t> attributesOf(const fs::path& directory, const std::string& hostName, const fs::path& root) {
    const fs::path path = directory / hostName;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    if (S_ISLNK(info.st_mode)) {
        if (!staysInside(path, root) || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    }
    std::uint8_t bits = 0;
    if (S_ISDIR(info.st_mode)) {
        bits = attribute::directory;
    } else if (S_ISREG(info.st_mode)) {
        bits = attribute::archive;
        if (deniesWrite(path, info)) bits |= attribute::readOnly;
    } else {
        bits = attribute::system;
    }
    if (!hostName.empty() && hostName.front() == '.') bits |= attribute::hidden;
    return bits;
}

std::optional<std::uint8_t> attributesAt(int directoryFd, bool readOnlyVolume, bool superuser,
                                         const fs::path& directory, const std::string& hostName, unsigned char hostType,
                                         const fs::path& root) {
    const std::uint8_t hidden = !hostName.empty() && hostName.front() == '.' ? attribute::hidden : 0;
    switch (hostType) {
    case DT_DIR: return static_cast<std::uint8_t>(attribute::directory | hidden);
    case DT_REG: {
        // The same rule as deniesWrite, one host call per file.
        bool readOnly = readOnlyVolume;
        if (!readOnly && superuser) {
            struct stat info {};
            if (::fstatat(directoryFd, hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
            readOnly = (info.st_mode & S_IWUSR) == 0;
        } else if (!readOnly) {
            readOnly = ::faccessat(directoryFd, hostName.c_str(), W_OK, 0) != 0;
        }
        return static_cast<std::uint8_t>(attribute::archive | hidden | (readOnly ? attribute::readOnly : 0));
    }
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK: return static_cast<std::uint8_t>(attribute::system | hidden);
    default: return attributesOf(directory, hostName, root);  // a link, or a host that does not say
    }
}

}  // namespace machine::dos
