#pragma once

#include <string>

namespace machine {

// Thrown through the program when the host switches the machine off: the
// tape has ended, the tape said quit, or the tape itself is faulty. Failure
// handlers of the program catch DosError only, so this always reaches the
// host that started the run.
struct PowerOff {
    int status = 0;
    std::string message;      // for standard error; empty for a normal end
    bool saveScript = false;  // the host ends the program unasked (a signal): keep the script
};

}  // namespace machine
