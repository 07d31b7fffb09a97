#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace host {

// The key log of key_log_format.h, written as keys go into the buffer when
// a file is named for it (host_files.h).
class KeyLog {
public:
    KeyLog() = default;
    // Opens the file; an empty path keeps no log.
    explicit KeyLog(const std::string& path);
    // kept: the buffer took the word (false when it was full).
    void record(std::uint16_t word, bool kept);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace host
