#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/common/glide.h"
#include "host/sdl/glide_layout.h"
#include "host/sdl/window_geometry.h"
#include "host/sdl/window_stats.h"
#include "machine/screen_view.h"

namespace machine {
class Machine;
}

namespace host::sdl {

// The rolling display between its steps in the window: while it rolls,
// the picture is shown lower by the part of the step still to come, at
// every frame of the monitor, so that it moves by whole screen pixels
// instead of by a step at every band; whenever it stands, the framebuffer
// exactly. A frame of the glide is a plain copy from a tall picture
// (glide_layout.h), scaled again only when the framebuffer changes, never
// at each frame. With the software renderer every frame of a graphics mode
// is such a copy, the steps' too, and our own rows draw the tall picture
// (tall_picture.h), where SDL's scaling would cost more. The presenter owns
// the picture's texture; the glide keeps the one from before the last step
// (and its pixels), for the strip the shift opens.
class WindowGlide {
public:
    // on: --no-glide, or a renderer that cannot draw into a texture, shows the steps as they are.
    WindowGlide(bool on, SDL_Renderer* renderer, std::int64_t refreshNs, WindowStats& stats);
    ~WindowGlide();
    WindowGlide(const WindowGlide&) = delete;
    WindowGlide& operator=(const WindowGlide&) = delete;

    // What the presenter's texture shows, as the glide needs it.
    struct Shown {
        SDL_Texture* texture;
        machine::ScreenShape shape;
        std::uint64_t generation;               // the video memory it was drawn from
        std::span<const std::uint32_t> pixels;  // what it holds, shape.width pixels a row
    };

    // Whether the picture glides now: the glide is on and the display rolls.
    bool glides(const machine::Machine& machine) const;
    // A frame of the glide is due: the monitor's next frame has come and the
    // picture stands off the framebuffer, or is to.
    bool frameDue(const machine::Machine& machine, const Shown& shown, Rect view, std::int64_t nowNs) const;
    // When the next frame of the glide is due, while the picture glides.
    std::optional<std::int64_t> nextFrameNs(const machine::Machine& machine, const Shown& shown, Rect view,
                                            std::int64_t nowNs) const;
    // The shift the last frame showed (0: the framebuffer as it is).
    int shownShiftPx() const { return shownShiftPx_; }

    // The presenter made a new texture: what it shows starts from here.
    void textureMade(const machine::Machine& machine);
    // Before the framebuffer goes into the texture: once the picture has
    // moved since, the texture's picture (and its pixels) is kept to fill
    // the strip the glide opens, and the presenter draws into another.
    void keepPictureBeforeStep(const machine::Machine& machine, SDL_Texture*& texture, machine::ScreenShape shape,
                               std::vector<std::uint32_t>& pixels);
    // The textures' contents are gone (a lost device).
    void texturesLost();

    // A text screen is shown: the glide starts again from nothing.
    void showText(const machine::Machine& machine, std::int64_t nowNs);
    // Takes the shift this frame shows and makes the tall picture it is cut from.
    void prepareFrame(const machine::Machine& machine, const Shown& shown, Rect view, bool flipped, std::int64_t nowNs);
    // Draws the graphics picture into the view at the shift taken.
    void drawFrame(const Shown& shown, Rect view);

private:
    // The tall picture drawn by the renderer into its texture, a target.
    void drawTallByRenderer(const Shown& shown, const GlideLayout& layout, bool withDropped, int stepRows);
    // The tall picture drawn by our own rows into its texture, in place
    // (false: the texture could not be reached).
    bool drawTallInPlace(const Shown& shown, const GlideLayout& layout, bool withDropped, int stepRows);
    // The shift a present would show now, without taking it as shown.
    int shiftAt(const machine::Machine& machine, Rect view, std::int64_t nowNs) const;
    // Anything to show beyond the framebuffer as it stands.
    bool moving(const machine::Machine& machine, const Shown& shown, Rect view, std::int64_t nowNs) const;

    const bool on_;
    SDL_Renderer* renderer_;
    // The software renderer's tall picture is drawn by our own rows
    // (tall_picture.h), the same picture at a part of SDL's cost.
    const bool software_;
    const std::int64_t refreshNs_;
    WindowStats& stats_;

    GlideState state_;
    int shownShiftPx_ = 0;
    std::int64_t frameDueNs_ = 0;
    SDL_Texture* previousTexture_ = nullptr;
    std::vector<std::uint32_t> previousPixels_;
    std::uint64_t textureSteps_ = 0;  // the timeline's steps when the texture was filled
    std::optional<std::uint64_t> previousSteps_;
    // The tall picture the glide's frames are cut from, and what it holds.
    struct TallPicture {
        std::uint64_t generation = ~std::uint64_t{0};
        std::uint64_t steps = 0;
        bool withDropped = false;
        int stepRows = 0;
        int width = 0;
        int height = 0;
        bool flipped = false;
        bool operator==(const TallPicture&) const = default;
    };
    SDL_Texture* tallTexture_ = nullptr;
    TallPicture tallShows_;
    SDL_Rect tallFrame_{};
    bool fromTall_ = false;  // this frame is cut from the tall picture
};

}  // namespace host::sdl
