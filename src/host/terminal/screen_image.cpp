/*
 * Translates between the machine's screen and the terminal's cells: text cells and cursor go
 * outward, mouse reports come back. Drawing, cursor and pointer all take the text screen's
 * position from textPlacement, so they agree as long as they are given the same terminal size. No
 * state is kept here; each result follows from the arguments and the machine as it stands.
 */
#include "host/terminal/screen_image.h"

#include <algorithm>
#include <string>

#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "machine/screen_view.h"
#include "machine/video_modes.h"

namespace host::terminal {

namespace {

TerminalCell colourCell(std::uint8_t attribute) {
    TerminalCell cell;
    cell.foreground = attribute & 0x0f;
    // Three bits only, as bit 7 is blink: 9Eh gives foreground 14 on background 1, blinking.
    cell.background = (attribute >> 4) & 0x07;
    cell.blink = (attribute & 0x80) != 0;
    return cell;
}

// The monochrome adapter knows no colours: 70h reverses, 00h and 08h hide,
// a foreground of 1 underlines, bit 3 brightens.
TerminalCell monochromeCell(std::uint8_t attribute) {
    TerminalCell cell;
    cell.blink = (attribute & 0x80) != 0;
    const bool bright = (attribute & 0x08) != 0;
    // The mask drops blink and bright, so 70h, 78h, F0h and F8h all reverse.
    if ((attribute & 0x77) == 0x70) {
        cell.foreground = 0;
        cell.background = 7;
    } else if ((attribute & 0x77) == 0x00) {
        cell.foreground = 0;
    } else {
        cell.foreground = bright ? 15 : 7;
        cell.underline = (attribute & 0x07) == 0x01;
    }
    return cell;
}

}  // namespace

ScreenPlacement textPlacement(int columns, int rows) {
    // A 101 x 31 terminal gives left 10 and top 3; an odd spare cell falls to the right or the
    // bottom.
    return {std::max(rows - minimumRows, 0) / 2, std::max(columns - minimumColumns, 0) / 2};
}

PointerPoint pointerPoint(const machine::Machine& machine, int columns, int rows, int row, int column, bool mirror,
                          bool flip) {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    if (shape.kind == machine::ScreenKind::Text) {
        const ScreenPlacement placement = textPlacement(columns, rows);
        // The point is the cell's top left, so x ends at 632 and y at 192.
        return {std::clamp(column - placement.left, 0, minimumColumns - 1) * 8,
                std::clamp(row - placement.top, 0, minimumRows - 1) * 8};
    }
    const DotArea area = brailleArea(columns, rows);
    // An empty area would give the clamps below an upper bound under their lower one, and the
    // scaling a division by zero.
    if (area.widthDots <= 0 || area.heightDots <= 0) return {};
    // The dot nearest the middle of the cell: two across and four down a cell.
    const int dotX = std::clamp((column - area.left) * 2 + 1, 0, area.widthDots - 1);
    const int dotY = std::clamp((row - area.top) * 4 + 2, 0, area.heightDots - 1);
    // The picture's dot shown there, as the braille image turns it.
    const int sourceX = mirror ? area.widthDots - 1 - dotX : dotX;
    const int sourceY = flip ? area.heightDots - 1 - dotY : dotY;
    // Multiplies before dividing to keep the fraction: dot 81 of 160 on a 640 pixel wide screen
    // gives 324. The dot is at most widthDots - 1, so the result stays below the screen's width.
    return {static_cast<int>(static_cast<long long>(sourceX) * shape.width / area.widthDots),
            static_cast<int>(static_cast<long long>(sourceY) * shape.height / area.heightDots)};
}

CellImage textScreenImage(const machine::Machine& machine, int columns, int rows) {
    CellImage image(columns, rows);
    const bool monochrome = machine.videoMode() == machine::videoMode::monochromeText;
    const ScreenPlacement placement = textPlacement(columns, rows);
    // The loops also stop at the terminal's edge, so a terminal under 80 x 25 gets the top left
    // part and no cell outside the image is written.
    for (int row = 0; row < minimumRows && row + placement.top < rows; ++row) {
        for (int column = 0; column < minimumColumns && column + placement.left < columns; ++column) {
            const machine::TextCell source = machine::visibleCell(machine, row, column);
            TerminalCell cell = monochrome ? monochromeCell(source.attribute) : colourCell(source.attribute);
            cell.glyph =
                (source.character == 0 || source.character == 255) ? U' ' : machine::cp437ToUnicode(source.character);
            image.at(row + placement.top, column + placement.left) = cell;
        }
    }
    return image;
}

TerminalCursor screenCursor(const machine::Machine& machine, ScreenPlacement placement) {
    if (machine::currentScreen(machine).kind != machine::ScreenKind::Text) return {};
    const auto cursor = machine.cursor();
    const bool onScreen =
        cursor.row >= 0 && cursor.row < minimumRows && cursor.column >= 0 && cursor.column < minimumColumns;
    // With a stop line of 7, start 3 makes a block (6 <= 7) and start 4 an underline (8 > 7).
    return {cursor.visible && onScreen, cursor.row + placement.top, cursor.column + placement.left,
            cursor.start * 2 <= cursor.stop};
}

CellImage sizeNotice(int columns, int rows) {
    CellImage image(columns, rows);
    const std::string text = "scriptroller needs a terminal of at least " + std::to_string(minimumColumns) + " x " +
                             std::to_string(minimumRows) + "; this one is " + std::to_string(columns) + " x " +
                             std::to_string(rows) + ". Please make it larger.";
    int row = 0;
    int column = 0;
    for (const char c : text) {
        // Tested before each write: the text wraps at the last column, even within a word, and
        // what does not fit in the rows is cut off.
        if (row >= rows) break;
        image.at(row, column).glyph = static_cast<unsigned char>(c);
        if (++column >= columns) {
            column = 0;
            ++row;
        }
    }
    return image;
}

}  // namespace host::terminal
