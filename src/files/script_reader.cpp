/*
 * Splits the bytes of a script into lines with a small state machine that can be fed in chunks of
 * any size. Its state lives in members, so a line or a CR LF pair may straddle two feed calls;
 * finish must come last to store an unterminated line.
 */
#include "files/script_reader.h"

#include "program/line_buffer.h"

namespace files {

namespace {
constexpr std::uint8_t cr = 0x0D;
constexpr std::uint8_t lf = 0x0A;
constexpr std::uint8_t endOfFile = 0x1A;
}  // namespace

void ScriptReader::endLine() {
    // Exactly maxLines_ lines are accepted; only the end of one more marks the script as too long,
    // and that line is not stored.
    if (lines_.size() == maxLines_) {
        tooLong_ = true;
        ended_ = true;
        return;
    }
    lines_.push_back(std::move(line_));
    // A moved-from string has an unspecified value, so it is emptied explicitly before the next
    // line.
    line_.clear();
    inLine_ = false;
}

bool ScriptReader::feed(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        if (ended_) break;
        if (byte == endOfFile) {
            ended_ = true;
            break;
        }
        if (afterCr_) {
            afterCr_ = false;
            if (byte == lf) continue;
        }
        // A line feed alone ends a line too, as in a Unix text file.
        if (byte == cr || byte == lf) {
            endLine();
            afterCr_ = byte == cr;
            continue;
        }
        inLine_ = true;
        if (line_.size() < static_cast<std::size_t>(program::rowLength))
            line_.push_back(byte == 0 ? ' ' : static_cast<char>(byte));
    }
    return !ended_;
}

void ScriptReader::finish() {
    // "A", CR, LF, "B" gives two lines, while a file ending in CR LF gets no extra empty one.
    if (inLine_ && !tooLong_) endLine();
    inLine_ = false;
    ended_ = true;
}

std::optional<std::vector<std::string>> readScriptLines(std::span<const std::uint8_t> bytes, std::size_t maxLines) {
    ScriptReader reader(maxLines);
    reader.feed(bytes);
    reader.finish();
    if (reader.tooLong()) return std::nullopt;
    return reader.lines();
}

}  // namespace files
