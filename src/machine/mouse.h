#pragma once

#include <cstdint>

namespace machine {

// The mouse driver behind interrupt 33h. Only its reset (function 0) and
// button status (function 3) exist here; the pointer is never shown.
struct MouseDriver {
    bool installed = true;
    std::int16_t buttonCount = 2;  // what reset reports: 2, 3, or -1 for some two-button drivers
    bool left = false;
    bool right = false;
    // Where the pointer is, as function 3 reports it in CX and DX: pixels
    // in a graphics mode, 8 points a cell in a text mode.
    std::int16_t x = 0;
    std::int16_t y = 0;

    struct ResetResult {
        std::int16_t status;  // -1 when a driver answered, 0 otherwise
        std::int16_t buttons;
    };
    ResetResult reset() const { return installed ? ResetResult{-1, buttonCount} : ResetResult{0, 0}; }
    // Bit 0 left, bit 1 right.
    std::uint16_t buttonStatus() const { return static_cast<std::uint16_t>((left ? 1 : 0) | (right ? 2 : 0)); }
};

}  // namespace machine
