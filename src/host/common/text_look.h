#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "machine/machine_config.h"

// What a text screen looks like to a person, whoever draws it: the colours,
// the cursor's lines in a 16-line cell, and the blink of the cursor and of
// attribute bit 7.
namespace host {

// The standard 16-colour text palette as 0xAARRGGBB.
extern const std::array<std::uint32_t, 16> textPalette;

// How an attribute byte is shown, blink aside. The monochrome adapter (mode
// 07) knows normal, bright, underlined, reverse and blank.
struct CellColours {
    std::uint32_t foreground;
    std::uint32_t background;
    bool underline;
};
CellColours cellColours(std::uint8_t attribute, bool monochrome);

// The scan lines of a 16-line cell, 0 to 15, that the cursor covers.
struct CursorLines {
    int first;
    int last;
};

// The adapter's cursor shape, given in the scan lines of its own character
// cell, scaled to 16 lines; nullopt when it covers nothing (start below
// stop, as the VGA shows no cursor then).
std::optional<CursorLines> cursorLines(machine::Adapter adapter, std::uint8_t start, std::uint8_t stop);

// The phases of the cursor and of attribute bit 7 at a moment: the cursor
// blinks every 8 frames, characters every 16, at the mode's frame rate.
struct BlinkPhase {
    bool cursorOn;
    bool charactersOn;
    std::int64_t nextChangeNs;            // when either phase changes next
    std::int64_t nextCharactersChangeNs;  // when the characters' phase changes next
};
BlinkPhase blinkPhaseAt(std::int64_t nowNs, double framesPerSecond);

}  // namespace host
