#include <cerrno>
#include <unistd.h>

#include "machine/dos/attributes.h"
#include "machine/dos/dos.h"
#include "machine/dos/host_errors.h"
#include "machine/dos_error.h"

// Files by handle. A file marked read-only is never opened for writing,
// emptied or deleted, whatever the host user may do.
namespace machine::dos {

namespace fs = std::filesystem;

namespace {

bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

int Dos::addFile(std::FILE* file) {
    const int handle = nextHandle_++;
    files_[handle] = file;
    return handle;
}

int Dos::open(std::string_view path, OpenMode mode) {
    const Resolved target = resolve(path, false);
    const fs::path host = target.hostPath();
    if (isDirectory(host)) throw DosError(dosCode::accessDenied);
    if (mode != OpenMode::Read && isReadOnlyFile(host)) throw DosError(dosCode::accessDenied);
    std::FILE* file = std::fopen(host.c_str(), mode == OpenMode::Read ? "rb" : "r+b");
    if (!file) throw DosError(dosErrorOf(errno));
    return addFile(file);
}

int Dos::openHostFile(const fs::path& hostPath) {
    if (isDirectory(hostPath)) throw DosError(dosCode::accessDenied);
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (!file) throw DosError(dosErrorOf(errno));
    return addFile(file);
}

int Dos::create(std::string_view path) {
    Resolved target = resolve(path, true);
    const bool made = target.lastMissing();
    if (made) {
        if (!isCreatableName(target.dosComponents.back())) throw DosError(dosCode::pathNotFound);
        target.hostComponents.push_back(target.dosComponents.back());
    }
    if (target.hostComponents.empty()) throw DosError(dosCode::accessDenied);
    const fs::path host = target.hostPath();
    if (isDirectory(host)) throw DosError(dosCode::accessDenied);
    if (!made && isReadOnlyFile(host)) throw DosError(dosCode::accessDenied);
    std::FILE* file = std::fopen(host.c_str(), "w+b");
    if (!file) throw DosError(dosErrorOf(errno));
    if (made) names_.claim(host.parent_path(), target.hostComponents.back(), target.dosComponents.back());
    return addFile(file);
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
    if (count < data.size()) throw DosError(dosErrorOf(errno));
    return count;
}

void Dos::close(int handle) {
    const auto it = files_.find(handle);
    if (it == files_.end()) throw DosError(dosCode::invalidHandle);
    std::FILE* file = it->second;
    files_.erase(it);
    // Buffered data reaches the disk here: a full disk shows at the close.
    if (std::fclose(file) != 0) throw DosError(dosErrorOf(errno));
}

void Dos::commit(int handle) {
    const auto it = files_.find(handle);
    if (it == files_.end()) throw DosError(dosCode::invalidHandle);
    if (std::fflush(it->second) != 0 || ::fsync(::fileno(it->second)) != 0) throw DosError(dosErrorOf(errno));
}

void Dos::rename(std::string_view from, std::string_view to) {
    const Resolved source = resolve(from, false);
    Resolved target = resolve(to, true);
    if (source.hostComponents.empty()) throw DosError(dosCode::accessDenied);
    if (source.drive != target.drive) throw DosError(dosCode::notSameDevice);
    const bool made = target.lastMissing();
    if (made) {
        if (!isCreatableName(target.dosComponents.back())) throw DosError(dosCode::pathNotFound);
        target.hostComponents.push_back(target.dosComponents.back());
    }
    const fs::path host = target.hostPath();
    // An existing file may be replaced, unless it is read-only or a directory.
    if (!made && (isDirectory(host) || isReadOnlyFile(host))) throw DosError(dosCode::accessDenied);
    if (std::rename(source.hostPath().c_str(), host.c_str()) != 0) throw DosError(dosErrorOf(errno));
    if (made) names_.claim(host.parent_path(), target.hostComponents.back(), target.dosComponents.back());
}

void Dos::remove(std::string_view path) {
    const Resolved target = resolve(path, false);
    const fs::path host = target.hostPath();
    if (target.hostComponents.empty() || isDirectory(host)) throw DosError(dosCode::accessDenied);
    if (isReadOnlyFile(host)) throw DosError(dosCode::accessDenied);
    if (std::remove(host.c_str()) != 0) throw DosError(dosErrorOf(errno));
}

}  // namespace machine::dos
