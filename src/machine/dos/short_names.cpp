#include "machine/dos/short_names.h"

#include <algorithm>
#include <set>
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

}  // namespace

const DirectoryNames& ShortNames::refresh(const fs::path& directory) {
    DirectoryNames& names = directories_[keyOf(directory)];
    std::vector<std::string> hostNames;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        hostNames.push_back(it->path().filename().string());
    }
    std::sort(hostNames.begin(), hostNames.end());

    // Entries that are gone give up their names.
    const std::set<std::string> present(hostNames.begin(), hostNames.end());
    for (auto it = names.dosByHost.begin(); it != names.dosByHost.end();) {
        if (present.count(it->first) == 0) {
            names.hostByDos.erase(it->second);
            it = names.dosByHost.erase(it);
        } else {
            ++it;
        }
    }

    // How many host names share each capitalised form: a fitting name
    // keeps its own only when it is the only one.
    std::map<std::string, int> capitalised;
    for (const std::string& name : hostNames) ++capitalised[upperDos(name)];

    for (const std::string& name : hostNames) {
        if (names.dosByHost.count(name) != 0) continue;
        std::string dosName = upperDos(name);
        const bool own = fits83(name) && capitalised[dosName] == 1 && names.hostByDos.count(dosName) == 0;
        if (!own) {
            // A generated name never takes the capitalised form of any
            // entry, so that it cannot clash with a name that fits.
            for (int number = 1;; ++number) {
                dosName = shortName(name, number);
                if (names.hostByDos.count(dosName) == 0 && capitalised.count(dosName) == 0) break;
            }
        }
        names.dosByHost[name] = dosName;
        names.hostByDos[dosName] = name;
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
        const auto it = known->second.dosByHost.find(hostName);
        if (it != known->second.dosByHost.end()) return it->second;
    }
    const DirectoryNames& names = refresh(directory);
    const auto it = names.dosByHost.find(hostName);
    return it == names.dosByHost.end() ? upperDos(hostName) : it->second;
}

void ShortNames::claim(const fs::path& directory, const std::string& hostName, const std::string& dosName) {
    DirectoryNames& names = directories_[keyOf(directory)];
    if (names.dosByHost.count(hostName) != 0) return;
    if (names.hostByDos.count(dosName) != 0) return;
    names.dosByHost[hostName] = dosName;
    names.hostByDos[dosName] = hostName;
}

}  // namespace machine::dos
