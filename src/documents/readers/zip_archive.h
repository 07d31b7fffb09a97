#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "documents/document_text.h"

struct zip;

namespace documents {

// A ZIP archive held in memory (a .docx or an .odt is one), read through
// libzip. What it unpacks is counted over all reads and held to
// documentByteLimit, whatever the archive claims its entries' sizes are.
class ZipArchive {
public:
    // The archive, or the fault when the bytes are no readable ZIP archive.
    static std::variant<ZipArchive, ReadFault> open(std::span<const std::uint8_t> bytes);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    bool has(std::string_view name) const;
    // The entry's bytes; nullopt for an entry that is not there; the fault
    // when it is encrypted, damaged, or would unpack past the limit.
    std::variant<std::optional<std::string>, ReadFault> read(std::string_view name);

private:
    explicit ZipArchive(zip* archive) : archive_(archive) {}

    zip* archive_ = nullptr;
    std::size_t unpacked_ = 0;
};

// The faults of a damaged archive and of one too large to unpack.
ReadFault damagedDocument();
ReadFault unpacksTooLarge();

}  // namespace documents
