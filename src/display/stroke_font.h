#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "program/stroke_font_table.h"
#include "services/adapter_kind.h"

namespace machine {
class Machine;
}
namespace program {
struct Program;
}

namespace display {

using program::GlyphRun;
using program::StrokeFont;

inline constexpr const char* fontFileName = "32col.fnt";

// The loaded font, or why there is none and the file a message should name.
struct FontLoad {
    enum class Fault { None, Missing, Damaged };
    std::optional<StrokeFont> font;
    Fault fault = Fault::None;
    std::string path;  // the DOS path looked at first; empty when the damaged file is the installed one
};

// Reads the font from startDirectory + "32col.fnt", or, when there is no
// such file, the program's installed copy. A file that cannot be read or
// is not marked FDh gives no font.
FontLoad LoadStrokeFont(program::Program& program);

// Reads a font file already open on handle: the 7-byte header, then up to
// one table's worth of data as one block. False for a file not marked FDh
// (or too short to hold the header). Read failures throw DosError.
bool readStrokeFont(machine::Machine& machine, int handle, StrokeFont& font);

// Draws the runs of row r of glyph g (index from code 32) with the cell
// origin at x0 on pixel row y, in the line operation of the adapter.
// A glyph outside 0 to 94 or a row outside 1 to 42 draws nothing.
void DrawGlyphRow(machine::Machine& machine, services::AdapterKind adapter, const StrokeFont& font, int glyph, int row,
                  std::int16_t x0, std::int16_t y, std::int16_t colour);

}  // namespace display
