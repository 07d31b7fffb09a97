#pragma once

#include <string>

namespace program {

// What the find box remembers from one search to the next.
struct FindState {
    std::string searchText;  // as typed, 0 to 32 characters of 32 to 126
};

}  // namespace program
