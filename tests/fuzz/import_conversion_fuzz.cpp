// Any file for the import, read in pieces of any size: text in ASCII
// reaches the word wrap byte for byte as it stands; anything else reaches
// it as text, and no piece comes after the import has said stop.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "documents/document_readers.h"
#include "documents/readers/readers.h"
#include "files/import_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t pieceSize = data[0] % 16 + 1;
    const std::size_t stopAfter = data[1];  // bytes fed before the import says stop; 255 never
    const std::span<const std::uint8_t> file(data + 2, size - 2);
    std::size_t offset = 0;
    const files::ReadBytes read = [&](std::span<std::uint8_t> buffer) {
        const std::size_t count = std::min({buffer.size(), pieceSize, file.size() - offset});
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer.begin());
        offset += count;
        return count;
    };
    std::string fed;
    bool stopped = false;
    const auto refusal = files::convertForImport(
        read, "talk.txt",
        [&](std::string_view piece) {
            if (stopped) std::abort();
            fed += piece;
            stopped = stopAfter != 255 && fed.size() >= stopAfter;
            return !stopped;
        },
        documents::linkedDocumentReaders);
    const bool ascii = std::all_of(file.begin(), file.end(), [](std::uint8_t b) { return b < 0x80; });
    const bool document = documents::documentKind(file, "talk.txt") != documents::DocumentKind::PlainText;
    if (ascii && !document && !stopped) {
        if (refusal || fed != std::string(file.begin(), file.end())) std::abort();
    }
    if (refusal && refusal->empty()) std::abort();
    return 0;
}
