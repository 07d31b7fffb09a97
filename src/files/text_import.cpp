/*
 * Turns a byte stream into short text rows. Each byte goes through the UTF-8 decoder; a character
 * it completes reaches take, which ends the row or passes the character's ASCII form to addText.
 * The unfinished row waits in pending_ and moves to rows_ at a line end, a word wrap or a hard
 * cut. finish must follow the last feed, since the text still pending is in no row before that.
 */
#include "files/text_import.h"

#include <algorithm>

#include "program/line_buffer.h"
#include "files/ascii_equivalent.h"

namespace files {

namespace {
constexpr char32_t cr = 0x0D;
constexpr char32_t lf = 0x0A;
constexpr std::uint8_t endOfFile = 0x1A;

bool hasText(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }
}  // namespace

int RINSTR(std::string_view text, std::string_view pattern) {
    const std::size_t found = text.rfind(pattern);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

TextImport::Step TextImport::feed(std::uint8_t byte) {
    if (ended_) return Step::Stop;
    if (byte == endOfFile) {
        ended_ = true;
        return Step::Stop;
    }
    Step step = Step::More;
    decoder_.feed(byte, [&](char32_t character) {
        if (step == Step::More) step = take(character);
    });
    if (step == Step::Stop) ended_ = true;
    return step;
}

TextImport::Step TextImport::take(char32_t character) {
    // An LF right after a CR belongs to that line end.
    const bool lineEnd = character == cr || (character == lf && !afterCr_);
    afterCr_ = character == cr;
    if (lineEnd) return endRow();
    // The LF of a CR LF pair also gets here, and is dropped as a control code.
    if (character < 32 || character == 127) return Step::More;
    return addText(asciiEquivalent(character));
}

TextImport::Step TextImport::addText(std::string_view text) {
    for (const char c : text) {
        if (full()) {
            if (c == ' ') continue;
            cut_ = true;
            return Step::Stop;
        }
        pending_.push_back(c);
        if (pending_.size() != static_cast<std::size_t>(program::rowLength)) continue;
        // The 1-based position is also the length up to and including the space: with the last
        // space at 28, 28 characters stay and 4 carry on.
        const int p = RINSTR(pending_, " ");
        if (p > 0) {
            // Word wrap: the row ends with its last space, the rest carries on.
            const auto at = static_cast<std::size_t>(p);
            rows_.push_back(pending_.substr(0, at));
            pending_.erase(0, at);
            // The wrap may have filled the last row while the carried rest still holds text.
            if (afterStore() == Step::Stop) return Step::Stop;
            continue;
        }
        // No space to break at: a hard cut after 32.
        if (endRow() == Step::Stop) return Step::Stop;
    }
    return Step::More;
}

TextImport::Step TextImport::endRow() {
    // A line end past the last row leaves nothing visible out.
    if (full()) return Step::More;
    rows_.push_back(std::move(pending_));
    // A moved-from string has no specified content, so it is emptied before the next row gathers
    // in it.
    pending_.clear();
    // Set from the row count, so it catches up after word wraps: one wrapped row and then a line
    // end give 3.
    counter_ = static_cast<int>(rows_.size()) + 1;
    return afterStore();
}

TextImport::Step TextImport::afterStore() {
    if (!full() || !hasText(pending_)) return Step::More;
    cut_ = true;
    return Step::Stop;
}

void TextImport::finish() {
    if (!full()) {
        // Stored even when empty: "AB" CR LF gives two rows, the second empty.
        rows_.push_back(std::move(pending_));
    } else if (hasText(pending_)) {
        cut_ = true;
    }
    pending_.clear();
}

std::vector<std::string> importTextRows(std::span<const std::uint8_t> bytes, std::size_t maxRows) {
    TextImport import(maxRows);
    for (const std::uint8_t byte : bytes) {
        // Stop only leaves the loop; finish still runs, so text before a 0x1A keeps its last row.
        if (import.feed(byte) == TextImport::Step::Stop) break;
    }
    import.finish();
    return import.rows();
}

}  // namespace files
