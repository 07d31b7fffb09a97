#include "machine/dos/dos.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "machine/dos_error.h"

namespace machine::dos {

namespace fs = std::filesystem;

std::string upperDos(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

namespace {

std::vector<std::string> splitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

int errnoToDos(int error) {
    switch (error) {
    case ENOENT: return dosCode::fileNotFound;
    case ENOTDIR: return dosCode::pathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return dosCode::accessDenied;
    case EMFILE:
    case ENFILE: return dosCode::tooManyOpenFiles;
    case ENOSPC:
    case EDQUOT: return dosCode::writeFault;
    default: return dosCode::accessDenied;
    }
}

}  // namespace

Dos::Dos(std::vector<DriveMapping> drives, const fs::path& workingDirectory) {
    for (const DriveMapping& mapping : drives) {
        drives_[static_cast<std::size_t>(mapping.letter - 'A')] = Drive{mapping.hostDirectory.lexically_normal(), {}, {}};
    }
    // The start drive is the one whose directory holds the working directory
    // most closely; its current directory is the rest of that path.
    const fs::path cwd = workingDirectory.lexically_normal();
    int best = -1;
    std::size_t bestLength = 0;
    for (int number = 0; number < 26; ++number) {
        const auto& entry = drives_[static_cast<std::size_t>(number)];
        if (!entry) continue;
        const fs::path relative = cwd.lexically_relative(entry->root);
        if (relative.empty() || *relative.begin() == "..") continue;
        const std::size_t length = std::distance(entry->root.begin(), entry->root.end());
        if (best < 0 || length > bestLength) {
            best = number;
            bestLength = length;
        }
    }
    if (best < 0) {
        for (int number = 0; number < 26 && best < 0; ++number) {
            if (drives_[static_cast<std::size_t>(number)] && number >= 2) best = number;
        }
        if (best < 0) best = 2;
        currentDrive_ = best;
        return;
    }
    currentDrive_ = best;
    Drive& start = *drives_[static_cast<std::size_t>(best)];
    fs::path here = start.root;
    for (const fs::path& part : cwd.lexically_relative(start.root)) {
        if (part == "." || part.empty()) continue;
        const std::string hostName = part.string();
        here /= hostName;
        start.hostDirectory.push_back(hostName);
        start.directory.push_back(dosNameOf(hostName));
    }
}

Dos::~Dos() {
    for (auto& [handle, file] : files_) std::fclose(file);
}

const Dos::Drive* Dos::drive(int number) const {
    if (number < 0 || number >= 26) return nullptr;
    const auto& entry = drives_[static_cast<std::size_t>(number)];
    return entry ? &*entry : nullptr;
}

void Dos::selectDrive(int drive) {
    if (isValidDrive(drive)) currentDrive_ = drive;
}

bool Dos::isValidDrive(int drive) const { return this->drive(drive) != nullptr; }

bool Dos::isFloppyFitted(int drive) const { return drive < 2 && isValidDrive(drive); }

std::string Dos::currentDirectory(int driveNumber) const {
    const int number = driveNumber == 0 ? currentDrive_ : driveNumber - 1;
    const Drive* entry = drive(number);
    if (!entry) throw DosError(dosCode::invalidDrive);
    std::string text;
    for (const std::string& part : entry->directory) {
        if (!text.empty()) text += '\\';
        text += part;
    }
    return text;
}

fs::path Dos::hostCurrentDirectory(int number) const {
    const Drive* entry = drive(number);
    if (!entry) throw DosError(dosCode::invalidDrive);
    fs::path path = entry->root;
    for (const std::string& part : entry->hostDirectory) path /= part;
    return path;
}

std::string Dos::dosNameOf(const std::string& hostName) const { return upperDos(hostName); }

std::optional<std::string> Dos::findHostEntry(const fs::path& directory, const std::string& dosName) const {
    std::error_code error;
    const std::string wanted = upperDos(dosName);
    // An exact host name is the common case and needs no listing.
    if (fs::exists(directory / dosName, error) && upperDos(dosName) == dosNameOf(dosName)) return dosName;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (dosNameOf(name) == wanted) return name;
    }
    return std::nullopt;
}

fs::path Dos::Resolved::hostPath() const {
    fs::path path = root;
    for (const std::string& part : hostComponents) path /= part;
    return path;
}

Dos::Resolved Dos::resolve(std::string_view path, bool allowMissingLast) const {
    int number = currentDrive_;
    if (path.size() >= 2 && path[1] == ':') {
        number = (static_cast<unsigned char>(path[0]) & 0x1F) - 1;
        path.remove_prefix(2);
    }
    const Drive* entry = drive(number);
    if (!entry) throw DosError(dosCode::invalidDrive);
    const bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
    std::vector<std::string> dosParts = absolute ? std::vector<std::string>{} : entry->directory;
    std::vector<std::string> hostParts = absolute ? std::vector<std::string>{} : entry->hostDirectory;
    const std::vector<std::string> parts = splitComponents(path);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (part == ".") continue;
        if (part == "..") {
            if (!dosParts.empty()) {
                dosParts.pop_back();
                hostParts.pop_back();
            }
            continue;
        }
        fs::path here = entry->root;
        for (const std::string& host : hostParts) here /= host;
        if (!isDirectory(here)) throw DosError(dosCode::pathNotFound);
        const auto found = findHostEntry(here, part);
        if (!found) {
            if (last && allowMissingLast) {
                dosParts.push_back(upperDos(part));
                break;
            }
            throw DosError(last ? dosCode::fileNotFound : dosCode::pathNotFound);
        }
        // A link that leads outside the drive is treated as absent.
        std::error_code error;
        const fs::path target = fs::weakly_canonical(here / *found, error);
        const fs::path root = fs::weakly_canonical(entry->root, error);
        const fs::path inside = target.lexically_relative(root);
        if (error || (!inside.empty() && *inside.begin() == "..")) {
            throw DosError(last ? dosCode::fileNotFound : dosCode::pathNotFound);
        }
        dosParts.push_back(dosNameOf(*found));
        hostParts.push_back(*found);
    }
    return Resolved{number, dosParts, hostParts, entry->root};
}

void Dos::changeDirectory(std::string_view path) {
    if (path.empty()) throw DosError(dosCode::pathNotFound);
    Resolved target = [&] {
        try {
            return resolve(path, false);
        } catch (const DosError& error) {
            if (error.code() == dosCode::fileNotFound) throw DosError(dosCode::pathNotFound);
            throw;
        }
    }();
    if (!isDirectory(target.hostPath())) throw DosError(dosCode::pathNotFound);
    Drive& entry = *drives_[static_cast<std::size_t>(target.drive)];
    entry.directory = target.dosComponents;
    entry.hostDirectory = target.hostComponents;
}

std::optional<fs::path> Dos::hostPathOf(std::string_view path) const {
    try {
        return resolve(path, false).hostPath();
    } catch (const DosError&) {
        return std::nullopt;
    }
}

int Dos::open(std::string_view path, OpenMode mode) {
    const Resolved target = resolve(path, false);
    const fs::path host = target.hostPath();
    if (isDirectory(host)) throw DosError(dosCode::accessDenied);
    const char* flags = mode == OpenMode::Read ? "rb" : "r+b";
    std::FILE* file = std::fopen(host.c_str(), flags);
    if (!file) throw DosError(errnoToDos(errno));
    const int handle = nextHandle_++;
    files_[handle] = file;
    return handle;
}

int Dos::openHostFile(const fs::path& hostPath) {
    if (isDirectory(hostPath)) throw DosError(dosCode::accessDenied);
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (!file) throw DosError(errnoToDos(errno));
    const int handle = nextHandle_++;
    files_[handle] = file;
    return handle;
}

int Dos::create(std::string_view path) {
    Resolved target = resolve(path, true);
    if (target.hostComponents.size() < target.dosComponents.size()) {
        target.hostComponents.push_back(target.dosComponents.back());
    }
    const fs::path host = target.hostPath();
    if (isDirectory(host)) throw DosError(dosCode::accessDenied);
    std::FILE* file = std::fopen(host.c_str(), "w+b");
    if (!file) throw DosError(errnoToDos(errno));
    const int handle = nextHandle_++;
    files_[handle] = file;
    return handle;
}

std::size_t Dos::read(int handle, std::span<std::uint8_t> buffer) {
    const auto it = files_.find(handle);
    if (it == files_.end()) throw DosError(dosCode::invalidHandle);
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), it->second);
    if (count < buffer.size() && std::ferror(it->second)) throw DosError(dosCode::readFault);
    return count;
}

std::size_t Dos::write(int handle, std::span<const std::uint8_t> data) {
    const auto it = files_.find(handle);
    if (it == files_.end()) throw DosError(dosCode::invalidHandle);
    const std::size_t count = std::fwrite(data.data(), 1, data.size(), it->second);
    if (count < data.size()) throw DosError(errnoToDos(errno));
    return count;
}

void Dos::close(int handle) {
    const auto it = files_.find(handle);
    if (it == files_.end()) throw DosError(dosCode::invalidHandle);
    std::FILE* file = it->second;
    files_.erase(it);
    if (std::fclose(file) != 0) throw DosError(errnoToDos(errno));
}

void Dos::commit(int handle) {
    const auto it = files_.find(handle);
    if (it == files_.end()) throw DosError(dosCode::invalidHandle);
    if (std::fflush(it->second) != 0 || ::fsync(::fileno(it->second)) != 0) throw DosError(errnoToDos(errno));
}

void Dos::rename(std::string_view from, std::string_view to) {
    const Resolved source = resolve(from, false);
    Resolved target = resolve(to, true);
    if (target.hostComponents.size() < target.dosComponents.size()) {
        target.hostComponents.push_back(target.dosComponents.back());
    }
    if (std::rename(source.hostPath().c_str(), target.hostPath().c_str()) != 0) throw DosError(errnoToDos(errno));
}

void Dos::remove(std::string_view path) {
    const Resolved target = resolve(path, false);
    if (isDirectory(target.hostPath())) throw DosError(dosCode::accessDenied);
    if (std::remove(target.hostPath().c_str()) != 0) throw DosError(errnoToDos(errno));
}

}  // namespace machine::dos
