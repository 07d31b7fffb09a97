// The rolling display between its steps: while it rolls, the window shows
// the picture lower by the part of the step still to come, at every frame
// of the monitor, so that it moves by whole screen pixels instead of by a
// step at every band; whenever it stands, the framebuffer exactly. And the
// reading marker over it.
#include <algorithm>

#include "host/common/reading_marker.h"
#include "host/sdl/glide_placement.h"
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

bool glides(const HostOptions& options, const machine::Machine& machine) {
    return options.glide && machine::currentScreen(machine).kind == machine::ScreenKind::Graphics &&
           !displayStands(machine.scrollTimeline());
}

}  // namespace

int WindowFrontend::glideShiftAt(const machine::Machine& machine, std::int64_t nowNs) const {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    if (!options_.glide || shape.kind != machine::ScreenKind::Graphics) return 0;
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
    if (!glides(options_, machine) || textureShape_.kind != machine::ScreenKind::Graphics) return std::nullopt;
    const bool anything = machine.memory().videoGeneration() != shownGeneration_ || shownShiftPx_ != 0 ||
                          glideShiftAt(machine, nowNs) != 0;
    if (!anything) return std::nullopt;
    return glideFrameDueNs_;
}

void WindowFrontend::keepPictureBeforeStep(const machine::Machine& machine) {
    const std::uint64_t steps = machine.scrollTimeline().steps;
    if (options_.glide && steps != textureSteps_) {
        std::swap(texture_, previousTexture_);
        previousSteps_ = textureSteps_;
        if (!texture_) {
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         textureShape_.width, textureShape_.height);
        }
    }
    textureSteps_ = steps;
}

void WindowFrontend::drawGraphicsPicture(const machine::Machine& machine, Rect view, SDL_RendererFlip flip,
                                         bool flipped, std::int64_t nowNs) {
    const machine::ScrollTimeline& timeline = machine.scrollTimeline();
    const double scale = pixelsPerRow(view, textureShape_);
    const bool gliding = glides(options_, machine);
    const int shift = options_.glide ? nextGlideShift(glide_, timeline, nowNs, true, scale) : 0;
    if (gliding) glideFrameDueNs_ = std::max(glideFrameDueNs_ + refreshNs_, nowNs + refreshNs_ / 2);
    shownShiftPx_ = shift;
    const SDL_Rect target = sdlRect(view);
    if (shift == 0) {
        if (texture_) SDL_RenderCopyEx(renderer_, texture_, nullptr, &target, 0.0, nullptr, flip);
    } else {
        const int stepRows = timeline.last.rows;
        const GlidePlacement placement = glidePlacement(view, shift, stepRows, scale, flipped);
        SDL_RenderSetClipRect(renderer_, &target);
        // The strip the shift opens shows the rows the step moved out, from
        // the texture kept when it is of the step just before this one.
        const bool previousFits = previousTexture_ && previousSteps_ && *previousSteps_ + 1 == textureSteps_ &&
                                  textureSteps_ == timeline.steps && stepRows > 0;
        if (previousFits) {
            const SDL_Rect source{0, 0, textureShape_.width, stepRows};
            const SDL_Rect dropped = sdlRect(placement.droppedRows);
            SDL_RenderCopyEx(renderer_, previousTexture_, &source, &dropped, 0.0, nullptr, flip);
        } else {
            const SDL_Rect strip = sdlRect(placement.strip);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &strip);
        }
        const SDL_Rect picture = sdlRect(placement.picture);
        if (texture_) SDL_RenderCopyEx(renderer_, texture_, nullptr, &picture, 0.0, nullptr, flip);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    stats_.noteGraphicsFrame(nowNs, timeline.steps, timeline.last.rows, shift, scale, gliding);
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
