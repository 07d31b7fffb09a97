// Any bytes as a text file to import: the rows never pass the room given,
// each holds at most 32 printable characters, the counter never names a row
// beyond the one after the last, and text is said to be cut only when the
// rows are full.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "files/text_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t maxRows = data[0] % 64;
    files::TextImport import(maxRows);
    for (std::size_t k = 1; k < size; ++k) {
        if (import.feed(data[k]) == files::TextImport::Step::Stop) break;
        if (import.counter() > static_cast<int>(import.rows().size()) + 1) std::abort();
    }
    import.finish();
    const auto& rows = import.rows();
    if (rows.size() > maxRows) std::abort();
    if (import.cut() && rows.size() != maxRows) std::abort();
    for (const auto& row : rows) {
        if (row.size() > 32) std::abort();
        for (const char c : row) {
            if (c < 32 || c > 126) std::abort();
        }
    }
    if (files::importTextRows(std::span(data + 1, size - 1), maxRows) != rows) std::abort();
    return 0;
}
