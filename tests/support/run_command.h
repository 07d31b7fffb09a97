#pragma once

#include <string>

namespace test {

// Runs a shell command and gives what it wrote to standard output.
std::string runCommand(const std::string& command);

}  // namespace test
