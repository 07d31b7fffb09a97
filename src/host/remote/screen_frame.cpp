/*
 * Copies what the machine shows into a ScreenFrame that no longer depends on the machine's memory.
 * The kind of the current screen decides which half is filled: text cells with cursor and blink
 * phase, or packed rows of pixels. Fields of the other half keep their defaults, which lets whole
 * frames be compared for equality. The glide hints come from a scroll timeline in a separate call.
 */
#include "host/remote/screen_frame.h"

#include <algorithm>

#include "host/common/glide.h"
#include "host/common/text_look.h"
#include "machine/machine.h"
#include "machine/screen_view.h"
#include "machine/video_modes.h"

namespace host::remote {

namespace {

// The linear address of pixel row y.
std::uint32_t graphicsRowAddress(const machine::Machine& machine, int y) {
    return machine::rowAddress(machine::shownFramebuffer(machine), y);
}

void takeText(ScreenFrame& frame, const machine::Machine& machine, std::int64_t nowNs) {
    frame.kind = FrameKind::Text;
    frame.monochrome = machine.videoMode() == machine::videoMode::monochromeText;
    // A segment becomes a linear address by a shift of four bits: B800h gives B8000h.
    const std::uint32_t base = std::uint32_t{machine::videoMode::textSegment(machine.videoMode())} << 4;
    const std::uint8_t* page = machine.memory().videoBytes() + (base - machine::Memory::videoBase);
    frame.cells.assign(page, page + textCells * 2);
    bool blinking = false;
    // Attributes sit at the odd offsets, after their characters; the scan stops at the first one
    // with bit 7 set.
    for (int i = 1; i < textCells * 2 && !blinking; i += 2)
        blinking = (frame.cells[static_cast<std::size_t>(i)] & 0x80) != 0;
    const BlinkPhase phase = blinkPhaseAt(nowNs, machine.scanRates().framesPerSecond);
    // With no blinking cell the phase is held on, so that a still page gives equal frames in both
    // phases.
    frame.charactersOn = !blinking || phase.charactersOn;
    const machine::Machine::Cursor cursor = machine.cursor();
    const auto lines = cursorLines(machine.adapter(), cursor.start, cursor.stop);
    const bool onScreen = cursor.row >= 0 && cursor.row < textRows && cursor.column >= 0 && cursor.column < textColumns;
    // Unless every condition holds, the cursor keeps its default values, so a hidden cursor that
    // moves does not make the frame differ.
    if (cursor.visible && phase.cursorOn && lines && onScreen) {
        frame.cursor = {true, static_cast<std::uint8_t>(cursor.row), static_cast<std::uint8_t>(cursor.column),
                        static_cast<std::uint8_t>(lines->first), static_cast<std::uint8_t>(lines->last)};
    }
}

void takeGraphics(ScreenFrame& frame, const machine::Machine& machine, const machine::ScreenShape& shape) {
    frame.kind = FrameKind::Graphics;
    frame.width = shape.width;
    frame.height = shape.height;
    // Rounded up to whole bytes: 640 pixels take 80 bytes, 641 would take 81.
    frame.bytesPerRow = (shape.width + 7) / 8;
    frame.bits.resize(static_cast<std::size_t>(frame.height * frame.bytesPerRow));
    const std::uint8_t* video = machine.memory().videoBytes();
    for (int y = 0; y < frame.height; ++y) {
        // Each row's address is looked up separately, so the copy is packed from top to bottom
        // however the rows lie in video memory.
        const std::uint8_t* source = video + (graphicsRowAddress(machine, y) - machine::Memory::videoBase);
        std::copy(source, source + frame.bytesPerRow,
                  frame.bits.begin() + static_cast<std::ptrdiff_t>(y) * frame.bytesPerRow);
    }
}

}  // namespace

ScreenFrame takeScreenFrame(const machine::Machine& machine, std::int64_t nowNs) {
    ScreenFrame frame;
    const machine::ScreenShape shape = machine::currentScreen(machine);
    if (shape.kind == machine::ScreenKind::Text) takeText(frame, machine, nowNs);
    else takeGraphics(frame, machine, shape);
    return frame;
}

std::optional<GraphicsHints> graphicsHints(const machine::ScrollTimeline& timeline, std::int64_t nowNs, bool glide,
                                           bool marker) {
    if (!glide && !marker) return std::nullopt;
    GraphicsHints hints;
    hints.glide = glide;
    hints.marker = marker;
    // Without the glide the steps stay out, so that they make no news.
    if (glide) {
        hints.stands = displayStands(timeline);
        // The cast keeps the low 32 bits, so the number wraps; equal numbers mean the same step
        // only between frames close in time.
        hints.step = static_cast<std::uint32_t>(timeline.steps);
        hints.stepRows = timeline.last.rows;
        hints.periodNs = expectedStepPeriodNs(timeline);
        // Held at zero when the step is stamped later than nowNs.
        hints.sinceStepNs = std::max<std::int64_t>(nowNs - timeline.last.atNs, 0);
    }
    return hints;
}

}  // namespace host::remote
