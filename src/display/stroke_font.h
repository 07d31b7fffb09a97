#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {
struct Program;
}

namespace display {

// One horizontal segment of one row of a glyph; endX 0 means no segment.
struct GlyphRun {
    std::int16_t startX;
    std::int16_t endX;
};

// 95 glyphs (codes 32 to 126) x 43 rows (row 0 is never drawn) x 3 runs,
// held as six coordinate planes: value (g, r, j) at g + 95 * (r + 43 * j).
struct StrokeFont {
    static constexpr int glyphCount = 95;
    static constexpr int rowCount = 43;
    static constexpr int planeCount = 6;
    static constexpr int valueCount = glyphCount * rowCount * planeCount;  // 24510
    static constexpr std::size_t tableBytes = valueCount * sizeof(std::int16_t);  // 49020

    std::vector<std::int16_t> values = std::vector<std::int16_t>(valueCount, 0);

    std::int16_t value(int glyph, int row, int plane) const {
        return values[static_cast<std::size_t>(glyph + glyphCount * (row + rowCount * plane))];
    }
    GlyphRun run(int glyph, int row, int k) const { return {value(glyph, row, 2 * k), value(glyph, row, 2 * k + 1)}; }
};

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
FontLoad LoadStrokeFont(app::Program& program);

// Reads a font file already open on handle: the 7-byte header, then up to
// one table's worth of data as one block. False for a file not marked FDh
// (or too short to hold the header). Read failures throw DosError.
bool readStrokeFont(app::Program& program, int handle, StrokeFont& font);

// Draws the runs of row r of glyph g (index from code 32) with the cell
// origin at x0 on pixel row y, in the line operation of the adapter in use.
// A glyph outside 0 to 94 or a row outside 1 to 42 draws nothing.
void DrawGlyphRow(app::Program& program, const StrokeFont& font, int glyph, int row, std::int16_t x0,
                  std::int16_t y, std::int16_t colour);

}  // namespace display
