// Any bytes as a script file: the reader keeps within the rows it is given,
// every line fits a row and holds no NUL or CR, and reading the file in two
// pieces gives what reading it whole gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "files/script_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t maxLines = data[0];
    const std::size_t cut = data[1] % size;
    const std::span<const std::uint8_t> bytes(data + 2, size - 2);
    const auto whole = files::readScriptLines(bytes, maxLines);
    if (whole) {
        if (whole->size() > maxLines) std::abort();
        for (const auto& line : *whole) {
            if (line.size() > 32 || line.find('\0') != line.npos || line.find('\r') != line.npos) std::abort();
        }
    }
    files::ScriptReader reader(maxLines);
    const std::size_t first = cut < bytes.size() ? cut : bytes.size();
    if (reader.feed(bytes.first(first))) reader.feed(bytes.subspan(first));
    reader.finish();
    if (reader.tooLong() != !whole) std::abort();
    if (whole && reader.lines() != *whole) std::abort();
    return 0;
}
