#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every adapter the emulated PC can be fitted with that shows text, for the
// tests that check a screen on each: its host options and the block shape
// of its text cursor (a plain monochrome adapter runs as a Hercules card).
namespace test {

struct AdapterCase {
    const char* name;
    std::vector<std::string> options;
    const char* blockCursor;  // start and stop scan lines
};

inline const std::vector<AdapterCase>& everyAdapter() {
    static const std::vector<AdapterCase> adapters{
        {"vga", {}, "0 16"},
        {"ega", {"--adapter", "ega"}, "1 8"},
        {"cga", {"--adapter", "cga"}, "0 7"},
        {"hercules", {"--adapter", "hercules"}, "0 12"},
        {"mda", {"--adapter", "mda"}, "0 12"},
    };
    return adapters;
}

inline std::string adapterName(const testing::TestParamInfo<AdapterCase>& info) { return info.param.name; }

}  // namespace test
