/*
 * Reads whitespace-separated pairs of a name and a number into a map, from text or from a whole
 * file.
 */
#include "support/stats_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace test {

// Reading stops at the first pair that does not parse, keeping those before it; a repeated name
// keeps its last value.
std::map<std::string, double> parseStats(std::string_view text) {
    std::map<std::string, double> stats;
    std::istringstream in{std::string(text)};
    std::string name;
    double value = 0;
    while (in >> name >> value) stats[name] = value;
    return stats;
}

std::map<std::string, double> readStatsFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return parseStats(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

}  // namespace test
