/*
 * Turns one token of text into the lower-case words a speaker says for it. spokenWords sorts
 * tokens by their first character: digits go to numberTokenWords, which peels off one number at a
 * time with its fraction, minutes or ending, and the rest must be plain words. Whole numbers are
 * read as digits, as a year or as a cardinal, and the cardinal and year readings are built from
 * appendBelowThousand. Endings such as "st" or "s" alter the last word already produced.
 */
#include "voice/word_spelling.h"

#include <array>
#include <cctype>

namespace voice {

namespace {

constexpr std::array<const char*, 20> units{"zero",    "one",     "two",       "three",    "four",
                                            "five",    "six",     "seven",     "eight",    "nine",
                                            "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                            "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two are blank because numbers below 20 are named by units.
constexpr std::array<const char*, 10> tens{"",      "",      "twenty",  "thirty", "forty",
                                           "fifty", "sixty", "seventy", "eighty", "ninety"};
// Indexed by group of three digits, lowest first. Five groups hold 15 digits, the same limit as
// longestNumber.
constexpr std::array<const char*, 5> scales{"", "thousand", "million", "billion", "trillion"};

// Longer runs of digits (a telephone number) are said digit by digit.
constexpr std::size_t longestNumber = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lowerCase(std::string_view text) {
    std::string out;
    // tolower is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void append(std::vector<std::string>& words, const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
}

// Needs n below 1000, since n / 100 indexes units. Zero adds no word, which lets callers pass an
// empty remainder: 300 gives "three hundred" and 342 gives "three hundred forty two".
void appendBelowThousand(std::uint64_t n, std::vector<std::string>& words) {
    if (n >= 100) {
        words.emplace_back(units[n / 100]);
        words.emplace_back("hundred");
        n %= 100;
    }
    if (n >= 20) {
        words.emplace_back(tens[n / 10]);
        if (n % 10) words.emplace_back(units[n % 10]);
    } else if (n > 0) {
        words.emplace_back(units[n]);
    }
}

std::vector<std::string> digitByDigit(std::string_view digits) {
    std::vector<std::string> words;
    for (const char c : digits) words.emplace_back(units[static_cast<std::size_t>(c - '0')]);
    return words;
}

std::uint64_t valueOf(std::string_view digits) {
    std::uint64_t n = 0;
    for (const char c : digits) n = n * 10 + static_cast<std::uint64_t>(c - '0');
    return n;
}

// Two digits after "oh" when the first is 0: "oh five".
std::vector<std::string> pairWords(std::uint64_t n) {
    std::vector<std::string> words;
    // Zero would give a bare "oh"; the callers keep it out, as sayAsYear refuses round hundreds
    // and "00" becomes "o'clock".
    if (n < 10) words.emplace_back("oh");
    appendBelowThousand(n, words);
    return words;
}

// Four-digit years are said in pairs ("nineteen ninety nine", "nineteen
// oh five", "twenty twenty four"); round hundreds and 2000 to 2009 are not.
bool sayAsYear(std::uint64_t n) { return n >= 1100 && n <= 2099 && n % 100 != 0 && !(n > 2000 && n < 2010); }

std::vector<std::string> yearWords(std::uint64_t n) {
    std::vector<std::string> words;
    appendBelowThousand(n / 100, words);
    append(words, pairWords(n % 100));
    return words;
}

std::vector<std::string> wholeNumberWords(std::string_view digits, bool mayBeYear) {
    // A leading zero would be lost in a value, so "007" is read "zero zero seven", while a lone
    // "0" goes on to cardinalWords. The length limit also keeps valueOf from overflowing.
    if ((digits.size() > 1 && digits[0] == '0') || digits.size() > longestNumber) return digitByDigit(digits);
    const std::uint64_t n = valueOf(digits);
    if (mayBeYear && digits.size() == 4 && sayAsYear(n)) return yearWords(n);
    return cardinalWords(n);
}

// Takes just the last word of a number, since the words before it do not change: "twenty one"
// becomes "twenty first", and "twenty" becomes "twentieth".
std::string ordinalOf(const std::string& word) {
    if (word == "one") return "first";
    if (word == "two") return "second";
    if (word == "three") return "third";
    if (word == "five") return "fifth";
    if (word == "eight") return "eighth";
    if (word == "nine") return "ninth";
    if (word == "twelve") return "twelfth";
    if (word.back() == 'y') return word.substr(0, word.size() - 1) + "ieth";
    return word + "th";
}

std::string pluralOf(const std::string& word) {
    if (word.back() == 'y') return word.substr(0, word.size() - 1) + "ies";
    if (word == "six") return "sixes";
    return word + "s";
}

// The digits at the front of text, with commas that separate groups of
// three ("12,500") taken as part of the number.
std::string_view leadingNumber(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    // Exactly three digits must follow the comma. "12,500" is taken whole, but "1,2" and "1,2345"
    // stop at the 1 and leave the comma to the caller.
    while (end + 4 <= text.size() && text[end] == ',' && isDigit(text[end + 1]) && isDigit(text[end + 2]) &&
           isDigit(text[end + 3]) && (end + 4 == text.size() || !isDigit(text[end + 4]))) {
        end += 4;
    }
    return text.substr(0, end);
}

std::string withoutCommas(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c != ',') digits += c;
    }
    return digits;
}

// Goes round again only after a separator that joins nothing. "1:30:15" first gives "one thirty",
// drops the second colon, then reads "15" as a new number: "one thirty fifteen".
std::vector<std::string> numberTokenWords(std::string_view token) {
    bool percent = false;
    // The sign is taken off first and its word added last, so "3.5%" comes out as "three point
    // five percent".
    if (token.back() == '%') {
        percent = true;
        token.remove_suffix(1);
    }
    std::vector<std::string> words;
    while (!token.empty()) {
        const std::string_view number = leadingNumber(token);
        std::string_view rest = token.substr(number.size());
        const std::string digits = withoutCommas(number);
        // A year stands alone, or as a decade ("1960s").
        const bool mayBeYear = words.empty() && !percent && (rest.empty() || rest == "s" || rest == "S");
        append(words, wholeNumberWords(digits, mayBeYear));
        if (rest.size() >= 2 && (rest[0] == '.' || rest[0] == ':') && isDigit(rest[1])) {
            std::size_t end = 1;
            while (end < rest.size() && isDigit(rest[end])) ++end;
            const std::string_view after = rest.substr(1, end - 1);
            if (rest[0] == '.') {
                words.emplace_back("point");
                // Decimals are read singly, so "3.14" ends in "one four" and not "fourteen".
                append(words, digitByDigit(after));
            } else if (after.size() == 2) {
                // A time of day: "ten thirty", "ten oh five", "ten o'clock".
                if (after == "00") words.emplace_back("o'clock");
                else append(words, pairWords(valueOf(after)));
            } else {
                append(words, wholeNumberWords(after, false));
            }
            rest.remove_prefix(end);
        }
        if (!rest.empty() && (rest[0] == ',' || rest[0] == '.' || rest[0] == ':')) {
            // A separator that joins nothing: the digits after it are a number of their own.
            rest.remove_prefix(1);
            token = rest;
            continue;
        }
        const std::string ending = lowerCase(rest);
        if (ending == "st" || ending == "nd" || ending == "rd" || ending == "th") {
            // The number above has already added at least one word, so back() has something to
            // change.
            words.back() = ordinalOf(words.back());
        } else if (ending == "s") {
            words.back() = pluralOf(words.back());
        } else if (!ending.empty()) {
            // Other letters are spoken as a word after the number: "5km" gives "five" and "km".
            // The digits are used up by now, so the call cannot come back here.
            append(words, spokenWords(ending));
        }
        break;
    }
    if (percent) words.emplace_back("percent");
    return words;
}

}  // namespace

std::vector<std::string> cardinalWords(std::uint64_t number) {
    // The loops below skip empty groups and would give no word at all for zero.
    if (number == 0) return {"zero"};
    std::array<std::uint64_t, scales.size()> groups{};
    for (std::size_t i = 0; i < groups.size() && number > 0; ++i) {
        groups[i] = number % 1000;
        number /= 1000;
    }
    std::vector<std::string> words;
    // Groups were stored lowest first and are spoken highest first. 1000005 splits into 5, 0 and 1
    // and gives "one million five", the empty thousands leaving no trace.
    for (std::size_t i = groups.size(); i-- > 0;) {
        if (groups[i] == 0) continue;
        appendBelowThousand(groups[i], words);
        if (i > 0) words.emplace_back(scales[i]);
    }
    return words;
}

std::vector<std::string> spokenWords(std::string_view token) {
    if (token == "&") return {"and"};
    if (token.empty()) return {};
    if (isDigit(token[0])) return numberTokenWords(token);
    // A word: letters, with apostrophes inside it kept ("don't") and those
    // around it dropped ('quoted').
    while (!token.empty() && token.front() == '\'') token.remove_prefix(1);
    while (!token.empty() && token.back() == '\'') token.remove_suffix(1);
    // A token of nothing but apostrophes has no spoken form.
    if (token.empty()) return {};
    for (const char c : token) {
        // One character that is neither a letter from a to z nor an apostrophe drops the whole
        // token, so callers must accept an empty result.
        if (!isLetter(c) && c != '\'') return {};
    }
    return {lowerCase(token)};
}

}  // namespace voice
