/*
 * Translates between DOS paths and host paths and keeps the current drive plus a current directory
 * for each drive. A DOS path goes through resolve, which walks it one component at a time and
 * carries the DOS names and the host names in two parallel lists. changeDirectory stores both
 * lists back in the drive, and later relative paths start from them. The constructor fills the
 * same state from a host path, using driveHolding to pick the drive, as dosPathOf does. Lookup
 * failures leave as DosError, except from hostPathOf, which answers nullopt.
 */
#include "machine/dos/dos.h"

#include <sys/stat.h>

#include "machine/dos/attributes.h"
#include "machine/dos_error.h"

namespace machine::dos {

namespace fs = std::filesystem;

namespace {

// Empty components are dropped, so "\A\\B\" gives A and B. The leading separator is lost too,
// which is why resolve tests for an absolute path before it splits.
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

// A failing lookup counts as "not a directory" instead of throwing. Links are followed here,
// unlike in isLink.
bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isLink(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

Dos::Dos(const std::vector<DriveMapping>& drives, const fs::path& workingDirectory) {
    // The letter indexes the array directly, so it must be 'A' to 'Z'. A later mapping of the same
    // letter replaces an earlier one.
    for (const DriveMapping& mapping : drives) {
        drives_[static_cast<std::size_t>(mapping.letter - 'A')] =
            Drive{mapping.hostDirectory.lexically_normal(), {}, {}};
    }
    // The start drive is the one whose directory holds the working directory
    // most closely; its current directory is the rest of that path.
    const fs::path cwd = workingDirectory.lexically_normal();
    const int best = driveHolding(cwd);
    if (best < 0) {
        int first = -1;
        // The search begins at C:, so a floppy letter is not picked as the start drive here. With
        // nothing mapped from C: up, currentDrive_ is 2 without a drive behind it, hence the
        // validity test before its root is read.
        for (int number = 2; number < 26 && first < 0; ++number) {
            if (drives_[static_cast<std::size_t>(number)]) first = number;
        }
        currentDrive_ = first < 0 ? 2 : first;
        startTidying(isValidDrive(currentDrive_) ? drives_[static_cast<std::size_t>(currentDrive_)]->root : fs::path());
        return;
    }
    currentDrive_ = best;
    Drive& start = *drives_[static_cast<std::size_t>(best)];
    fs::path here = start.root;
    for (const fs::path& part : cwd.lexically_relative(start.root)) {
        if (part == "." || part.empty()) continue;
        const std::string hostName = part.string();
        // The DOS name is looked up in the parent directory, so here may grow only after both
        // names are stored.
        start.directory.push_back(names_.dosNameOf(here, hostName));
        start.hostDirectory.push_back(hostName);
        here /= hostName;
    }
    startTidying(here);
}

// Depth is counted in path elements: with C: on "/" (1) and D: on "/home/u" (3), "/home/u/talks"
// goes to D:. On equal depth the lower letter stays, because only a greater length replaces it.
int Dos::driveHolding(const fs::path& hostPath) const {
    int best = -1;
    std::size_t bestLength = 0;
    for (int number = 0; number < 26; ++number) {
        const auto& entry = drives_[static_cast<std::size_t>(number)];
        if (!entry) continue;
        const fs::path relative = hostPath.lexically_relative(entry->root);
        // An empty result means no relative path exists, and a leading ".." means the path lies
        // outside this root.
        if (relative.empty() || *relative.begin() == "..") continue;
        const auto length = static_cast<std::size_t>(std::distance(entry->root.begin(), entry->root.end()));
        if (best < 0 || length > bestLength) {
            best = number;
            bestLength = length;
        }
    }
    return best;
}

std::optional<std::string> Dos::dosPathOf(const fs::path& hostPath) const {
    const fs::path path = hostPath.lexically_normal();
    const int number = driveHolding(path);
    if (number < 0) return std::nullopt;
    const Drive& entry = *drives_[static_cast<std::size_t>(number)];
    std::string dosPath = std::string(1, static_cast<char>('A' + number)) + ":";
    fs::path here = entry.root;
    for (const fs::path& part : path.lexically_relative(entry.root)) {
        if (part == "." || part.empty()) continue;
        const std::string hostName = part.string();
        dosPath += '\\' + names_.dosNameOf(here, hostName);
        here /= hostName;
    }
    // Only "C:" was built, so the path is the root itself and needs its backslash.
    if (dosPath.size() == 2) dosPath += '\\';
    return dosPath;
}

// The loop ends only when every entry has left files_, so discard must erase the handle it is
// given.
Dos::~Dos() {
    while (!files_.empty()) {
        const int handle = files_.begin()->first;
        if (files_.begin()->second.pending) {
            discard(handle);
        } else {
            std::fclose(files_.begin()->second.file);
            files_.erase(handle);
        }
    }
}

// Returns nullptr both for a number out of range and for an unmapped letter, so callers need just
// one test.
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

// The drive must be mapped: entry is used without a test, so callers check it first. Without a
// handler the call fails at once; with one, the loop runs for as long as it answers Retry and the
// directory is absent.
void Dos::requireReady(int number) const {
    const Drive* entry = drive(number);
    while (!isDirectory(entry->root)) {
        const CriticalAction action = criticalErrorHandler_
                                          ? criticalErrorHandler_(DeviceError{number, deviceCode::driveNotReady})
                                          : CriticalAction::Fail;
        // Without a disk there is nothing to carry on with: ignore fails the
        // call as fail does, and only retry looks again.
        if (action != CriticalAction::Retry) throw DosError(dosCode::writeProtected + deviceCode::driveNotReady);
    }
}

std::string Dos::currentDirectory(int driveNumber) const {
    // Here 0 is the current drive and 3 is C:, while the other methods count from 0, so 3 becomes
    // 2.
    const int number = driveNumber == 0 ? currentDrive_ : driveNumber - 1;
    const Drive* entry = drive(number);
    if (!entry) throw DosError(dosCode::invalidDrive);
    // The text could be built from memory alone; this check makes an absent disk raise its error
    // all the same.
    requireReady(number);
    std::string text;
    for (const std::string& part : entry->directory) {
        if (!text.empty()) text += '\\';
        text += part;
    }
    return text;
}

// Takes a number counted from 0 and does not call requireReady, so the path returned may not exist
// on the host.
fs::path Dos::hostCurrentDirectory(int number) const {
    const Drive* entry = drive(number);
    if (!entry) throw DosError(dosCode::invalidDrive);
    fs::path path = entry->root;
    for (const std::string& part : entry->hostDirectory) path /= part;
    return path;
}

std::string Dos::dosNameOf(const fs::path& hostDirectory, const std::string& hostName) const {
    return names_.dosNameOf(hostDirectory, hostName);
}

fs::path Dos::Resolved::hostPath() const {
    fs::path path = root;
    for (const std::string& part : hostComponents) path /= part;
    return path;
}

// Has no leading slash and is empty for the root, because it is opened relative to the root's
// descriptor.
std::string Dos::Resolved::relativePath() const {
    std::string path;
    for (const std::string& part : hostComponents) {
        if (!path.empty()) path += '/';
        path += part;
    }
    return path;
}

Dos::Resolved Dos::resolve(std::string_view path, bool allowMissingLast) const {
    int number = currentDrive_;
    if (path.size() >= 2 && path[1] == ':') {
        // The low five bits are the same for both cases: 'C' (43h) and 'c' (63h) give 3, hence
        // drive 2. '@' gives -1, which drive() rejects.
        number = (static_cast<unsigned char>(path[0]) & 0x1F) - 1;
        path.remove_prefix(2);
    }
    const Drive* entry = drive(number);
    if (!entry) throw DosError(dosCode::invalidDrive);
    requireReady(number);
    // "C:X" has a drive but no leading separator, so it starts from that drive's own current
    // directory.
    const bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
    Resolved result{number, absolute ? std::vector<std::string>{} : entry->directory,
                    absolute ? std::vector<std::string>{} : entry->hostDirectory, entry->root};
    const std::vector<std::string> parts = splitComponents(path);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const std::string wanted = typedDosName(parts[i]);
        if (wanted == ".") continue;
        if (wanted == "..") {
            // The root is its own parent: no path reaches above it.
            if (!result.dosComponents.empty()) {
                // Both lists have equal length here and must shrink together; only a missing last
                // component makes them differ, and that ends the walk.
                result.dosComponents.pop_back();
                result.hostComponents.pop_back();
            }
            continue;
        }
        const fs::path here = result.hostPath();
        // Catches a file used as a directory: "A.TXT\B" is "path not found", even though B is the
        // last component.
        if (!isDirectory(here)) throw DosError(dosCode::pathNotFound);
        auto found = names_.hostNameOf(here, wanted);
        // Resetting found sends an outside link down the same branch as a missing name. With
        // allowMissingLast it therefore looks like a new name, and create and rename must still
        // refuse to replace the host entry.
        if (found && isLink(here / *found) && !staysInside(here / *found, entry->root)) found.reset();
        if (!found) {
            if (last && allowMissingLast) {
                // Only the DOS name is added, and that difference in length is what lastMissing
                // reports.
                result.dosComponents.push_back(wanted);
                break;
            }
            throw DosError(last ? dosCode::fileNotFound : dosCode::pathNotFound);
        }
        result.dosComponents.push_back(wanted);
        result.hostComponents.push_back(*found);
    }
    return result;
}

// Only the error code is adapted. A path naming an existing file still resolves, so
// changeDirectory tests for a directory itself.
Dos::Resolved Dos::resolveDirectory(std::string_view path) const {
    try {
        return resolve(path, false);
    } catch (const DosError& error) {
        if (error.code() == dosCode::fileNotFound) throw DosError(dosCode::pathNotFound);
        throw;
    }
}

void Dos::changeDirectory(std::string_view path) {
    // resolve would take an empty path as the current directory, so it is refused first.
    if (path.empty()) throw DosError(dosCode::pathNotFound);
    const Resolved target = resolveDirectory(path);
    if (!isDirectory(target.hostPath())) throw DosError(dosCode::pathNotFound);
    // Only the target drive's directory changes; "D:\X" given while on C: leaves currentDrive_
    // alone.
    Drive& entry = *drives_[static_cast<std::size_t>(target.drive)];
    entry.directory = target.dosComponents;
    entry.hostDirectory = target.hostComponents;
}

// Every DosError becomes nullopt, "drive not ready" included, though the critical-error handler
// may already have been called by then.
std::optional<fs::path> Dos::hostPathOf(std::string_view path) const {
    try {
        return resolve(path, false).hostPath();
    } catch (const DosError&) {
        return std::nullopt;
    }
}

std::uint8_t Dos::attributesOf(std::string_view path) const {
    const Resolved target = resolve(path, false);
    // A drive's root has no component to look up in a parent, and back() on the empty list would
    // be undefined.
    if (target.hostComponents.empty()) return attribute::directory;
    const fs::path host = target.hostPath();
    const auto bits = dos::attributesOf(host.parent_path(), target.hostComponents.back(), target.root);
    if (!bits) throw DosError(dosCode::fileNotFound);
    return *bits;
}

}  // namespace machine::dos
