/*
 * Opens a ZIP archive over bytes that the caller holds and unpacks entries by name into strings.
 * open yields either a fault or a ZipArchive that owns the libzip handle; read adds what it
 * unpacks to a running total that moves along with the handle, so the limit holds for the archive
 * as a whole. Nothing is written back.
 */
#include "documents/readers/zip_archive.h"

#include <zip.h>

#include <array>
#include <utility>

namespace documents {

ReadFault damagedDocument() { return {"This document is damaged and cannot be read."}; }

ReadFault unpacksTooLarge() { return {"This document unpacks to more than 64 MB."}; }

std::variant<ZipArchive, ReadFault> ZipArchive::open(std::span<const std::uint8_t> bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The archive only reads the bytes, which the caller keeps alive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return damagedDocument();
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    // libzip takes over the source only when the open succeeds; after a failure it is still ours
    // to free.
    if (!archive) {
        zip_source_free(source);
        return damagedDocument();
    }
    return ZipArchive(archive);
}

// The handle is taken out of the other archive, so that only one destructor discards it.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), unpacked_(other.unpacked_) {}

ZipArchive& ZipArchive::operator=(ZipArchive&& other) noexcept {
    if (this != &other) {
        if (archive_) zip_discard(archive_);
        archive_ = std::exchange(other.archive_, nullptr);
        unpacked_ = other.unpacked_;
    }
    return *this;
}

ZipArchive::~ZipArchive() {
    // Discarding closes the archive without writing; the handle is null after a move.
    if (archive_) zip_discard(archive_);
}

bool ZipArchive::has(std::string_view name) const {
    return zip_name_locate(archive_, std::string(name).c_str(), 0) >= 0;
}

std::variant<std::optional<std::string>, ReadFault> ZipArchive::read(std::string_view name) {
    const zip_int64_t index = zip_name_locate(archive_, std::string(name).c_str(), 0);
    // A missing entry is no fault: the caller gets an empty optional and decides.
    if (index < 0) return std::optional<std::string>{};
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        return ReadFault{"This document is protected by a password."};
    }
    // A size that is claimed is only a first guess of the room it needs.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > documentByteLimit - unpacked_) return unpacksTooLarge();
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(archive_));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP) {
            return ReadFault{"This document is protected by a password."};
        }
        return damagedDocument();
    }
    std::string content;
    std::array<char, 65536> chunk{};
    for (;;) {
        const zip_int64_t count = zip_fread(file, chunk.data(), chunk.size());
        if (count < 0) {
            zip_fclose(file);
            return damagedDocument();
        }
        if (count == 0) break;
        const auto size = static_cast<std::size_t>(count);
        // unpacked_ never passes the limit, so the subtraction cannot wrap. With 10 bytes left, a
        // chunk of 11 is refused before it is appended.
        if (size > documentByteLimit - unpacked_) {
            zip_fclose(file);
            return unpacksTooLarge();
        }
        // An entry that is read twice counts twice.
        unpacked_ += size;
        content.append(chunk.data(), size);
    }
    // The checksum is tested at the end of the entry: a damaged one fails here.
    if (zip_fclose(file) != 0) return damagedDocument();
    return std::optional<std::string>(std::move(content));
}

}  // namespace documents
