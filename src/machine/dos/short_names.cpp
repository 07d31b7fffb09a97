#include "machine/dos/short_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "machine/dos/dos_names.h"

namespace machine::dos {

namespace fs = std::filesystem;

namespace {

std::string keyOf(const fs::path& directory) { return directory.lexically_normal().string(); }

bool entryExists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

struct HostEntry {
    std::string name;
    unsigned char type;
};

std::vector<HostEntry> readHostDirectory(const fs::path& directory) {
    std::vector<HostEntry> entries;
    DIR* stream = ::opendir(directory.c_str());
    if (!stream) return entries;
    while (const dirent* entry = ::readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({std::string(name), entry->d_type});
    }
    ::closedir(stream);
    return entries;
}

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

// The directory as it stands, stamped with the wall clock.
DirectoryStamp stampOf(const fs::path& directory) {
    DirectoryStamp stamp;
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) return stamp;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), nanoseconds(info.st_mtim),
            nanoseconds(now)};
}

// Whether a directory read before is as it was then. Its modification time
// tells only when it was well in the past at that reading: a file system
// stamps times from a clock that may lag, so a change just after a reading
// could carry the same time as one just before it.
bool unchanged(const DirectoryStamp& before, const DirectoryStamp& now) {
    constexpr std::int64_t marginNs = 2'000'000'000LL;
    return before.modifiedNs >= 0 && now.modifiedNs == before.modifiedNs && now.device == before.device &&
           now.inode == before.inode && before.modifiedNs < before.readAtNs - marginNs;
}

void give(DirectoryNames& names, const std::string& hostName, const std::string& dosName, unsigned char type) {
    names.byHost[hostName] = NamedEntry{dosName, type, names.readings};
    names.hostByDos[dosName] = hostName;
}

}  // namespace

const DirectoryNames& ShortNames::refresh(const fs::path& directory) {
    DirectoryNames& names = directories_[keyOf(directory)];
    const DirectoryStamp stamp = stampOf(directory);
    if (unchanged(names.stamp, stamp)) return names;
    names.stamp = stamp;
    ++names.readings;
    std::vector<HostEntry> newcomers;
    for (HostEntry& entry : readHostDirectory(directory)) {
        const auto known = names.byHost.find(entry.name);
        if (known == names.byHost.end()) {
            newcomers.push_back(std::move(entry));
        } else {
            known->second.seen = names.readings;
            known->second.hostType = entry.type;
        }
    }
    // Entries that are gone give up their names.
    for (auto it = names.byHost.begin(); it != names.byHost.end();) {
        if (it->second.seen != names.readings) {
            names.hostByDos.erase(it->second.dosName);
            it = names.byHost.erase(it);
        } else {
            ++it;
        }
    }
    if (newcomers.empty()) return names;

    // How many entries share each capitalised form: a fitting name keeps
    // its own only when it is the only one.
    std::unordered_map<std::string, int> capitalised;
    for (const auto& [hostName, entry] : names.byHost) ++capitalised[upperDos(hostName)];
    for (const HostEntry& entry : newcomers) ++capitalised[upperDos(entry.name)];

    // In name order, so that the numbers given do not depend on the host's order.
    std::sort(newcomers.begin(), newcomers.end(),
              [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });
    for (const HostEntry& entry : newcomers) {
        std::string dosName = upperDos(entry.name);
        const bool own = fits83(entry.name) && capitalised[dosName] == 1 && names.hostByDos.count(dosName) == 0;
        if (!own) {
            // A generated name never takes the capitalised form of any
            // entry, so that it cannot clash with a name that fits.
            const std::string stem = shortName(entry.name, 1);
            int& number = names.nextNumber.try_emplace(stem, 1).first->second;
            for (;; ++number) {
                dosName = shortName(entry.name, number);
                if (names.hostByDos.count(dosName) == 0 && capitalised.count(dosName) == 0) break;
            }
        }
        give(names, entry.name, dosName, entry.type);
    }
    return names;
}

std::optional<std::string> ShortNames::hostNameOf(const fs::path& directory, const std::string& dosName) {
    const auto known = directories_.find(keyOf(directory));
    if (known != directories_.end()) {
        const auto it = known->second.hostByDos.find(dosName);
        if (it != known->second.hostByDos.end() && entryExists(directory / it->second)) return it->second;
    }
    const DirectoryNames& names = refresh(directory);
    const auto it = names.hostByDos.find(dosName);
    if (it == names.hostByDos.end()) return std::nullopt;
    return it->second;
}

std::string ShortNames::dosNameOf(const fs::path& directory, const std::string& hostName) {
    const auto known = directories_.find(keyOf(directory));
    if (known != directories_.end()) {
        const auto it = known->second.byHost.find(hostName);
        if (it != known->second.byHost.end()) return it->second.dosName;
    }
    const DirectoryNames& names = refresh(directory);
    const auto it = names.byHost.find(hostName);
    return it == names.byHost.end() ? upperDos(hostName) : it->second.dosName;
}

void ShortNames::claim(const fs::path& directory, const std::string& hostName, const std::string& dosName) {
    DirectoryNames& names = directories_[keyOf(directory)];
    if (names.byHost.count(hostName) != 0 || names.hostByDos.count(dosName) != 0) return;
    give(names, hostName, dosName, DT_UNKNOWN);
}

}  // namespace machine::dos
