#pragma once

#include <cstdint>
#include <string_view>

namespace machine {
class Machine;
}

// The 80 x 25 text screen with its visible page 0 and back page 1. Every
// text is placed by row and column (both from 1), one attribute byte and a
// page; nothing scrolls, clips or waits for the retrace.
namespace services {

enum class AdapterKind : std::int16_t;

// Attribute byte: foreground bits 0-3, background bits 4-6, blink bit 7.
using TextAttribute = std::uint8_t;

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
inline constexpr int pageBytes = 4096;

struct CursorShape {
    std::int16_t start;
    std::int16_t stop;
    bool operator==(const CursorShape&) const = default;
};

// Colour text mode on Vga, Ega and Cga; monochrome text on Hercules.
void enterTextMode(machine::Machine& machine, AdapterKind kind);
void clearScreen(machine::Machine& machine);
void printAt(machine::Machine& machine, std::string_view text, int row, int column, TextAttribute attribute, int page);
void recolourRect(machine::Machine& machine, int row1, int column1, int row2, int column2, TextAttribute attribute,
                  int page);
void copyPage(machine::Machine& machine, int fromPage, int toPage);
void setCursor(machine::Machine& machine, int row, int column, bool visible, CursorShape shape);
// Hides or shows the cursor at a place and keeps its shape.
void setCursor(machine::Machine& machine, int row, int column, bool visible);

}  // namespace services
