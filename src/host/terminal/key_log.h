#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace host::terminal {

// A debugging aid: with SCRIPTROLLER_KEYLOG=FILE in the environment the
// terminal host writes every BIOS word it puts into the keyboard buffer to
// FILE, four hex digits a line, so a test can see what a key sequence became.
class KeyLog {
public:
    // Opens the file the environment names, if any.
    static KeyLog fromEnvironment();
    void record(std::uint16_t word);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace host::terminal
