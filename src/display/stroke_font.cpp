#include "display/stroke_font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "program/program.h"
#include "machine/dos_error.h"
#include "services/dos_files.h"
#include "services/graphics.h"

namespace display {

// The file holds the table's memory image: little-endian 16-bit values.
static_assert(std::endian::native == std::endian::little, "the font table is read as the file's byte image");

namespace {

constexpr std::uint8_t fontMark = 0xFD;
constexpr std::size_t headerBytes = 7;

bool isMissing(const machine::DosError& error) {
    return error.code() == machine::dosCode::fileNotFound || error.code() == machine::dosCode::pathNotFound;
}

// Opens into the program's one file slot, reads and closes (a failing close
// does not matter once the table is read); nullopt for a file that is there
// but damaged. A missing file throws for the caller.
std::optional<StrokeFont> loadFrom(program::Program& program, auto openFont) {
    machine::Machine& machine = program.machine;
    program.fileSlot.close(machine);
    const program::FileSlotGuard fontFile(program.fileSlot, machine);
    program.fileSlot.handle = openFont();
    StrokeFont font;
    bool marked = false;
    try {
        marked = readStrokeFont(machine, *program.fileSlot.handle, font);
    } catch (const machine::DosError&) {
        marked = false;
    }
    if (!marked) return std::nullopt;
    return font;
}

}  // namespace

bool readStrokeFont(machine::Machine& machine, int handle, StrokeFont& font) {
    std::array<std::uint8_t, headerBytes> header{};
    if (services::readFile(machine, handle, header) < header.size() || header[0] != fontMark) return false;
    // The load segment and offset (bytes 1 to 4) are the old loader's business.
    const std::size_t length = header[5] | (header[6] << 8);
    std::fill(font.values.begin(), font.values.end(), 0);
    const auto table = std::as_writable_bytes(std::span(font.values));
    const std::span<std::uint8_t> target(reinterpret_cast<std::uint8_t*>(table.data()),
                                         std::min(length, StrokeFont::tableBytes));
    // One block; what a short file does not reach stays 0, an empty run.
    services::readFile(machine, handle, target);
    return true;
}

FontLoad LoadStrokeFont(program::Program& program) {
    FontLoad result;
    result.path = program.startDirectory + fontFileName;
    try {
        result.font = loadFrom(program, [&] {
            return services::openFile(program.machine, result.path, services::FileAccess::Read);
        });
        if (!result.font) result.fault = FontLoad::Fault::Damaged;
        return result;
    } catch (const machine::DosError& error) {
        if (!isMissing(error)) {
            result.fault = FontLoad::Fault::Damaged;
            return result;
        }
    }
    try {
        result.font = loadFrom(program, [&] { return services::openDataFile(program.machine, fontFileName); });
        if (!result.font) {
            result.fault = FontLoad::Fault::Damaged;
            result.path.clear();
        }
    } catch (const machine::DosError&) {
        result.fault = FontLoad::Fault::Missing;
    }
    return result;
}

void DrawGlyphRow(machine::Machine& machine, services::AdapterKind adapter, const StrokeFont& font, int glyph, int row,
                  std::int16_t x0, std::int16_t y, std::int16_t colour) {
    if (glyph < 0 || glyph >= StrokeFont::glyphCount || row < 1 || row >= StrokeFont::rowCount) return;
    const bool hercules = adapter == services::AdapterKind::Hercules;
    for (int k = 0; k < 3; ++k) {
        const GlyphRun run = font.run(glyph, row, k);
        if (run.endX == 0) continue;
        // 16-bit sums, as the coordinates are; the line operations clip or
        // wrap inside the card's memory whatever a font file holds.
        const auto x1 = static_cast<std::int16_t>(x0 + run.startX);
        const auto x2 = static_cast<std::int16_t>(x0 + run.endX);
        if (hercules) {
            services::HgcLine(machine, x1, y, x2, y, colour);
        } else {
            services::DrawLine(machine, x1, y, x2, y, colour);
        }
    }
}

}  // namespace display
