/*
 * Checks a photograph of an 80 x 25 text screen against expected codes and attributes without
 * knowing the font or the palette beforehand. firstColourDifference counts the pixel colours of a
 * cell, learns from them which seen colour stands for which PC colour, and returns the first
 * contradiction as text. Backgrounds are learnt in a first pass over the screen and ink in a
 * second, both into one Palette that lives for a single call. Last come the grid cells around the
 * screen, which are judged by what the passes learnt of PC colour 0.
 */
#include "support/cell_colours.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace test {

namespace {

// The colours of a cell's pixels, most frequent first.
std::vector<std::pair<unsigned, int>> cellColours(const RgbImage& image, const CellGrid& grid, int row, int column) {
    // A cell holds a few colours at most: a short list beats a map.
    std::vector<std::pair<unsigned, int>> counts;
    // The far edge is the same sum as the next cell's near edge, so at inset 0 neighbours neither
    // overlap nor leave a gap. With origin 0 and a cell width of 8.5, column 0 takes pixels 0 to 7
    // and column 1 takes 8 to 16.
    const int x0 = static_cast<int>(grid.originX + column * grid.cellWidth) + grid.inset;
    const int y0 = static_cast<int>(grid.originY + row * grid.cellHeight) + grid.inset;
    const int x1 = static_cast<int>(grid.originX + (column + 1) * grid.cellWidth) - grid.inset;
    const int y1 = static_cast<int>(grid.originY + (row + 1) * grid.cellHeight) - grid.inset;
    // A cell wholly outside the picture yields an empty list, so callers must test for that before
    // they use front().
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
            const unsigned colour = image.colour(x, y);
            auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == colour; });
            if (found == counts.end()) counts.emplace_back(colour, 1);
            else ++found->second;
        }
    }
    std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

std::string hex(unsigned colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", colour);
    return text;
}

// Glyphs that fill most of their cell, whose background is not the cell's commonest colour.
bool mostlyInk(std::uint8_t code) { return (code >= 176 && code <= 178) || (code >= 219 && code <= 223); }
// These codes draw nothing in code page 437: such a cell can teach its background but has no ink
// to look for.
bool blank(std::uint8_t code) { return code == 0 || code == 32 || code == 255; }

// PC colour to the colour seen, learnt as the cells are read.
class Palette {
public:
    // "" when the colour fits what was seen before.
    std::string learn(int pcColour, unsigned seen) {
        // pcColour must be 0 to 15. An empty slot equals no colour, so a first sighting goes on to
        // the search below.
        auto& slot = colours_[static_cast<std::size_t>(pcColour)];
        if (slot == seen) return {};
        if (slot) {
            return "PC colour " + std::to_string(pcColour) + " shows as " + hex(seen) + " but as " + hex(*slot) +
                   " elsewhere";
        }
        // Two PC colours may not share one seen colour: if 7 already shows as aaaaaa, learning
        // aaaaaa for 15 is a fault and slot 15 stays empty.
        for (std::size_t other = 0; other < colours_.size(); ++other) {
            if (static_cast<int>(other) != pcColour && colours_[other] == seen) {
                return "PC colours " + std::to_string(pcColour) + " and " + std::to_string(other) + " both show as " +
                       hex(seen);
            }
        }
        slot = seen;
        return {};
    }
    std::optional<unsigned> colour(int pcColour) const { return colours_[static_cast<std::size_t>(pcColour)]; }

private:
    std::array<std::optional<unsigned>, 16> colours_{};
};

}  // namespace

// Cells get whole pixel sizes by integer division, and the remainder is halved into the borders:
// 645 pixels for 80 columns give cells 8 wide and an originX of 2.5. Neither columns nor rows may
// be 0.
CellGrid terminalGrid(const RgbImage& image, int columns, int rows) {
    CellGrid grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.cellWidth = image.width / columns;
    grid.cellHeight = image.height / rows;
    grid.originX = (image.width - grid.cellWidth * columns) / 2;
    grid.originY = (image.height - grid.cellHeight * rows) / 2;
    return grid;
}

std::string firstColourDifference(const RgbImage& image, const CellGrid& grid, int rowOffset, int columnOffset,
                                  const HeadlessScreen& expected) {
    // A grid of 100 x 30 cells takes column offsets 0 to 20 and row offsets 0 to 5; one of 80 x 25
    // takes only 0 and 0.
    if (rowOffset < 0 || columnOffset < 0 || rowOffset + 25 > grid.rows || columnOffset + 80 > grid.columns) {
        return "the screen does not fit the grid";
    }
    Palette palette;
    std::vector<std::vector<std::pair<unsigned, int>>> seen(2000);
    // Backgrounds first: they fix the colours that the ink is told apart from.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                if (row == expected.cursorRow && column == expected.cursorColumn) continue;
                const std::size_t index = static_cast<std::size_t>(row * 80 + column);
                const std::uint8_t code = expected.codes[index];
                const std::uint8_t attribute = expected.attributes[index];
                // Bit 7 is the blink flag, which leaves three bits for the background and four for
                // the foreground: 0x9e blinks, with background 1 and foreground 14.
                const int background = (attribute >> 4) & 7;
                const int foreground = attribute & 15;
                const auto where = [&] {
                    return "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + " (code " +
                           std::to_string(code) + ", attribute " + std::to_string(attribute) + ")";
                };
                auto& colours = seen[index];
                // Counted in the first pass and kept for the second. The cursor's cell keeps an
                // empty list, but both passes skip it before they get here.
                if (pass == 0) colours = cellColours(image, grid, row + rowOffset, column + columnOffset);
                if (colours.empty()) return where() + ": outside the picture";
                if (pass == 0) {
                    if (mostlyInk(code)) continue;
                    if (std::string fault = palette.learn(background, colours.front().first); !fault.empty()) {
                        return where() + ": " + fault;
                    }
                    continue;
                }
                // A glyph in its own background's colour cannot be seen, so looking for its ink
                // would report a fault where there is none.
                if (blank(code) || (attribute & 0x80) || foreground == background) continue;
                // The ink: the commonest colour that is not the background.
                const std::optional<unsigned> paper = palette.colour(background);
                std::optional<unsigned> ink;
                for (const auto& [colour, count] : colours) {
                    if (colour != paper) {
                        ink = colour;
                        break;
                    }
                }
                if (!ink) return where() + ": no ink";
                if (std::string fault = palette.learn(foreground, *ink); !fault.empty()) return where() + ": " + fault;
            }
        }
    }
    // Empty when no cell taught PC colour 0; the cells around the screen then need only be of one
    // colour each.
    const std::optional<unsigned> black = palette.colour(0);
    // A glyph at the screen's edge may reach a pixel into the cell beside it.
    CellGrid margins = grid;
    margins.inset = std::max(grid.inset, 1);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const bool inside =
                row >= rowOffset && row < rowOffset + 25 && column >= columnOffset && column < columnOffset + 80;
            if (inside) continue;
            const auto colours = cellColours(image, margins, row, column);
            // The size test comes first because the list is empty for a cell outside the picture,
            // where front() must not be called.
            if (colours.size() != 1 || (black && colours.front().first != *black)) {
                return "terminal cell row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) +
                       " around the screen is not blank black";
            }
        }
    }
    return {};
}

}  // namespace test
