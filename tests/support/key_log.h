#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The words a visible host has written to its key log so far (see
// host/common/key_log_format.h), each as four upper-case hex digits, kept
// or lost alike; nothing while the file is missing. A line not of the
// log's form throws std::runtime_error.
std::vector<std::string> loggedWords(const std::filesystem::path& file);

// A word as the log writes it.
std::string hexWord(std::uint16_t word);

}  // namespace test
