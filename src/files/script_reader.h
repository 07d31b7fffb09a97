#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace files {

// Reads a script file line by line: a line ends at CR (an LF right after it
// belongs to the line end), at an LF alone, or at the end of the file; 0x1A
// ends the file;
// every other byte is kept, a NUL as a space. Lines are kept to their first
// 32 characters; shorter ones are padded when they are stored.
class ScriptReader {
public:
    explicit ScriptReader(std::size_t maxLines) : maxLines_(maxLines) {}

    // Takes the next bytes of the file. False once the file has ended (0x1A)
    // or has more lines than maxLines: nothing more needs to be read.
    bool feed(std::span<const std::uint8_t> bytes);
    // The end of the file: the last line without CR counts too.
    void finish();

    bool tooLong() const { return tooLong_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void endLine();

    std::size_t maxLines_;
    std::vector<std::string> lines_;
    std::string line_;
    bool inLine_ = false;
    bool afterCr_ = false;
    bool ended_ = false;
    bool tooLong_ = false;
};

// The lines of a whole script file, or nothing when it has more than maxLines.
std::optional<std::vector<std::string>> readScriptLines(std::span<const std::uint8_t> bytes, std::size_t maxLines);

}  // namespace files
