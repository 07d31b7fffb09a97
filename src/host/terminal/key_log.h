#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace host::terminal {

// The key log of host/common/key_log_format.h, when the environment asks
// for one.
class KeyLog {
public:
    // Opens the file the environment names, if any.
    static KeyLog fromEnvironment();
    // kept: the buffer took the word (false when it was full).
    void record(std::uint16_t word, bool kept);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace host::terminal
