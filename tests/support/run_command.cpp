/*
 * Collects a shell command's output through a pipe in blocks of up to 4096 bytes; if popen fails,
 * the result is empty.
 */
#include "support/run_command.h"

#include <array>
#include <cstdio>

namespace test {

std::string runCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

}  // namespace test
