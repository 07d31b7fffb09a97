/*
 * Draws the machine's screen into a pixel buffer, uploads it to a texture and presents that scaled
 * into the window. Both frameDue and present judge what is stale against the same remembered
 * state: video generation, screen shape, blink phase, cursor cell and dirty flag. A present picks
 * the smallest update that covers the change, from a full rebuild through the blinking cells to
 * the cursor's cell alone, and records what it showed. Graphics frames are then drawn by the
 * glide, while text is copied straight from the texture.
 */
#include "host/sdl/window_presenter.h"

#include <algorithm>
#include <array>

#include "host/common/reading_marker.h"
#include "host/sdl/graphics_frame.h"
#include "host/sdl/picture_texture.h"
#include "host/sdl/text_frame.h"
#include "machine/machine.h"

namespace host::sdl {

namespace {

// Amber: it stands out from the white strokes it may touch.
constexpr SDL_Color markerColour{0xFF, 0xBF, 0x00, 0xFF};

bool sameShape(const machine::ScreenShape& a, const machine::ScreenShape& b) {
    return a.kind == b.kind && a.width == b.width && a.height == b.height;
}

}  // namespace

// Gliding needs both the option and a renderer that can draw into textures; without either it is
// constructed switched off.
WindowPresenter::WindowPresenter(const HostOptions& options, SDL_Renderer* renderer, std::int64_t refreshNs,
                                 const platform::RealTimeClock& clock, WindowStats& stats)
    : mirror_(options.mirror), flip_(options.flip), marker_(options.marker), renderer_(renderer), clock_(clock),
      stats_(stats), glide_(options.glide && SDL_RenderTargetSupported(renderer), renderer, refreshNs, stats),
      softwareRenderer_(softwareRendering(renderer)), presentCost_(refreshNs) {}

// The renderer is not owned and must outlive this object, because SDL frees a renderer's textures
// along with it.
WindowPresenter::~WindowPresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
}

// Sets the shown generation to all ones, the same "nothing shown yet" mark it starts with, so that
// the next present takes the rebuild path and uploads again. The texture object itself is kept as
// long as the screen's shape stays the same.
void WindowPresenter::texturesLost() {
    shownGeneration_ = ~std::uint64_t{0};
    glide_.texturesLost();
    windowDirty_ = true;
}

std::optional<std::int64_t> WindowPresenter::nextGlideFrameNs(const machine::Machine& machine,
                                                              std::int64_t nowNs) const {
    return glide_.nextFrameNs(machine, shown(), pictureView(machine), nowNs);
}

void WindowPresenter::drawMarker(const machine::Machine& machine) {
    const Turn turn = pictureTurn(machine::ScreenKind::Graphics, mirror_, flip_);
    const std::vector<MarkerSpan> spans = markerSpansOf(markedView(machine), turn.vertical);
    std::vector<SDL_Rect> rows;
    rows.reserve(spans.size());
    // A span's x1 is exclusive: x0 = 10 and x1 = 14 give a rectangle 4 pixels wide and one high.
    for (const MarkerSpan& span : spans) rows.push_back({span.x0, span.y, span.x1 - span.x0, 1});
    SDL_SetRenderDrawColor(renderer_, markerColour.r, markerColour.g, markerColour.b, markerColour.a);
    SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
}

// Graphics screens have nothing that blinks, so they give no time. A cursor with lines to show is
// asked about before the blinking cells, whose list dates from the last rebuild.
std::optional<std::int64_t> WindowPresenter::nextBlinkNs(const machine::Machine& machine, std::int64_t nowNs) const {
    if (machine::currentScreen(machine).kind != machine::ScreenKind::Text) return std::nullopt;
    const BlinkPhase blink = blinkPhaseAt(nowNs, machine.scanRates().framesPerSecond);
    const machine::Machine::Cursor cursor = machine.cursor();
    if (cursor.visible && cursorLines(machine.adapter(), cursor.start, cursor.stop)) return blink.nextChangeNs;
    if (hasBlinkingCells_) return blink.nextCharactersChangeNs;
    return std::nullopt;
}

// Empty when the cursor is hidden, in its off phase, without lines to draw, or on a graphics
// screen. Callers compare the result with cursorDrawnAt_, so all of these mean the same to them:
// no cursor belongs on the texture.
std::optional<std::pair<int, int>> WindowPresenter::cursorCellToDraw(const machine::Machine& machine,
                                                                     const BlinkPhase& blink) const {
    if (machine::currentScreen(machine).kind != machine::ScreenKind::Text) return std::nullopt;
    const machine::Machine::Cursor cursor = machine.cursor();
    if (!cursor.visible || !blink.cursorOn) return std::nullopt;
    if (!cursorLines(machine.adapter(), cursor.start, cursor.stop)) return std::nullopt;
    return std::pair{cursor.row, cursor.column};
}

MarkedPicture WindowPresenter::markedView(const machine::Machine& machine) const {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Turn turn = pictureTurn(machine::ScreenKind::Graphics, mirror_, flip_);
    return markedPicture(outputWidth, outputHeight, machine::currentScreen(machine).width, turn.horizontal);
}

// Both the drawing and the glide's timing take their area from here, so they agree on its size.
// The marker narrows the picture on graphics screens alone; text gets the whole 4:3 area even with
// the marker on.
Rect WindowPresenter::pictureView(const machine::Machine& machine) const {
    if (marker_ && machine::currentScreen(machine).kind == machine::ScreenKind::Graphics) {
        const MarkerBox picture = markedView(machine).picture;
        return {picture.x, picture.y, picture.width, picture.height};
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    return fitFourByThree({outputWidth, outputHeight});
}

// Changes nothing, so it can be asked repeatedly; the answer stays true until present records the
// new state. The shape is compared before the generation because the checks below rely on
// textureShape_ describing the current screen.
bool WindowPresenter::frameDue(const machine::Machine& machine, std::int64_t nowNs) const {
    if (windowDirty_) return true;
    if (!sameShape(machine::currentScreen(machine), textureShape_)) return true;
    if (textureShape_.kind == machine::ScreenKind::Graphics) {
        // While the picture glides its frames keep to the monitor's; once it
        // stands, the framebuffer is shown as soon as it changes.
        const Rect view = pictureView(machine);
        if (glide_.nextFrameNs(machine, shown(), view, nowNs)) return glide_.frameDue(machine, shown(), view, nowNs);
        // A shift other than zero means the last glide frame left the picture off its resting
        // place, so one more frame is due even though video memory stands still.
        return machine.memory().videoGeneration() != shownGeneration_ || glide_.shownShiftPx() != 0;
    }
    if (machine.memory().videoGeneration() != shownGeneration_) return true;
    const BlinkPhase blink = blinkPhaseAt(nowNs, machine.scanRates().framesPerSecond);
    if (hasBlinkingCells_ && blink.charactersOn != shownCharactersOn_) return true;
    return cursorCellToDraw(machine, blink) != cursorDrawnAt_;
}

// Redraws the whole buffer and uploads it, then records the generation and blink phase it shows.
// Text uses the fixed text page size instead of the shape's own, while textureShape_ still stores
// the shape as the machine gave it, so later comparisons match.
void WindowPresenter::rebuildPicture(const machine::Machine& machine, const BlinkPhase& blink) {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    const bool text = shape.kind == machine::ScreenKind::Text;
    const int width = text ? textWidth : shape.width;
    const int height = text ? textHeight : shape.height;
    // A texture's size is fixed when it is made, so a new shape needs a new texture and a buffer
    // of matching length.
    if (!texture_ || !sameShape(shape, textureShape_)) {
        if (texture_) SDL_DestroyTexture(texture_);
        glide_.textureMade(machine);
        texture_ = createPictureTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, width, height);
        textureShape_ = shape;
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    } else if (!text) {
        // Must come before the drawing below, which overwrites pixels_ and then the texture: this
        // is the last moment the previous picture exists.
        glide_.keepPictureBeforeStep(machine, texture_, textureShape_, pixels_);
    }
    const PixelView frame{pixels_, width};
    blinkingCells_.clear();
    if (text) {
        drawTextScreen(frame, machine, blink.charactersOn);
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                // Attribute bit 7 marks a blinking cell: 0x87 is listed, 0x07 is not. The cells
                // are listed in either phase, so a later phase change can redraw them without
                // scanning the page.
                if (machine::visibleCell(machine, row, column).attribute & 0x80)
                    blinkingCells_.emplace_back(row, column);
            }
        }
    } else {
        drawGraphicsScreen(frame, machine);
        // Turned here, once, rather than at every present.
        turnFrame(frame, width, height, pictureTurn(shape.kind, mirror_, flip_));
    }
    hasBlinkingCells_ = !blinkingCells_.empty();
    // SDL wants the pitch in bytes, at four per pixel: a width of 320 gives 1280.
    if (texture_) SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width * 4);
    stats_.noteUpload();
    shownGeneration_ = machine.memory().videoGeneration();
    shownCharactersOn_ = blink.charactersOn;
    // The upload has just covered any cursor on the texture. Forgetting its cell makes
    // updateCursor draw it again, even where it has not moved.
    cursorDrawnAt_.reset();
    // The pointer has no part in the rolling display.
    const bool wantPointer = text;
    if (wantPointer != pointerShown_) {
        SDL_ShowCursor(wantPointer ? SDL_ENABLE : SDL_DISABLE);
        pointerShown_ = wantPointer;
    }
}

// Works from the list made by the last rebuild, which still holds because this runs only while the
// video generation is unchanged. Each cell is redrawn in pixels_ first and uploaded from there, so
// buffer and texture stay equal apart from the cursor.
void WindowPresenter::redrawBlinkingCells(const machine::Machine& machine, const BlinkPhase& blink) {
    const PixelView frame{pixels_, textWidth};
    const bool monochrome = machine.videoMode() == machine::videoMode::monochromeText;
    for (const auto& [row, column] : blinkingCells_) {
        drawCell(frame, row, column, machine::visibleCell(machine, row, column), blink.charactersOn, monochrome);
        uploadCell(row, column, pixels_.data() + row * cellHeight * textWidth + column * cellWidth, textWidth);
        if (cursorDrawnAt_ == std::pair{row, column}) cursorDrawnAt_.reset();  // drawn over: the cursor goes on again
    }
    shownCharactersOn_ = blink.charactersOn;
}

// The pitch is given in pixels: textWidth when the source lies inside the full buffer, cellWidth
// for a separate patch.
void WindowPresenter::uploadCell(int row, int column, const std::uint32_t* pixels, int pitch) {
    if (!texture_) return;
    const SDL_Rect cell{column * cellWidth, row * cellHeight, cellWidth, cellHeight};
    SDL_UpdateTexture(texture_, &cell, pixels, pitch * 4);
}

// The cursor is put on the texture and never into pixels_. The old cell can therefore be wiped by
// uploading it again from the buffer, and the new one is drawn on a copy of its pixels.
void WindowPresenter::updateCursor(const machine::Machine& machine, const BlinkPhase& blink) {
    const auto want = cursorCellToDraw(machine, blink);
    if (want == cursorDrawnAt_) return;
    if (cursorDrawnAt_) {
        const auto [row, column] = *cursorDrawnAt_;
        uploadCell(row, column, pixels_.data() + row * cellHeight * textWidth + column * cellWidth, textWidth);
    }
    if (want) {
        const auto [row, column] = *want;
        std::array<std::uint32_t, cellWidth * cellHeight> patch{};
        const PixelView cell{patch, cellWidth};
        for (int line = 0; line < cellHeight; ++line) {
            const std::uint32_t* source = pixels_.data() + (row * cellHeight + line) * textWidth + column * cellWidth;
            std::copy(source, source + cellWidth, patch.begin() + line * cellWidth);
        }
        const machine::Machine::Cursor cursor = machine.cursor();
        const auto lines = cursorLines(machine.adapter(), cursor.start, cursor.stop);
        const std::uint8_t attribute = machine::visibleCell(machine, row, column).attribute;
        // Monochrome text has two cursor colours, chosen by the intensity bit: 0x0F gives entry 15
        // and 0x07 entry 7. Other modes take the low four bits, so 0x1E gives entry 14.
        const std::uint32_t colour = machine.videoMode() == machine::videoMode::monochromeText
                                         ? textPalette[(attribute & 0x08) ? 15 : 7]
                                         : textPalette[attribute & 0x0F];
        // The lines can be dereferenced because cursorCellToDraw returned a cell, which it does
        // only after the same cursorLines call gave a value.
        drawCursor(cell, 0, 0, *lines, colour);
        uploadCell(row, column, patch.data(), cellWidth);
    }
    cursorDrawnAt_ = want;
}

void WindowPresenter::present(const machine::Machine& machine, std::int64_t nowNs) {
    const std::int64_t processorBefore = threadProcessorNs();
    const BlinkPhase blink = blinkPhaseAt(nowNs, machine.scanRates().framesPerSecond);
    const machine::ScreenShape shape = machine::currentScreen(machine);
    // Kept for the statistics, since the flag may be set below for the marker's sake and is
    // cleared at the end.
    const bool windowWasDirty = windowDirty_;
    // Worked out before any redraw, because rebuildPicture overwrites the generation and shape
    // compared here.
    const bool videoChanged =
        machine.memory().videoGeneration() != shownGeneration_ || !sameShape(shape, textureShape_);
    // A rebuild already draws the current blink phase, so the cells are redrawn separately only
    // when nothing else changed.
    const bool blinked = !videoChanged && shape.kind == machine::ScreenKind::Text && hasBlinkingCells_ &&
                         blink.charactersOn != shownCharactersOn_;
    const bool pictureChanged = videoChanged || blinked;
    // The marker's strip may lie outside the next mode's picture, on black
    // the software renderer would keep: a new mode clears the window.
    if (marker_ && !sameShape(shape, textureShape_)) windowDirty_ = true;
    if (videoChanged) rebuildPicture(machine, blink);
    else if (blinked) redrawBlinkingCells(machine, blink);
    // Read after the redraws, which may have reset it. A cursor cell lost that way in
    // redrawBlinkingCells is itself a blinking cell, so the clip below still covers it.
    std::optional<std::pair<int, int>> cursorWas = cursorDrawnAt_;
    if (shape.kind == machine::ScreenKind::Text) updateCursor(machine, blink);

    const Rect view = pictureView(machine);
    const SDL_Rect target{view.x, view.y, view.width, view.height};
    const Turn turn = pictureTurn(shape.kind, mirror_, flip_);
    // The cost measured from here covers preparing, rendering and presenting, but not the redraw
    // and upload above; the processor time covers the whole call.
    const std::int64_t started = clock_.nowNs();
    // A glide frame shows no change of video memory, yet a new picture.
    const bool text = shape.kind == machine::ScreenKind::Text;
    const bool glideFrame = !text && glide_.nextFrameNs(machine, shown(), view, nowNs).has_value();
    if (!text) glide_.prepareFrame(machine, shown(), view, turn.vertical, nowNs);
    // The software renderer keeps the last frame in the window: when only the
    // cursor or the blinking characters blinked, only their cells are drawn
    // again. Only at a whole scale: SDL's clipped scaled copy steps through
    // the source from the clip's edge, so at any other scale the cells beside
    // the cursor came out a pixel off.
    const bool wholeScale = view.width % textWidth == 0 && view.height % textHeight == 0;
    const bool cursorOnly = softwareRenderer_ && !videoChanged && !windowDirty_ && text && wholeScale;
    if (cursorOnly) {
        SDL_Rect clip{0, 0, 0, 0};
        bool any = false;
        // The old cursor cell is included so that it is wiped in the window too. Empty entries are
        // skipped, and duplicates do not matter to a union.
        std::vector<std::optional<std::pair<int, int>>> cells{cursorWas, cursorDrawnAt_};
        if (blinked) cells.insert(cells.end(), blinkingCells_.begin(), blinkingCells_.end());
        for (const auto& cell : cells) {
            if (!cell) continue;
            const auto [row, column] = *cell;
            // Multiplies before dividing to keep integer precision, then widens the cell by a
            // pixel on each side. At double scale, column 3 runs from view.x + 6 * cellWidth - 1
            // to view.x + 8 * cellWidth + 1.
            const int x0 = view.x + column * cellWidth * view.width / textWidth - 1;
            const int x1 = view.x + (column + 1) * cellWidth * view.width / textWidth + 1;
            const int y0 = view.y + row * cellHeight * view.height / textHeight - 1;
            const int y1 = view.y + (row + 1) * cellHeight * view.height / textHeight + 1;
            const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
            if (any) SDL_UnionRect(&clip, &rect, &clip);
            else clip = rect;
            any = true;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
    } else if (windowDirty_ || !softwareRenderer_) {
        // The borders stay black; the software renderer keeps them between frames.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    if (text) {
        glide_.showText(machine, nowNs);
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    } else {
        glide_.drawFrame(shown(), view);
        if (marker_) drawMarker(machine);
    }
    // The clip belongs to the renderer and would otherwise cut off the following frames.
    if (cursorOnly) SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
    lastPresentNs_ = clock_.nowNs();
    const std::int64_t cost = lastPresentNs_ - started;
    // The third argument is true only if picture, window, cursor and glide all had nothing new to
    // show.
    stats_.notePresent(shape.kind == machine::ScreenKind::Graphics, pictureChanged,
                       !pictureChanged && !windowWasDirty && cursorWas == cursorDrawnAt_ && !glideFrame, cost,
                       lastPresentNs_);
    presentCost_.presented(cost);
    // Cleared only now, because the choice between clipping and clearing above still reads it.
    windowDirty_ = false;
    stats_.notePresentProcessor(shape.kind == machine::ScreenKind::Graphics, threadProcessorNs() - processorBefore);
}

}  // namespace host::sdl
