#pragma once

#include <array>
#include <string>
#include <vector>

#include "font_table.h"
#include "glyph_design.h"

namespace fontgen {

using FontDesign = std::array<GlyphDesign, glyphCount>;

struct CheckReport {
    std::vector<std::string> notes;     // figures worth printing
    std::vector<std::string> failures;  // goals missed; the font must not be written
};

// Measures the table as the program will draw it (from the runs), against
// the goals for a stage-readable font, and lists every bridged row.
CheckReport checkFont(const FontDesign& design, const FontTable& table, int baselineRow);

// Coordinates outside 2..21 or run order problems; empty when the table is drawable.
std::vector<std::string> checkRunBounds(const FontTable& table);

}  // namespace fontgen
