/*
 * Cuts a name after its last separator: "C:\TXT\a.srl" gives "A.SRL" and "C:\TXT\", and a name
 * without one leaves dirPart empty.
 */
#include "files/split_name.h"

namespace files {

NameParts splitName(std::string_view name) {
    const std::size_t at = name.find_last_of("\\: ");
    const std::size_t start = at == std::string_view::npos ? 0 : at + 1;
    std::string file(name.substr(start, 80));
    for (char& c : file) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return {file, std::string(name.substr(0, start))};
}

}  // namespace files
