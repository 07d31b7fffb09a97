/*
 * Shows a rolling graphics picture at in-between positions by cutting each frame from a taller,
 * already scaled picture. Before new framebuffer pixels go into the texture, keepPictureBeforeStep
 * sets the old ones aside. prepareFrame then takes the shift, redraws the tall picture if its
 * contents changed, and picks the part to show, which drawFrame copies to the view. frameDue and
 * nextFrameNs tell when that is worth doing, without moving the glide on. Step counts taken from
 * the scroll timeline tie the kept picture, the texture and the tall picture together.
 */
#include "host/sdl/window_glide.h"

#include <algorithm>

#include "host/sdl/glide_layout.h"
#include "host/sdl/picture_texture.h"
#include "host/sdl/tall_picture.h"
#include "machine/machine.h"

namespace host::sdl {

namespace {

SDL_Rect sdlRect(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// A view 540 pixels high showing 200 rows gives 2.7. A shape without rows gives 0 instead of a
// division by zero.
double pixelsPerRow(const Rect& view, const machine::ScreenShape& shape) {
    return shape.height > 0 ? static_cast<double>(view.height) / shape.height : 0.0;
}

}  // namespace

WindowGlide::WindowGlide(bool on, SDL_Renderer* renderer, std::int64_t refreshNs, WindowStats& stats)
    : on_(on), renderer_(renderer), software_(softwareRendering(renderer)), refreshNs_(refreshNs), stats_(stats) {}

// SDL destroys a renderer's textures along with it, so the glide has to go before the renderer
// does.
WindowGlide::~WindowGlide() {
    if (previousTexture_) SDL_DestroyTexture(previousTexture_);
    if (tallTexture_) SDL_DestroyTexture(tallTexture_);
}

bool WindowGlide::glides(const machine::Machine& machine) const {
    return on_ && machine::currentScreen(machine).kind == machine::ScreenKind::Graphics &&
           !displayStands(machine.scrollTimeline());
}

int WindowGlide::shiftAt(const machine::Machine& machine, Rect view, std::int64_t nowNs) const {
    const machine::ScreenShape shape = machine::currentScreen(machine);
    if (!on_ || shape.kind != machine::ScreenKind::Graphics) return 0;
    // Worked out on a copy: asking must not advance the state that prepareFrame moves on when a
    // frame is really made.
    GlideState state = state_;
    return nextGlideShift(state, machine.scrollTimeline(), nowNs, true, pixelsPerRow(view, shape));
}

// A shift still on the screen counts even when the shift due now is 0: one more frame is needed to
// bring the picture back to where the framebuffer has it.
bool WindowGlide::moving(const machine::Machine& machine, const Shown& shown, Rect view, std::int64_t nowNs) const {
    return machine.memory().videoGeneration() != shown.generation || shownShiftPx_ != 0 ||
           shiftAt(machine, view, nowNs) != 0;
}

bool WindowGlide::frameDue(const machine::Machine& machine, const Shown& shown, Rect view, std::int64_t nowNs) const {
    if (nowNs < frameDueNs_) return false;
    return moving(machine, shown, view, nowNs);
}

std::optional<std::int64_t> WindowGlide::nextFrameNs(const machine::Machine& machine, const Shown& shown, Rect view,
                                                     std::int64_t nowNs) const {
    if (!glides(machine) || shown.shape.kind != machine::ScreenKind::Graphics) return std::nullopt;
    if (!moving(machine, shown, view, nowNs)) return std::nullopt;
    // This time may already have passed, so a caller that sleeps until it has to compare it with
    // now.
    return frameDueNs_;
}

// The kept picture has the old texture's size and belongs to its steps, so it is dropped and no
// strip is filled from it until another step has been kept.
void WindowGlide::textureMade(const machine::Machine& machine) {
    if (previousTexture_) SDL_DestroyTexture(previousTexture_);
    previousTexture_ = nullptr;
    previousPixels_.clear();
    previousSteps_.reset();
    textureSteps_ = machine.scrollTimeline().steps;
}

// With the texture filled at step 7 and the timeline at 8, the two textures change places,
// previousSteps_ becomes 7 and textureSteps_ 8. The texture handed back holds an older picture, or
// is new, so the caller must fill it completely. Swapping reuses both textures and both pixel
// buffers, and a texture is created only when there was none to swap in.
void WindowGlide::keepPictureBeforeStep(const machine::Machine& machine, SDL_Texture*& texture,
                                        machine::ScreenShape shape, std::vector<std::uint32_t>& pixels) {
    const std::uint64_t steps = machine.scrollTimeline().steps;
    if (on_ && steps != textureSteps_) {
        std::swap(texture, previousTexture_);
        std::swap(pixels, previousPixels_);
        pixels.resize(previousPixels_.size());
        previousSteps_ = textureSteps_;
        if (!texture) {
            texture = createPictureTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, shape.width, shape.height);
        }
    }
    textureSteps_ = steps;
}

// Forgetting the steps keeps the lost previous picture out of the strip. The emptied tallShows_ no
// longer matches what prepareFrame wants, so the tall picture is made again.
void WindowGlide::texturesLost() {
    previousSteps_.reset();
    tallShows_ = {};
}

void WindowGlide::showText(const machine::Machine& machine, std::int64_t nowNs) {
    // The state still follows the timeline while text is shown, though the shift it returns is not
    // used.
    if (on_) nextGlideShift(state_, machine.scrollTimeline(), nowNs, false, 0);
    shownShiftPx_ = 0;
}

void WindowGlide::prepareFrame(const machine::Machine& machine, const Shown& shown, Rect view, bool flipped,
                               std::int64_t nowNs) {
    const machine::ScrollTimeline& timeline = machine.scrollTimeline();
    const double scale = pixelsPerRow(view, shown.shape);
    const bool gliding = glides(machine);
    const int shift = on_ ? nextGlideShift(state_, timeline, nowNs, true, scale) : 0;
    // Frames keep to a grid of refresh periods, but the next is never due sooner than half a
    // period from now. With a period of 16 ms and a frame due at 100, presenting at 101 makes the
    // next due at 116, while presenting late at 150 makes it 158 rather than a burst of overdue
    // frames.
    if (gliding) frameDueNs_ = std::max(frameDueNs_ + refreshNs_, nowNs + refreshNs_ / 2);
    shownShiftPx_ = shift;
    stats_.noteGraphicsFrame(nowNs, timeline.steps, timeline.last.rows, shift, scale, gliding);
    // Cleared first, so that each early return below leaves drawFrame to copy the plain texture.
    fromTall_ = false;
    // A renderer of its own scales the texture itself into the view when the
    // picture stands off nothing; the software renderer's frames all come
    // from the tall picture, which our own rows draw at less cost than SDL
    // scales, the steps' frames too.
    if (!shown.texture || (shift == 0 && !software_)) return;

    // The strip the shift opens shows the rows the step moved out, from the
    // texture kept when it is of the step just before this one.
    const int stepRows = timeline.last.rows;
    // The kept picture fits only if it is exactly one step older than the texture and the texture
    // is up to date. After a jump from step 7 to 9 the rows moved out in between were never kept,
    // so the strip is black.
    const bool withDropped = previousTexture_ && previousSteps_ && *previousSteps_ + 1 == textureSteps_ &&
                             textureSteps_ == timeline.steps && stepRows > 0;
    const GlideLayout layout =
        glideLayout({view.width, view.height}, shown.shape.height, shift, stepRows, scale, flipped);
    // The shift is not part of this, so frames that differ only in shift reuse the tall picture
    // and just move tallFrame_.
    const TallPicture wanted{shown.generation,  textureSteps_,      withDropped, stepRows,
                             layout.tall.width, layout.tall.height, flipped};
    if (!tallTexture_ || !(wanted == tallShows_)) {
        if (!tallTexture_ || layout.tall.width != tallShows_.width || layout.tall.height != tallShows_.height) {
            if (tallTexture_) SDL_DestroyTexture(tallTexture_);
            // SDL lets only a streaming texture be locked and only a target texture be rendered
            // into, so the access follows the way the picture is drawn.
            tallTexture_ =
                createPictureTexture(renderer_, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                     layout.tall.width, layout.tall.height);
            tallShows_ = {};
            if (!tallTexture_) return;
        }
        if (software_) {
            // tallShows_ keeps its old value here, so a later frame that wants this picture tries
            // again.
            if (!drawTallInPlace(shown, layout, withDropped, stepRows)) return;
        } else {
            drawTallByRenderer(shown, layout, withDropped, stepRows);
        }
        tallShows_ = wanted;
        stats_.noteTallPicture();
    }
    tallFrame_ = sdlRect(layout.frame);
    fromTall_ = true;
}

void WindowGlide::drawTallByRenderer(const Shown& shown, const GlideLayout& layout, bool withDropped, int stepRows) {
    SDL_SetRenderTarget(renderer_, tallTexture_);
    // Each row drawn once: the picture and the dropped rows cover all but
    // the blank room, which alone is cleared.
    const SDL_Rect picture = sdlRect(layout.picture);
    SDL_RenderCopy(renderer_, shown.texture, nullptr, &picture);
    const SDL_Rect dropped = sdlRect(layout.droppedRows);
    if (withDropped) {
        const SDL_Rect source{0, layout.droppedFirstRow, shown.shape.width, stepRows};
        SDL_RenderCopy(renderer_, previousTexture_, &source, &dropped);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const SDL_Rect blank = sdlRect(layout.blank);
    if (blank.h > 0) SDL_RenderFillRect(renderer_, &blank);
    if (!withDropped && dropped.h > 0) SDL_RenderFillRect(renderer_, &dropped);
    // Back to the window, or drawFrame's copy would land in the tall texture.
    SDL_SetRenderTarget(renderer_, nullptr);
}

// SDL does not promise that locked memory still holds the old pixels, so the whole tall picture is
// written each time and never patched.
bool WindowGlide::drawTallInPlace(const Shown& shown, const GlideLayout& layout, bool withDropped, int stepRows) {
    void* pixels = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(tallTexture_, nullptr, &pixels, &pitchBytes) != 0) return false;
    // SDL gives the pitch in bytes, and drawTallPicture counts in pixels of 4 bytes.
    const int pitch = pitchBytes / 4;
    const std::span<std::uint32_t> out(static_cast<std::uint32_t*>(pixels),
                                       static_cast<std::size_t>(pitch) * static_cast<std::size_t>(layout.tall.height));
    const int width = shown.shape.width;
    const int height = shown.shape.height;
    const PictureRows picture{shown.pixels, width, height, width};
    std::optional<PictureRows> before;
    // Pixels kept from a picture of another size would be read with the wrong width and height, so
    // the strip goes black instead.
    if (withDropped && previousPixels_.size() == shown.pixels.size())
        before = PictureRows{previousPixels_, width, height, width};
    drawTallPicture(out, pitch, layout, picture, before, stepRows);
    SDL_UnlockTexture(tallTexture_);
    return true;
}

// Without a usable tall picture the whole texture is stretched over the view, unshifted. With no
// texture either, nothing is drawn.
void WindowGlide::drawFrame(const Shown& shown, Rect view) {
    const SDL_Rect target = sdlRect(view);
    if (fromTall_ && tallTexture_) SDL_RenderCopy(renderer_, tallTexture_, &tallFrame_, &target);
    else if (shown.texture) SDL_RenderCopy(renderer_, shown.texture, nullptr, &target);
}

}  // namespace host::sdl
