/*
 * Turns the machine's visible screen into file contents: text, attributes, cursor and mode name as
 * lines, and graphics as a bitmap. The text captures read cell by cell through visibleCell, while
 * the picture copies rows straight out of video memory. Nothing here changes the machine, so
 * captures taken one after another with no program step between them describe the same moment.
 */
#include "host/common/screen_capture.h"

#include <algorithm>
#include <cstdio>

#include "host/common/pbm.h"

#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "machine/screen_view.h"

namespace host {

namespace {

bool isBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// Codes 0 and 255 become ordinary spaces, so the output holds neither NUL bytes nor the no-break
// space that code page 437 has at 255.
void appendCell(std::string& out, std::uint8_t code) {
    machine::appendUtf8(out, (code == 0 || code == 255) ? U' ' : machine::cp437ToUnicode(code));
}

}  // namespace

std::string captureScreen(const machine::Machine& machine) {
    std::string out;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column)
            appendCell(out, machine::visibleCell(machine, row, column).character);
        out += '\n';
    }
    return out;
}

std::string captureAttributes(const machine::Machine& machine) {
    std::string out;
    // Room for two hex digits and the terminating NUL.
    char hex[4];
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            std::snprintf(hex, sizeof hex, "%02x", machine::visibleCell(machine, row, column).attribute);
            if (column) out += ' ';
            out += hex;
        }
        out += '\n';
    }
    return out;
}

// Row and column are written counting from 1, so the top left cell gives "1 1"; the start and stop
// lines are written as the machine holds them.
std::string captureCursor(const machine::Machine& machine) {
    const auto cursor = machine.cursor();
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %s %d %d\n", cursor.row + 1, cursor.column + 1,
                  cursor.visible ? "visible" : "hidden", cursor.start, cursor.stop);
    return line;
}

Bitmap framebufferBitmap(const machine::Machine& machine) {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    Bitmap picture(shape.width, shape.height);
    const std::uint8_t* video = machine.memory().videoBytes();
    const std::uint32_t base = machine::Memory::videoBase;
    const machine::FramebufferLayout layout = machine::shownFramebuffer(machine);
    for (int y = 0; y < shape.height; ++y) {
        // The address is looked up for each row because rows need not follow one another in video
        // memory; subtracting the base turns it into an offset into videoBytes.
        const std::uint8_t* source = video + (machine::rowAddress(layout, y) - base);
        std::copy(source, source + picture.bytesPerRow,
                  picture.bits.begin() + static_cast<std::ptrdiff_t>(y * picture.bytesPerRow));
    }
    return picture;
}

std::string capturePicture(const machine::Machine& machine) { return pbmText(framebufferBitmap(machine)); }

std::string captureMode(const machine::Machine& machine) { return std::string(machine::modeName(machine)) + "\n"; }

// Blank rows are held back in pendingLines and written only once a later row has text. With text A
// in row 1, B in row 3 and nothing else, the result is "\nA\n\nB\n": the blank rows above and
// between stay, those below vanish.
std::string textLeftOnScreen(const machine::Machine& machine) {
    if (machine::currentScreen(machine).kind != machine::ScreenKind::Text) return {};
    std::string text;
    std::string pendingLines;
    for (int row = 0; row < 25; ++row) {
        int end = 80;
        while (end > 0 && isBlank(machine::visibleCell(machine, row, end - 1).character)) --end;
        if (end == 0) {
            pendingLines += '\n';
            continue;
        }
        text += pendingLines;
        pendingLines.clear();
        for (int column = 0; column < end; ++column)
            appendCell(text, machine::visibleCell(machine, row, column).character);
        text += '\n';
    }
    return text;
}

}  // namespace host
