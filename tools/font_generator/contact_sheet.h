#pragma once

#include <string_view>

#include "font_table.h"
#include "png_writer.h"

namespace fontgen {

// All glyphs, 19 to a row, drawn from their runs the way the program puts
// them on screen (ink at startX - 2 inside each 20-pixel cell), enlarged,
// with a thin grid and a faint baseline, followed by a few sample lines.
GreyImage drawContactSheet(const FontTable& table, int baselineRow, int scale);

}  // namespace fontgen
