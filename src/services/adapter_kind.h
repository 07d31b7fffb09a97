#pragma once

#include <cstdint>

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

inline constexpr DisplayGeometry vgaGeometry{640, 480, 0xA000, 80, 38400};
inline constexpr DisplayGeometry egaGeometry{640, 350, 0xA000, 80, 28000};
inline constexpr DisplayGeometry herculesGeometry{720, 348, 0xB000, 90, 32406};
inline constexpr DisplayGeometry cgaGeometry{640, 200, 0xB800, 80, 16304};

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
