#include "documents/text_encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace documents {

namespace {

constexpr std::string_view windows1252 = "windows-1252";
// The detector needs no more than this to be sure, and costs time beyond it.
constexpr std::size_t detectorSample = 256 * 1024;
// Below this the detector guesses rather than knows, and for short texts
// of Western languages it names charsets of other scripts with about that.
constexpr std::int32_t confidentFrom = 35;
// With fewer bytes above 7Fh than this there is nothing for it to count:
// a French word's one accent reads as Turkish as well as French.
constexpr std::size_t fewestHighBytes = 8;

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Charsets the detector names that Windows-1252 reads as well or better
// (it is ISO-8859-1 with letters and punctuation in 80h-9Fh), and answers
// that are no legacy 8-bit text (UTF-16 without a BOM is a weak guess from
// the NUL bytes; the EBCDIC pages never occur in PC files).
bool isWesternOrNoAnswer(std::string_view name) {
    return name == "ISO-8859-1" || name == windows1252 || name.starts_with("UTF-") || name.starts_with("IBM4");
}

std::string confidentLegacyCharset(std::span<const std::uint8_t> bytes) {
    const std::size_t length = std::min(bytes.size(), detectorSample);
    const auto high = std::count_if(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length),
                                    [](std::uint8_t b) { return b >= 0x80; });
    if (static_cast<std::size_t>(high) < fewestHighBytes) return {};
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector* detector = ucsdet_open(&status);
    if (U_FAILURE(status)) return {};
    ucsdet_setText(detector, reinterpret_cast<const char*>(bytes.data()), static_cast<std::int32_t>(length), &status);
    std::int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
    std::string chosen;
    if (U_SUCCESS(status) && count > 0) {
        const std::string_view best = ucsdet_getName(matches[0], &status);
        const std::int32_t confidence = ucsdet_getConfidence(matches[0], &status);
        // A Western charset as sure as the best one wins the tie.
        bool westernTies = false;
        for (std::int32_t k = 1; k < count && U_SUCCESS(status); ++k) {
            const std::string_view name = ucsdet_getName(matches[k], &status);
            if ((name == "ISO-8859-1" || name == windows1252) &&
                ucsdet_getConfidence(matches[k], &status) >= confidence) {
                westernTies = true;
            }
        }
        if (U_SUCCESS(status) && !isWesternOrNoAnswer(best) && confidence >= confidentFrom && !westernTies) {
            chosen = best;
        }
    }
    ucsdet_close(detector);
    return chosen;
}

}  // namespace

TextEncoding byteOrderMarkEncoding(std::span<const std::uint8_t> bytes) {
    // UTF-32LE's mark begins with UTF-16LE's: the longer is looked for first.
    if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return {"UTF-32LE", 4};
    if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return {"UTF-32BE", 4};
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return {"UTF-8", 3};
    if (startsWith(bytes, {0xFF, 0xFE})) return {"UTF-16LE", 2};
    if (startsWith(bytes, {0xFE, 0xFF})) return {"UTF-16BE", 2};
    return {};
}

bool isWellFormedUtf8(std::span<const std::uint8_t> bytes, bool allowCutEnd) {
    std::size_t k = 0;
    while (k < bytes.size()) {
        const std::uint8_t lead = bytes[k];
        if (lead < 0x80) {
            ++k;
            continue;
        }
        // The well-formed sequences of the Unicode standard (table 3-7): the
        // second byte's range depends on the first.
        std::size_t needed = 0;
        std::uint8_t lower = 0x80;
        std::uint8_t upper = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            if (lead == 0xE0) lower = 0xA0;
            if (lead == 0xED) upper = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            if (lead == 0xF0) lower = 0x90;
            if (lead == 0xF4) upper = 0x8F;
        } else {
            return false;
        }
        for (std::size_t n = 1; n <= needed; ++n) {
            if (k + n >= bytes.size()) return allowCutEnd;
            const std::uint8_t next = bytes[k + n];
            if (next < lower || next > upper) return false;
            lower = 0x80;
            upper = 0xBF;
        }
        k += needed + 1;
    }
    return true;
}

TextEncoding detectTextEncoding(std::span<const std::uint8_t> bytes, bool wholeFile) {
    if (TextEncoding marked = byteOrderMarkEncoding(bytes); !marked.ascii()) return marked;
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 0x80; })) return {};
    if (isWellFormedUtf8(bytes, !wholeFile)) return {"UTF-8", 0};
    if (std::string legacy = confidentLegacyCharset(bytes); !legacy.empty()) return {legacy, 0};
    return {std::string(windows1252), 0};
}

struct TextDecoder::Converter {
    UConverter* handle = nullptr;
    ~Converter() {
        if (handle) ucnv_close(handle);
    }
};

TextDecoder::TextDecoder(const TextEncoding& encoding)
    : converter_(std::make_unique<Converter>()), toSkip_(encoding.byteOrderMarkLength) {
    UErrorCode status = U_ZERO_ERROR;
    converter_->handle = ucnv_open(encoding.ascii() ? "US-ASCII" : encoding.name.c_str(), &status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        converter_->handle = ucnv_open(windows1252.data(), &status);
    }
    if (U_FAILURE(status)) throw std::runtime_error("no text converter");
    ucnv_setToUCallBack(converter_->handle, UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
}

TextDecoder::~TextDecoder() = default;

void TextDecoder::decode(std::span<const std::uint8_t> bytes, bool last, std::u16string& out) {
    const std::size_t skip = std::min(toSkip_, bytes.size());
    toSkip_ -= skip;
    bytes = bytes.subspan(skip);
    const char* source = reinterpret_cast<const char*>(bytes.data());
    const char* sourceEnd = source + bytes.size();
    std::array<UChar, 8192> buffer{};
    for (;;) {
        UChar* target = buffer.data();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter_->handle, &target, buffer.data() + buffer.size(), &source, sourceEnd, nullptr,
                       static_cast<UBool>(last), &status);
        out.append(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(target - buffer.data()));
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
    }
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8Of(std::u16string_view text) {
    std::string out;
    icu::UnicodeString(false, text.data(), static_cast<std::int32_t>(text.size())).toUTF8String(out);
    return out;
}

std::string textAsUtf8(std::span<const std::uint8_t> bytes, const TextEncoding& encoding) {
    if (encoding.ascii() ||
        (encoding.name == "UTF-8" && encoding.byteOrderMarkLength == 0 && isWellFormedUtf8(bytes, false))) {
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    TextDecoder decoder(encoding);
    std::u16string text;
    decoder.decode(bytes, true, text);
    return utf8Of(text);
}

}  // namespace documents
