/*
 * Paints a font table into one grey image for judging by eye: a ruled grid of enlarged glyphs with
 * sample text below. drawGlyph turns each stored run into one rectangle, and fillBlock paints the
 * rectangles, guide lines included. Later paint covers earlier paint, so the order of the calls
 * decides what stays visible.
 */
#include "contact_sheet.h"

#include <array>

namespace fontgen {

namespace {

constexpr int screenCellWidth = 20;
constexpr int screenCellHeight = rowCount - 1;  // rows 1..42
constexpr int cellOffsetX = -2;                 // where the program puts a cell origin
constexpr int glyphsPerRow = 19;
// Rounded up, so a part-filled last row still gets its place; 95 glyphs in rows of 19 make exactly
// 5.
constexpr int glyphRows = (glyphCount + glyphsPerRow - 1) / glyphsPerRow;

constexpr std::uint8_t paper = 255;
constexpr std::uint8_t ink = 0;
constexpr std::uint8_t gridGrey = 170;
constexpr std::uint8_t baselineGrey = 225;

constexpr std::array<std::string_view, 3> sampleLines{
    "The quick brown fox jumps over",
    "THE LAZY DOG? 0123456789 (gjpqy)",
    "Hello, stage! #1 @ 50% & $9.99~",
};

// Clips to the image, so a run that reaches over an edge is cut off instead of written outside the
// pixels.
void fillBlock(GreyImage& image, int x, int y, int width, int height, std::uint8_t grey) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (row >= 0 && row < image.height && column >= 0 && column < image.width) {
                image.pixels[static_cast<std::size_t>(row) * image.width + column] = grey;
            }
        }
    }
}

// Draws glyph `glyph` with its screen cell's top-left corner at (x, y) in sheet pixels.
void drawGlyph(GreyImage& image, const FontTable& table, int glyph, int x, int y, int scale) {
    for (int row = firstDrawnRow; row <= lastRow; ++row) {
        for (const Run& run : rowAt(table, glyph, row)) {
            if (run.endX == 0) continue;
            // Both ends of a run belong to it: 3..5 is 3 pixels wide and starts at column 1 of the
            // screen cell.
            const int from = run.startX + cellOffsetX;
            const int width = run.endX - run.startX + 1;
            fillBlock(image, x + from * scale, y + (row - firstDrawnRow) * scale, width * scale, scale, ink);
        }
    }
}

}  // namespace

GreyImage drawContactSheet(const FontTable& table, int baselineRow, int scale) {
    // The extra pixel is the grid line before each cell. At scale 4 a cell takes 81 pixels across,
    // and 19 cells with the closing line make 1540.
    const int pitchX = screenCellWidth * scale + 1;
    const int pitchY = screenCellHeight * scale + 1;
    const int gridHeight = glyphRows * pitchY + 1;
    const int sampleTop = gridHeight + 2 * scale;
    const int sampleScale = 1;
    const int sampleHeight = static_cast<int>(sampleLines.size()) * screenCellHeight * sampleScale;

    GreyImage image;
    image.width = glyphsPerRow * pitchX + 1;
    image.height = sampleTop + sampleHeight + 2 * scale;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, paper);

    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        const int x = (glyph % glyphsPerRow) * pitchX + 1;
        const int y = (glyph / glyphsPerRow) * pitchY + 1;
        // Drawn before the glyph so that ink covers it, on the lowest pixel line of the enlarged
        // baseline row.
        fillBlock(image, x, y + (baselineRow - firstDrawnRow) * scale + scale - 1, pitchX - 1, 1, baselineGrey);
        drawGlyph(image, table, glyph, x, y, scale);
    }
    // Runs to i = glyphsPerRow inclusive to draw the closing line.
    for (int i = 0; i <= glyphsPerRow; ++i) fillBlock(image, i * pitchX, 0, 1, gridHeight, gridGrey);
    for (int i = 0; i <= glyphRows; ++i) fillBlock(image, 0, i * pitchY, image.width, 1, gridGrey);

    // Sample lines at true size, as they would scroll past on a 640-pixel screen.
    for (std::size_t line = 0; line < sampleLines.size(); ++line) {
        const int y = sampleTop + static_cast<int>(line) * screenCellHeight * sampleScale;
        for (std::size_t column = 0; column < sampleLines[line].size(); ++column) {
            const int glyph = static_cast<unsigned char>(sampleLines[line][column]) - firstCode;
            // A character outside the table leaves its cell blank, and the next one keeps its
            // column.
            if (glyph < 0 || glyph >= glyphCount) continue;
            drawGlyph(image, table, glyph, 2 * scale + static_cast<int>(column) * screenCellWidth * sampleScale, y,
                      sampleScale);
        }
    }
    return image;
}

}  // namespace fontgen
