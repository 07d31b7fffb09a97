/*
 * Puts the reading marker beside a picture, as pixels or as terminal cells. For pixels,
 * markedPicture divides the output between the two, the framebuffer is scaled to its share, and
 * withMarker copies that in and draws the marker's spans last. For braille, the picture is made
 * one column narrower and copied next to the free column, where placeMarker writes the character.
 */
#include "host/terminal/marker_overlay.h"

#include <algorithm>
#include <vector>

#include "host/common/reading_marker.h"

namespace host::terminal {

// The scaled picture must arrive already mirrored and flipped, since flip here turns only the
// marker's spans.
Bitmap withMarker(const Bitmap& scaled, int width, int height, const MarkedPicture& marked, bool flip) {
    Bitmap picture(std::max(width, 0), std::max(height, 0));
    for (int y = 0; y < scaled.height; ++y) {
        const std::span<const std::uint8_t> row = scaled.row(y);
        for (int b = 0; b < scaled.bytesPerRow; ++b) {
            if (row[static_cast<std::size_t>(b)] == 0) continue;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                // The width check drops the padding bits at a row's end: at 13 pixels the second
                // byte holds five pixels and three spare bits.
                if (x < scaled.width && (row[static_cast<std::size_t>(b)] & (0x80 >> bit))) {
                    picture.set(marked.picture.x + x, marked.picture.y + y);
                }
            }
        }
    }
    for (const MarkerSpan& span : markerSpansOf(marked, flip)) {
        for (int x = span.x0; x < span.x1; ++x) picture.set(x, span.y);
    }
    return picture;
}

Bitmap pictureWithMarker(const Bitmap& framebuffer, int width, int height, bool mirror, bool flip) {
    const MarkedPicture marked = markedPicture(width, height, framebuffer.width, mirror);
    if (marked.picture.width <= 0 || marked.picture.height <= 0) return Bitmap(std::max(width, 0), std::max(height, 0));
    return withMarker(scaledPicture(framebuffer, marked.picture.width, marked.picture.height, mirror, flip), width,
                      height, marked, flip);
}

void placeMarker(CellImage& image, const DotArea& area, bool mirror, bool flip) {
    // A cell is two dots wide and four high, and a partly filled one counts: 5 x 9 dots take 3
    // columns and 3 rows.
    const int columns = (area.widthDots + 1) / 2;
    const int rows = (area.heightDots + 3) / 4;
    if (columns <= 0 || rows <= 0) return;
    const MarkerCell cell = markerCell(columns, rows, mirror, flip);
    const int row = area.top + cell.row;
    const int column = area.left + cell.column;
    if (row < 0 || column < 0 || row >= image.rows || column >= image.columns) return;
    TerminalCell& target = image.at(row, column);
    target = TerminalCell{};
    target.glyph = cell.character;
    target.foreground = markerCellColour;
}

CellImage brailleWithMarker(const Bitmap& framebuffer, int columns, int rows, bool mirror, bool flip) {
    // A single column leaves none to spare, so the picture is drawn without a marker.
    if (columns < 2 || rows <= 0) return brailleImage(framebuffer, columns, rows, mirror, flip);
    const CellImage picture = brailleImage(framebuffer, columns - 1, rows, mirror, flip);
    // The picture moves a column away from the marker's side.
    const int shift = mirror ? 0 : 1;
    CellImage image(columns, rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns - 1; ++column) image.at(row, column + shift) = picture.at(row, column);
    }
    DotArea area = brailleArea(columns - 1, rows);
    // The marker's column joins the area on its side: placeMarker puts it at the edge.
    area.left += shift - (mirror ? 0 : 1);
    // Rounds up to whole cells and adds one two-dot column, so 157 dots become 160 and placeMarker
    // counts 80 columns.
    area.widthDots = (area.widthDots + 1) / 2 * 2 + 2;
    placeMarker(image, area, mirror, flip);
    return image;
}

}  // namespace host::terminal
