/*
 * Finds how far a display has scrolled by matching a screenshot against a strip of the pixel rows
 * the script would produce. The constructor draws the strip from the font and indexes its rows by
 * content; offsetOf looks a picture up in it, and centreLine turns the offset found into script
 * lines. The strip must match the display's drawing exactly, as one differing row means no match.
 */
#include "support/scroll_ruler.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "host/common/pbm.h"

namespace test {

namespace {

// The rows a glyph row of line L lands on: the first band of a line is
// drawn on the screen's two bottom rows (478 and 479 with draw size 2)
// before anything has scrolled.
constexpr int firstLineTop = ScrollRuler::height - 2;

// Skips 7 bytes, then reads little-endian signed 16-bit values, so FE FF is -2. Glyph varies
// fastest, then row, then plane: 'A' (glyph 33), row 1, plane 1 is at 33 + 95 * 44 = 4213. Values
// beyond a short file stay 0.
std::vector<std::int16_t> fontValues(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 7) throw std::runtime_error("no font at " + file.string());
    std::vector<std::int16_t> values(95 * 43 * 6, 0);
    for (std::size_t i = 0; i < values.size() && 7 + 2 * i + 1 < bytes.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[7 + 2 * i]);
        const auto high = static_cast<unsigned char>(bytes[7 + 2 * i + 1]);
        values[i] = static_cast<std::int16_t>(low | (high << 8));
    }
    return values;
}

// Both ends are included and clipped to the screen. The leftmost pixel is the high bit: x = 10
// sets 0x20 in byte 1.
void setPixels(std::string& row, int x1, int x2) {
    if (x1 > x2) std::swap(x1, x2);
    for (int x = std::max(x1, 0); x <= std::min(x2, ScrollRuler::width - 1); ++x) {
        row[static_cast<std::size_t>(x / 8)] =
            static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
    }
}

}  // namespace

ScrollRuler::ScrollRuler(const std::filesystem::path& fontFile, const std::vector<std::string>& lines) {
    const std::vector<std::int16_t> font = fontValues(fontFile);
    auto value = [&](int glyph, int row, int plane) {
        return font[static_cast<std::size_t>(glyph + 95 * (row + 43 * plane))];
    };
    const std::string blank(static_cast<std::size_t>(rowBytes()), '\0');
    rows_.assign(static_cast<std::size_t>(firstLineTop), blank);
    for (const std::string& line : lines) {
        for (int glyphRow = 1; glyphRow <= lineRows; ++glyphRow) {
            std::string row = blank;
            for (int column = 0; column < 32; ++column) {
                const int code =
                    column < static_cast<int>(line.size()) ? static_cast<unsigned char>(line[column]) : ' ';
                if (code < 32 || code > 126) continue;
                const int x0 = -2 + 20 * column;
                for (int run = 0; run < 3; ++run) {
                    // Even planes hold where a run starts and odd ones where it ends; an end of 0
                    // marks an unused run.
                    const int endX = value(code - 32, glyphRow, 2 * run + 1);
                    if (endX != 0) setPixels(row, x0 + value(code - 32, glyphRow, 2 * run), x0 + endX);
                }
            }
            rows_.push_back(row);
        }
    }
    // A screen of blank rows lets the last line scroll right off and still be found.
    rows_.insert(rows_.end(), static_cast<std::size_t>(height), blank);
    for (std::size_t t = 0; t < rows_.size(); ++t) rowsByContent_[rows_[t]].push_back(static_cast<int>(t));
}

std::optional<int> ScrollRuler::offsetOf(const std::string& pbm) const {
    const std::optional<host::Bitmap> picture = host::parsePbm(pbm);
    if (!picture || picture->width != width || picture->height != height) return std::nullopt;
    auto pictureRow = [&](int y) {
        const auto row = picture->row(y);
        return std::string(row.begin(), row.end());
    };
    // The picture's row that the fewest strip rows share picks the candidates.
    int bestY = -1;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (int y = 0; y < height; ++y) {
        const auto found = rowsByContent_.find(pictureRow(y));
        if (found == rowsByContent_.end()) return std::nullopt;
        // Blank rows recur all over the strip and tell nothing, so a wholly blank picture gives no
        // offset.
        if (found->first == std::string(static_cast<std::size_t>(rowBytes()), '\0')) continue;
        if (found->second.size() < fewest) {
            fewest = found->second.size();
            bestY = y;
        }
    }
    if (bestY < 0) return std::nullopt;
    // A picture row 100 found at strip row 578 suggests offset 478; all rows must then agree, and
    // the lowest such offset wins.
    for (const int t : rowsByContent_.at(pictureRow(bestY))) {
        const int offset = t - bestY;
        if (offset < 0 || offset + height > static_cast<int>(rows_.size())) continue;
        bool all = true;
        for (int y = 0; y < height && all; ++y) all = rows_[static_cast<std::size_t>(offset + y)] == pictureRow(y);
        if (all) return offset;
    }
    return std::nullopt;
}

// Gives 0.0 when the first line's top is at mid-screen: offset 238 + 240 - 478 = 0. Smaller
// offsets are negative.
double ScrollRuler::centreLine(int offset) {
    return static_cast<double>(offset + height / 2 - firstLineTop) / lineRows;
}

}  // namespace test
