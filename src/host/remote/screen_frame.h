#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace machine {
class Machine;
struct ScrollTimeline;
}  // namespace machine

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

// What a viewer needs besides the pixels to show a graphics frame as the
// window does: whether it glides, where the rolling display is in its step,
// and whether the reading marker stands over the picture. The times are on
// the program's clock, so a viewer places the step on its own.
struct GraphicsHints {
    bool glide = false;  // the viewer moves the picture between steps
    bool marker = false;
    bool stands = true;            // paused, at the end, no step yet: the framebuffer exactly
    std::uint32_t step = 0;        // scroll steps since the mode was set (low bits)
    int stepRows = 0;              // framebuffer rows the last step moved
    std::int64_t periodNs = 0;     // from the last step to the next one expected
    std::int64_t sinceStepNs = 0;  // from the last step to the moment the frame was taken
    // The time since the step moves on by itself: alone it is no news.
    bool operator==(const GraphicsHints& other) const {
        return glide == other.glide && marker == other.marker && stands == other.stands && step == other.step &&
               stepRows == other.stepRows && periodNs == other.periodNs;
    }
};

struct ScreenFrame {
    FrameKind kind = FrameKind::Text;
    // Text modes.
    bool monochrome = false;   // mode 07: attributes as the monochrome adapter shows them
    bool charactersOn = true;  // the phase of attribute bit 7; on whenever no cell blinks
    FrameCursor cursor;
    std::vector<std::uint8_t> cells;  // textCells pairs of character and attribute
    // Graphics modes.
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<std::uint8_t> bits;      // height rows of bytesPerRow; bit 7 is the left pixel, set is white
    std::optional<GraphicsHints> hints;  // none: shown as it is, no glide, no marker
    bool operator==(const ScreenFrame&) const = default;
};

// The frame the machine shows at nowNs (the blink phases follow the mode's frame rate).
ScreenFrame takeScreenFrame(const machine::Machine& machine, std::int64_t nowNs);

// The hints for a graphics frame taken at nowNs, from the timeline the
// window glides by; none when the viewer neither glides nor shows the marker.
std::optional<GraphicsHints> graphicsHints(const machine::ScrollTimeline& timeline, std::int64_t nowNs, bool glide,
                                           bool marker);

}  // namespace host::remote
