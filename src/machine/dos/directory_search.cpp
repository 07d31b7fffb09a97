/*
 * Runs a whole directory search up front: findFirst resolves the directory, filters its entries by
 * pattern and attributes, and stores the matches in the record searchRecord_ points to. findNext
 * reads no directory and only steps through that record, so host changes made after findFirst do
 * not alter a search under way.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "machine/dos/attributes.h"
#include "machine/dos/dos.h"
#include "machine/dos_error.h"

// Find-first and find-next. The search is inclusive, as DOS's is: plain
// files (read-only and archive ones too) always match, hidden, system and
// directory entries only when their bit is in the search attributes, and
// the volume label is never reported.
namespace machine::dos {

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t selectiveBits = attribute::hidden | attribute::system | attribute::directory;

// A hidden directory (12h) searched with 10h leaves 02h and is rejected; a read-only file (21h)
// masks to 0 and passes any search.
bool wanted(std::uint8_t bits, std::uint8_t searchAttributes) {
    return (bits & selectiveBits & ~searchAttributes) == 0;
}

}  // namespace

const FoundEntry& Dos::findFirst(std::string_view searchPath, std::uint8_t searchAttributes) {
    SearchRecord& record = *searchRecord_;
    // Cleared before anything can throw, so findNext after a failed search cannot continue the old
    // one.
    record = SearchRecord{};
    // The separator stays with the directory: "C:*.TXT" gives "C:" and "*.TXT", and "\X" gives "\"
    // rather than an empty part, which would mean the current directory.
    const auto split = searchPath.find_last_of("\\/:");
    const std::string_view directoryPart =
        split == std::string_view::npos ? std::string_view{} : searchPath.substr(0, split + 1);
    const std::string_view pattern = split == std::string_view::npos ? searchPath : searchPath.substr(split + 1);
    if (pattern.empty()) throw DosError(dosCode::pathNotFound);

    const Resolved directory = resolveDirectory(directoryPart.empty() ? std::string_view(".") : directoryPart);
    const fs::path host = directory.hostPath();
    std::error_code error;
    if (!fs::is_directory(host, error)) throw DosError(dosCode::pathNotFound);

    const SearchPattern compiled(pattern);
    // The drive's root has no components below it and so gets no dot entries.
    if (!directory.hostComponents.empty() && wanted(attribute::directory, searchAttributes)) {
        for (const char* dots : {".", ".."}) {
            if (compiled.matches(dots)) record.matches.push_back({dots, attribute::directory});
        }
    }
    const DirectoryNames& names = names_.refresh(host);
    const int directoryFd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct statvfs volume {};
    const bool readOnlyVolume =
        directoryFd >= 0 && ::fstatvfs(directoryFd, &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
    const bool superuser = ::geteuid() == 0;
    for (const auto& [dosName, hostName] : names.hostByDos) {
        if (!compiled.matches(dosName)) continue;
        // Without a descriptor, DT_UNKNOWN makes attributesAt look the entry up by its path
        // instead.
        const unsigned char type =
            directoryFd < 0 ? static_cast<unsigned char>(DT_UNKNOWN) : names.byHost.at(hostName).hostType;
        const auto bits = attributesAt(directoryFd, readOnlyVolume, superuser, host, hostName, type, directory.root);
        if (bits && wanted(*bits, searchAttributes)) record.matches.push_back({dosName, *bits});
    }
    if (directoryFd >= 0) ::close(directoryFd);
    // Gives the first match, or throws noMoreFiles when nothing matched.
    return findNext();
}

const FoundEntry& Dos::findNext() {
    SearchRecord& record = *searchRecord_;
    if (record.next >= record.matches.size()) throw DosError(dosCode::noMoreFiles);
    // The reference points into the record, so it lasts only until a findFirst refills that
    // record.
    return record.matches[record.next++];
}

}  // namespace machine::dos
