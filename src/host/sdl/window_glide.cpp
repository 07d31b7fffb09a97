// The rolling display between its steps: while it rolls, the window shows
// the picture lower by the part of the step still to come, at every frame
// of the monitor, so that it moves by whole screen pixels instead of by a
// step at every band; whenever it stands, the framebuffer exactly. And the
// reading marker over it.
//
// A frame of the glide is a plain copy from a tall picture (glide_layout.h),
// scaled again only when the framebuffer changes, never at each frame.
#include <algorithm>

#include "host/common/reading_marker.h"
#include "host/sdl/glide_layout.h"
#include "host/sdl/window_frontend.h"
#include "machine/machine.h"

namespace host::sdl {

namespace {

// Amber: it stands out from the white strokes it may touch.
constexpr SDL_Color markerColour{0xFF, 0xBF, 0x00, 0xFF};

SDL_Rect sdlRect(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

double pixelsPerRow(const Rect& view, const machine::ScreenShape& shape) {
    return shape.height > 0 ? static_cast<double>(view.height) / shape.height : 0.0;
}

}  // namespace

bool WindowFrontend::glides(const machine::Machine& machine) const {
    return glideOn_ && machine::currentScreen(machine).kind == machine::ScreenKind::Graphics &&
           !displayStands(machine.scrollTimeline());
}

int WindowFrontend::glideShiftAt(const machine::Machine& machine, std::int64_t nowNs) const {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    if (!glideOn_ || shape.kind != machine::ScreenKind::Graphics) return 0;
    GlideState state = glide_;
    return nextGlideShift(state, machine.scrollTimeline(), nowNs, true, pixelsPerRow(pictureView(), shape));
}

bool WindowFrontend::glideFrameDue(const machine::Machine& machine, std::int64_t nowNs) const {
    if (nowNs < glideFrameDueNs_) return false;
    return machine.memory().videoGeneration() != shownGeneration_ || shownShiftPx_ != 0 ||
           glideShiftAt(machine, nowNs) != 0;
}

std::optional<std::int64_t> WindowFrontend::nextGlideFrameNs(const machine::Machine& machine,
                                                             std::int64_t nowNs) const {
    if (!glides(machine) || textureShape_.kind != machine::ScreenKind::Graphics) return std::nullopt;
    const bool anything = machine.memory().videoGeneration() != shownGeneration_ || shownShiftPx_ != 0 ||
                          glideShiftAt(machine, nowNs) != 0;
    if (!anything) return std::nullopt;
    return glideFrameDueNs_;
}

void WindowFrontend::keepPictureBeforeStep(const machine::Machine& machine) {
    const std::uint64_t steps = machine.scrollTimeline().steps;
    if (glideOn_ && steps != textureSteps_) {
        std::swap(texture_, previousTexture_);
        previousSteps_ = textureSteps_;
        if (!texture_) {
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         textureShape_.width, textureShape_.height);
        }
    }
    textureSteps_ = steps;
}

void WindowFrontend::prepareGraphicsFrame(const machine::Machine& machine, Rect view, bool flipped,
                                          std::int64_t nowNs) {
    const machine::ScrollTimeline& timeline = machine.scrollTimeline();
    const double scale = pixelsPerRow(view, textureShape_);
    const bool gliding = glides(machine);
    const int shift = glideOn_ ? nextGlideShift(glide_, timeline, nowNs, true, scale) : 0;
    if (gliding) glideFrameDueNs_ = std::max(glideFrameDueNs_ + refreshNs_, nowNs + refreshNs_ / 2);
    shownShiftPx_ = shift;
    stats_.noteGraphicsFrame(nowNs, timeline.steps, timeline.last.rows, shift, scale, gliding);
    if (shift == 0 || !texture_) return;

    // The strip the shift opens shows the rows the step moved out, from the
    // texture kept when it is of the step just before this one.
    const int stepRows = timeline.last.rows;
    const bool withDropped = previousTexture_ && previousSteps_ && *previousSteps_ + 1 == textureSteps_ &&
                             textureSteps_ == timeline.steps && stepRows > 0;
    const GlideLayout layout =
        glideLayout({view.width, view.height}, textureShape_.height, shift, stepRows, scale, flipped);
    const TallPicture wanted{shownGeneration_, textureSteps_, withDropped, stepRows, layout.tall.width,
                             layout.tall.height, flipped};
    if (!tallTexture_ || !(wanted == tallShows_)) {
        if (!tallTexture_ || layout.tall.width != tallShows_.width || layout.tall.height != tallShows_.height) {
            if (tallTexture_) SDL_DestroyTexture(tallTexture_);
            tallTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             layout.tall.width, layout.tall.height);
            if (!tallTexture_) return;
        }
        SDL_SetRenderTarget(renderer_, tallTexture_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect picture = sdlRect(layout.picture);
        SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
        if (withDropped) {
            const SDL_Rect source{0, layout.droppedFirstRow, textureShape_.width, stepRows};
            const SDL_Rect dropped = sdlRect(layout.droppedRows);
            SDL_RenderCopy(renderer_, previousTexture_, &source, &dropped);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        tallShows_ = wanted;
    }
    tallFrame_ = sdlRect(layout.frame);
}

void WindowFrontend::drawGraphicsFrame(Rect view) {
    const SDL_Rect target = sdlRect(view);
    if (shownShiftPx_ != 0 && tallTexture_) SDL_RenderCopy(renderer_, tallTexture_, &tallFrame_, &target);
    else if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void WindowFrontend::drawMarker(Rect view, bool mirrored, bool flipped) {
    const std::vector<MarkerSpan> spans = markerSpans(view.width, view.height, mirrored, flipped);
    std::vector<SDL_Rect> rows;
    rows.reserve(spans.size());
    for (const MarkerSpan& span : spans) rows.push_back({view.x + span.x0, view.y + span.y, span.x1 - span.x0, 1});
    SDL_SetRenderDrawColor(renderer_, markerColour.r, markerColour.g, markerColour.b, markerColour.a);
    SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
}

}  // namespace host::sdl
