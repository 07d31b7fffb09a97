#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test {

// A test that starts a real server (Xvfb, tmux, an X terminal, a browser)
// must be of the visible kind (cmake/test_kinds.cmake): only then does it
// run under its lock, and only then may a failure be tried again. Under
// CTest every test is told its kind; a test that says otherwise is
// mislabelled, and says so here rather than passing or failing by chance.
inline void requireVisibleKind(const std::string& server) {
    const char* kind = std::getenv("SCRIPTROLLER_TEST_KIND");
    if (kind && std::string(kind) != "visible") {
        throw std::logic_error("this " + std::string(kind) + " test starts " + server +
                               ": cmake/test_kinds.cmake must find it visible");
    }
}

}  // namespace test
