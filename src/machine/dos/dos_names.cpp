/*
 * Applies the 8.3 naming rules to strings, without touching the host or keeping shared state.
 * Typed names are cut and upper-cased, while host names are either accepted as they stand or given
 * a generated name. For searches, pattern and name are both laid out as 11 fixed positions by
 * fields, so matching compares them character by character.
 */
#include "machine/dos/dos_names.h"

#include <array>

namespace machine::dos {

std::string upperDos(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

// Dots, wildcards, spaces and bytes beyond ASCII are refused. fits83 and isCreatableName rely on
// this to reject a second dot.
bool isDosNameCharacter(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view punctuation = "!#$%&'()-@^_`{}~";
    return punctuation.find(c) != std::string_view::npos;
}

namespace {

// Empty text passes, so callers test for emptiness where it matters.
bool allNameCharacters(std::string_view text) {
    for (const char c : text) {
        if (!isDosNameCharacter(c)) return false;
    }
    return true;
}

// The name and extension fields of a name or pattern, 8 and 3 characters
// padded with spaces; "*" fills the rest of its field with "?".
std::array<char, 11> fields(std::string_view text) {
    std::array<char, 11> result;
    result.fill(' ');
    const auto dot = text.find('.');
    auto fill = [&](std::string_view part, std::size_t at, std::size_t width) {
        for (std::size_t i = 0; i < part.size() && i < width; ++i) {
            if (part[i] == '*') {
                for (std::size_t j = i; j < width; ++j) result[at + j] = '?';
                return;
            }
            result[at + i] = part[i];
        }
    };
    fill(text.substr(0, dot), 0, 8);
    if (dot != std::string_view::npos) fill(text.substr(dot + 1), 8, 3);
    return result;
}

}  // namespace

bool fits83(std::string_view name) {
    const auto dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    if (base.empty() || base.size() > 8 || !allNameCharacters(base)) return false;
    if (dot == std::string_view::npos) return true;
    const std::string_view extension = name.substr(dot + 1);
    return !extension.empty() && extension.size() <= 3 && allNameCharacters(extension);
}

std::string typedDosName(std::string_view typed) {
    // These must return early: split at the first dot, they would lose their meaning as directory
    // names.
    if (typed == "." || typed == "..") return std::string(typed);
    const auto dot = typed.find('.');
    std::string name = upperDos(typed.substr(0, dot).substr(0, 8));
    if (dot != std::string_view::npos) {
        const std::string extension = upperDos(typed.substr(dot + 1).substr(0, 3));
        // A trailing dot disappears, so "A." and "A" are the same name. Forbidden characters stay
        // in and are left to isCreatableName.
        if (!extension.empty()) name += "." + extension;
    }
    return name;
}

bool isCreatableName(std::string_view dosName) {
    const auto dot = dosName.find('.');
    const std::string_view base = dosName.substr(0, dot);
    if (base.empty() || !allNameCharacters(base)) return false;
    return dot == std::string_view::npos || allNameCharacters(dosName.substr(dot + 1));
}

std::string shortName(std::string_view hostName, int number) {
    // Leading dots mark hidden host names; they take no part in the name.
    while (!hostName.empty() && hostName.front() == '.') hostName.remove_prefix(1);
    // The last dot separates the extension here, unlike in typed names: "my.talk.doc" with 1 gives
    // MY_TAL~1.DOC.
    const auto dot = hostName.rfind('.');
    const std::string_view base = hostName.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : hostName.substr(dot + 1);
    auto clean = [](std::string_view part, std::size_t width) {
        std::string text;
        for (const char c : part) {
            if (text.size() == width) break;
            text.push_back(isDosNameCharacter(c) ? c : '_');
        }
        return upperDos(text);
    };
    std::string tail = std::to_string(number);
    tail.insert(tail.begin(), '~');
    // A longer number takes room from the name to stay within 8: "~100" leaves 4 characters, as in
    // SPEE~100.
    const std::size_t room = tail.size() < 8 ? 8 - tail.size() : 0;
    std::string name = clean(base, room < 6 ? room : 6);
    // A name of nothing but dots is empty by now and becomes "_~1".
    if (name.empty()) name.push_back('_');
    name += tail;
    const std::string ext = clean(extension, 3);
    if (!ext.empty()) {
        name += '.';
        name += ext;
    }
    return name;
}

SearchPattern::SearchPattern(std::string_view pattern) : fields_(fields(upperDos(pattern))) {}

// Only the pattern was upper-cased, so dosName must already be in upper case.
bool SearchPattern::matches(std::string_view dosName) const {
    // "." and ".." have no extension field of their own.
    std::array<char, 11> name;
    if (dosName == "." || dosName == "..") {
        name.fill(' ');
        for (std::size_t i = 0; i < dosName.size(); ++i) name[i] = '.';
    } else {
        name = fields(dosName);
    }
    for (std::size_t i = 0; i < 11; ++i) {
        // "?" also matches the padding, so "A?.TXT" finds A.TXT and "*.*" finds names without an
        // extension. A lone "*" leaves the extension blank and finds only those.
        if (fields_[i] != '?' && fields_[i] != name[i]) return false;
    }
    return true;
}

bool matchesPattern(std::string_view pattern, std::string_view dosName) {
    return SearchPattern(pattern).matches(dosName);
}

}  // namespace machine::dos
