#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Measures how far the rolling display has scrolled from a picture of it
// alone: the lines are drawn once, one under the other, as a tall strip in
// the stroke font, and the picture is found in the strip. VGA, draw size 2.
namespace test {

class ScrollRuler {
public:
    // lines: the rows the display rolls, from the first it shows.
    ScrollRuler(const std::filesystem::path& fontFile, const std::vector<std::string>& lines);

    // The strip's row at the top of the picture (a PBM of 640 x 480), or
    // nothing when the picture is blank or not part of the strip.
    std::optional<int> offsetOf(const std::string& pbm) const;

    // The line at the screen's centre for an offset: 0.0 is the top of the
    // first line, 1.5 the middle of the second.
    static double centreLine(int offset);

    static constexpr int width = 640;
    static constexpr int height = 480;
    static constexpr int lineRows = 42;

private:
    int rowBytes() const { return width / 8; }
    std::vector<std::string> rows_;  // the strip: blank screen, the lines, blank screen
    std::map<std::string, std::vector<int>> rowsByContent_;
};

}  // namespace test
