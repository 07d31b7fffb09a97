#pragma once

#include <cstdint>
#include <vector>

namespace machine {
class Machine;
}

namespace host::remote {

// What the machine shows at one moment, as a reading screen needs it: the
// text page with its attributes, the cursor and the blink phase, or the
// graphics framebuffer as rows of bits. Taken on the machine's thread and
// handed to the server, which never reads the machine itself.
enum class FrameKind : std::uint8_t { Text = 1, Graphics = 2 };

inline constexpr int textColumns = 80;
inline constexpr int textRows = 25;
inline constexpr int textCells = textColumns * textRows;

struct FrameCursor {
    bool shown = false;  // visible, in its on phase, and covering some lines
    std::uint8_t row = 0;
    std::uint8_t column = 0;
    std::uint8_t firstLine = 0;  // of the 16 lines of a cell
    std::uint8_t lastLine = 0;
    bool operator==(const FrameCursor&) const = default;
};

struct ScreenFrame {
    FrameKind kind = FrameKind::Text;
    // Text modes.
    bool monochrome = false;    // mode 07: attributes as the monochrome adapter shows them
    bool charactersOn = true;   // the phase of attribute bit 7; on whenever no cell blinks
    FrameCursor cursor;
    std::vector<std::uint8_t> cells;  // textCells pairs of character and attribute
    // Graphics modes.
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::uint8_t> bits;  // height rows of bytesPerRow; bit 7 is the left pixel, set is white
    bool operator==(const ScreenFrame&) const = default;
};

// The frame the machine shows at nowNs (the blink phases follow the mode's frame rate).
ScreenFrame takeScreenFrame(const machine::Machine& machine, std::int64_t nowNs);

}  // namespace host::remote
