/*
 * Turns a key log into a list of hex words, with the host's own parser to read it and the host's
 * own line writer to format the words, so the log's format is not repeated here.
 */
#include "support/key_log.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/common/key_log_format.h"

namespace test {

std::vector<std::string> loggedWords(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    const auto keys = host::parseKeyLog(text.str());
    if (!keys) throw std::runtime_error(file.string() + " holds a line not of the key log's form:\n" + text.str());
    std::vector<std::string> words;
    for (const host::LoggedKey& key : *keys) words.push_back(hexWord(key.word));
    return words;
}

// Writes the word as a whole log line and cuts its last character, which leaves the four digits.
std::string hexWord(std::uint16_t word) {
    const std::string line = host::keyLogLine(word, true);
    return line.substr(0, line.size() - 1);
}

}  // namespace test
