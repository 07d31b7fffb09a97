/*
 * Makes temporary names from a random 32-bit word and recognises them later by their shape alone,
 * so a change to the format has to be made in both functions.
 */
#include "machine/dos/temporary_names.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>

namespace machine::dos {

namespace {

constexpr std::string_view prefix = ".~SRL";
constexpr std::string_view oldPrefix = "~SRL";
constexpr std::string_view suffix = ".TMP";
constexpr std::string_view hexDigits = "0123456789ABCDEF";

bool allOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// Falls back to random_device when getrandom fails or fills fewer than four bytes.
std::uint32_t randomWord() {
    std::uint32_t word = 0;
    if (::getrandom(&word, sizeof word, 0) == static_cast<ssize_t>(sizeof word)) return word;
    static std::random_device device;
    return device();
}

}  // namespace

std::string temporaryName() {
    std::uint32_t word = randomWord();
    std::string name(prefix);
    std::array<char, 8> digits{};
    // The lowest four bits come first, so the word 0x1A2B3C4D gives "D4C3B2A1".
    for (char& digit : digits) {
        digit = hexDigits[word & 0xF];
        word >>= 4;
    }
    name.append(digits.begin(), digits.end());
    name += suffix;
    return name;
}

bool isTemporaryName(std::string_view name) {
    // Without the length test the subtraction would wrap for a name shorter than the suffix, and
    // substr would throw.
    if (name.size() < suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return false;
    name.remove_suffix(suffix.size());
    if (name.substr(0, prefix.size()) == prefix) {
        const std::string_view digits = name.substr(prefix.size());
        // removeStaleTemporaries deletes by this answer, so the digit count must match exactly:
        // ".~SRL12.TMP" is refused.
        return digits.size() == 8 && allOf(digits, hexDigits);
    }
    if (name.substr(0, oldPrefix.size()) == oldPrefix) {
        const std::string_view digits = name.substr(oldPrefix.size());
        return digits.size() == 4 && allOf(digits, "0123456789");
    }
    return false;
}

}  // namespace machine::dos
