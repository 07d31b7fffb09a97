/*
 * Draws on the 80 x 25 text screen by writing character and attribute bytes into the machine's
 * text memory. cellAddress turns a row, column and page into a segment and offset, and clearing,
 * printing, recolouring and page copying start from its answer. Nothing is remembered here between
 * calls: whether the display is monochrome is read from machine memory each time. Cursor places go
 * to the machine, which counts from 0 where callers count from 1.
 */
#include "services/text_screen.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/machine.h"
#include "machine/video_modes.h"
#include "services/adapter_kind.h"

namespace services {

namespace {

// The BIOS data area keeps the CRT controller's base port in this word, low byte first.
constexpr std::uint32_t crtPortAddress = 0x463;

// Goes by the port word in memory, not by the AdapterKind given to enterTextMode, which may have
// had to settle for the other mode.
bool monochrome(const machine::Machine& machine) {
    const auto& memory = machine.memory();
    const unsigned port = memory.read(crtPortAddress) | (memory.read(crtPortAddress + 1) << 8);
    return port == 0x3B4;
}

// The segment and offset of a cell: the monochrome adapter has one page only.
struct CellAddress {
    std::uint16_t segment;
    std::uint16_t offset;
};

CellAddress cellAddress(const machine::Machine& machine, int row, int column, int page) {
    // Two bytes a cell, counted from 0: row 2, column 3 gives (80 + 2) * 2 = 164, and on colour
    // page 1 that becomes 164 + 4096 = 4260. Rows and columns are not checked.
    const int cell = ((row - 1) * screenColumns + (column - 1)) * 2;
    if (monochrome(machine)) return {machine::videoMode::monochromeTextSegment, static_cast<std::uint16_t>(cell)};
    return {machine::videoMode::colourTextSegment, static_cast<std::uint16_t>(cell + page * pageBytes)};
}

}  // namespace

void enterTextMode(machine::Machine& machine, AdapterKind kind) {
    using machine::videoMode::colourText;
    using machine::videoMode::monochromeText;
    const std::uint8_t wanted = kind == AdapterKind::Hercules ? monochromeText : colourText;
    // A kind forced onto a display that lacks its text mode gets the other one.
    if (!machine.setVideoMode(wanted)) machine.setVideoMode(wanted == monochromeText ? colourText : monochromeText);
}

void clearScreen(machine::Machine& machine) {
    // Page 0 only: on a colour display the back page keeps its contents.
    const CellAddress start = cellAddress(machine, 1, 1, 0);
    auto& memory = machine.memory();
    for (int cell = 0; cell < screenRows * screenColumns; ++cell) {
        const auto offset = static_cast<std::uint16_t>(start.offset + cell * 2);
        memory.writeByte(start.segment, offset, ' ');
        memory.writeByte(start.segment, static_cast<std::uint16_t>(offset + 1), 7);
    }
    machine.setCursorPosition(0, 0);
}

void printAt(machine::Machine& machine, std::string_view text, int row, int column, TextAttribute attribute, int page) {
    if (text.empty()) return;
    const CellAddress start = cellAddress(machine, row, column, page);
    auto& memory = machine.memory();
    const std::uint32_t linear = machine::Memory::linear(start.segment, start.offset);
    const std::size_t bytes = text.size() * 2;
    // Within the segment and the text memory a plain store loop does; the
    // general path wraps offsets exactly as the processor would.
    if (static_cast<std::size_t>(start.offset) + bytes <= 0x10000 && linear + bytes <= machine::Memory::romBase) {
        // Each cell as one little-endian word, composed in a local buffer
        // first: stores straight into video memory could alias the text.
        std::uint8_t* cells = memory.videoBytesForWrite() + (linear - machine::Memory::videoBase);
        std::array<std::uint16_t, screenColumns> chunk;
        // Attribute 0x1F with 'A' (0x41) makes the word 0x1F41, which lands in memory as 41 1F:
        // character first, then attribute.
        const auto high = static_cast<std::uint16_t>(attribute << 8);
        for (std::size_t done = 0; done < text.size();) {
            const std::size_t count = std::min<std::size_t>(text.size() - done, screenColumns);
            // Read as unsigned bytes: a signed char above 0x7F would extend its sign into the
            // attribute half.
            const auto* source = reinterpret_cast<const std::uint8_t*>(text.data()) + done;
            for (std::size_t i = 0; i < count; ++i) chunk[i] = static_cast<std::uint16_t>(high | source[i]);
            std::memcpy(cells + 2 * done, chunk.data(), 2 * count);
            done += count;
        }
        return;
    }
    // A 16-bit offset, so the store after 0xFFFF goes to offset 0 of the same segment.
    std::uint16_t offset = start.offset;
    for (const char c : text) {
        memory.writeByte(start.segment, offset++, static_cast<std::uint8_t>(c));
        memory.writeByte(start.segment, offset++, attribute);
    }
}

// Writes just the attribute bytes, so the characters stay. Both corners belong to the rectangle:
// rows 3 to 5 are three rows. Reversed corners give a count of zero or less and change nothing.
void recolourRect(machine::Machine& machine, int row1, int column1, int row2, int column2, TextAttribute attribute,
                  int page) {
    const int rows = row2 - row1 + 1;
    const int width = std::min(column2 - column1 + 1, screenColumns);
    auto& memory = machine.memory();
    for (int r = 0; r < rows; ++r) {
        const CellAddress start = cellAddress(machine, row1 + r, column1, page);
        for (int c = 0; c < width; ++c) {
            memory.writeByte(start.segment, static_cast<std::uint16_t>(start.offset + c * 2 + 1), attribute);
        }
    }
}

void copyPage(machine::Machine& machine, int fromPage, int toPage) {
    const CellAddress from = cellAddress(machine, 1, 1, fromPage);
    const CellAddress to = cellAddress(machine, 1, 1, toPage);
    auto& memory = machine.memory();
    const std::uint32_t source = machine::Memory::linear(from.segment, from.offset);
    const std::uint32_t target = machine::Memory::linear(to.segment, to.offset);
    // The fast path indexes the video bytes directly, so both pages must lie wholly between
    // videoBase and romBase and not wrap in their segments.
    const bool direct = from.offset + pageBytes <= 0x10000 && to.offset + pageBytes <= 0x10000 &&
                        source >= machine::Memory::videoBase && source + pageBytes <= machine::Memory::romBase &&
                        target >= machine::Memory::videoBase && target + pageBytes <= machine::Memory::romBase;
    if (direct) {
        std::uint8_t* video = memory.videoBytesForWrite();
        // On a monochrome display both pages have the same address; memmove allows such overlap,
        // where memcpy would not.
        std::memmove(video + (target - machine::Memory::videoBase), video + (source - machine::Memory::videoBase),
                     pageBytes);
        return;
    }
    for (int i = 0; i < pageBytes; ++i) {
        memory.writeByte(to.segment, static_cast<std::uint16_t>(to.offset + i),
                         memory.readByte(from.segment, static_cast<std::uint16_t>(from.offset + i)));
    }
}

void setCursor(machine::Machine& machine, int row, int column, bool visible, CursorShape shape) {
    machine.setCursorPosition(row - 1, column - 1);
    machine.setCursorShape(static_cast<std::uint8_t>(shape.start), static_cast<std::uint8_t>(shape.stop), visible);
}

void setCursor(machine::Machine& machine, int row, int column, bool visible) {
    // setCursorShape takes shape and visibility together, so the present shape is read and handed
    // back.
    const auto cursor = machine.cursor();
    machine.setCursorPosition(row - 1, column - 1);
    machine.setCursorShape(cursor.start, cursor.stop, visible);
}

}  // namespace services
