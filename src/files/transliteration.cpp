#include "files/transliteration.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>

#include "files/ascii_equivalent.h"

namespace files {

namespace {

const icu::Transliterator* toLatinAscii() {
    // Made once for each thread that imports (it takes a few milliseconds);
    // nullptr when ICU lacks the data, and then the import drops what it cannot show.
    thread_local const std::unique_ptr<icu::Transliterator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> transform(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(transform) : nullptr;
    }();
    return made.get();
}

// A Latin letter with marks as Latin-ASCII spells it, from the cache of
// asciiEquivalent: the transform's own answer for the letter alone, which is
// its answer in any text but for capitals spelled with two capitals (Æ
// before a small letter is "Ae"). Those, and every other script, go through
// the transform with their neighbours; this only saves its time.
std::string_view contextFreeLetters(char32_t c) {
    const std::string_view letters = asciiEquivalent(c);
    const auto capital = [](char l) { return l >= 'A' && l <= 'Z'; };
    if (letters.size() > 1 && capital(letters[0]) && capital(letters[1])) return {};
    return letters;
}

bool isLineSeparator(UChar32 c) { return c == 0x2028 || c == 0x2029 || c == 0x0085; }

// "1/2" and the like, which after a digit need a space ("1½" is "1 1/2").
bool isFraction(std::string_view text) { return text.size() == 3 && text[1] == '/'; }

}  // namespace

std::string transliterateText(std::u16string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
        return std::string(text.begin(), text.end());
    }
    icu::UnicodeString mapped;
    bool left = false;  // characters left for ICU
    for (std::size_t k = 0; k < text.size();) {
        UChar32 c = 0;
        U16_NEXT(text.data(), k, text.size(), c);
        if (c < 0x80) {
            mapped.append(c);
        } else if (isLineSeparator(c)) {
            mapped.append(static_cast<UChar>('\n'));
        } else if (const std::string_view equivalent = tableEquivalent(static_cast<char32_t>(c)); !equivalent.empty()) {
            const int length = mapped.length();
            if (isFraction(equivalent) && length > 0 && mapped.charAt(length - 1) >= u'0' &&
                mapped.charAt(length - 1) <= u'9') {
                mapped.append(static_cast<UChar>(' '));
            }
            mapped.append(icu::UnicodeString::fromUTF8(equivalent));
        } else if (const std::string_view letters = contextFreeLetters(static_cast<char32_t>(c)); !letters.empty()) {
            mapped.append(icu::UnicodeString::fromUTF8(letters));
        } else {
            mapped.append(c);
            left = true;
        }
    }
    if (left) {
        if (const icu::Transliterator* transform = toLatinAscii()) transform->transliterate(mapped);
    }
    std::string out;
    mapped.toUTF8String(out);
    return out;
}

std::string transliterateUtf8(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(text);
    }
    const icu::UnicodeString wide =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    return transliterateText(std::u16string_view(wide.getBuffer(), static_cast<std::size_t>(wide.length())));
}

}  // namespace files
