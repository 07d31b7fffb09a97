#pragma once

#include <cstdint>

#include "machine/framebuffer.h"

namespace services {

// The adapter the program drives, settled at start-up.
enum class AdapterKind : std::int16_t { Vga = 1, Ega = 2, Hercules = 3, Cga = 4 };

// The graphics screen of each kind, as the display draws on it.
struct DisplayGeometry {
    std::int16_t screenWidth;
    std::int16_t screenHeight;
    std::uint16_t videoSegment;
    std::int16_t bytesPerRow;
    std::uint16_t scrollCopyLength;
};

// The screen as the framebuffer lays it out, and the bytes a scroll moves.
constexpr DisplayGeometry geometryOf(const machine::FramebufferLayout& picture, std::uint16_t scrollCopyLength) {
    return {static_cast<std::int16_t>(picture.width), static_cast<std::int16_t>(picture.height), picture.segment,
            static_cast<std::int16_t>(picture.bytesPerRow), scrollCopyLength};
}

inline constexpr DisplayGeometry vgaGeometry = geometryOf(machine::vgaFramebuffer, 38400);
inline constexpr DisplayGeometry egaGeometry = geometryOf(machine::egaFramebuffer, 28000);
inline constexpr DisplayGeometry herculesGeometry = geometryOf(machine::herculesFramebuffer, 32406);
inline constexpr DisplayGeometry cgaGeometry = geometryOf(machine::cgaFramebuffer, 16304);

constexpr const DisplayGeometry& displayGeometry(AdapterKind kind) {
    switch (kind) {
    case AdapterKind::Ega: return egaGeometry;
    case AdapterKind::Hercules: return herculesGeometry;
    case AdapterKind::Cga: return cgaGeometry;
    case AdapterKind::Vga: break;
    }
    return vgaGeometry;
}

}  // namespace services
