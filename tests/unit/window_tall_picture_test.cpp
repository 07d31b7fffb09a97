// The glide's tall picture drawn by our own rows is the one SDL's software
// renderer draws when it scales the textures into it, pixel for pixel, at
// every adapter's framebuffer, the window sizes people use and odd ones,
// turned or not, with the rows a step moved out or without them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/glide_layout.h"
#include "host/sdl/graphics_frame.h"
#include "host/sdl/tall_picture.h"

namespace {

using host::sdl::GlideLayout;
using host::sdl::PictureRows;
using host::sdl::Rect;

// A picture with no two rows and few neighbouring pixels alike, so that a
// row or a column taken from the wrong place shows.
std::vector<std::uint32_t> picture(int width, int height, std::uint32_t seed) {
    // The same seed gives the same picture each time, so a failing case can be repeated. Colours
    // come from the upper 24 bits of the generator's state, because the low bits of such a
    // generator repeat after a few steps. The alpha byte is forced to FF, so every pixel is
    // opaque.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint32_t state = seed;
    for (std::uint32_t& pixel : pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = 0xFF000000u | (state >> 8);
    }
    return pixels;
}

SDL_Rect sdlRect(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Owns SDL's software renderer and the surface behind it. The surface can stay at 8 × 8 because
// the pictures are drawn into target textures, never onto the surface itself. The renderer draws
// into the surface, so it is made after it and destroyed before it.
struct Software {
    Software()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~Software() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The caller destroys the texture. Pixels are packed without padding, which makes the pitch
    // the width times four bytes.
    SDL_Texture* texture(const std::vector<std::uint32_t>& pixels, int width, int height) const {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        return texture;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The tall picture as SDL draws it: cleared, then the textures scaled in.
std::vector<std::uint32_t> drawnBySdl(const Software& sdl, const GlideLayout& layout,
                                      const std::vector<std::uint32_t>& after, const std::vector<std::uint32_t>* before,
                                      int width, int height, int stepRows) {
    SDL_Texture* tall = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          layout.tall.width, layout.tall.height);
    SDL_Texture* now = sdl.texture(after, width, height);
    SDL_Texture* earlier = before ? sdl.texture(*before, width, height) : nullptr;
    // From here until the target is set back to null, clearing, copying and reading all act on the
    // tall texture.
    SDL_SetRenderTarget(sdl.renderer, tall);
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    const SDL_Rect pictureRect = sdlRect(layout.picture);
    SDL_RenderCopy(sdl.renderer, now, nullptr, &pictureRect);
    if (earlier) {
        // Only the strip of stepRows rows that the step moved out is taken from the earlier frame.
        // It is copied after the current picture, so it wins wherever the two rectangles meet.
        const SDL_Rect source{0, layout.droppedFirstRow, width, stepRows};
        const SDL_Rect dropped = sdlRect(layout.droppedRows);
        SDL_RenderCopy(sdl.renderer, earlier, &source, &dropped);
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.tall.width) *
                                      static_cast<std::size_t>(layout.tall.height));
    // Reads the current render target, so it has to come before the target is reset. The target is
    // then reset before its texture is destroyed.
    SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), layout.tall.width * 4);
    SDL_SetRenderTarget(sdl.renderer, nullptr);
    if (earlier) SDL_DestroyTexture(earlier);
    SDL_DestroyTexture(now);
    SDL_DestroyTexture(tall);
    return pixels;
}

// One adapter's picture size and the rows one step moves. The name appears only in failure
// messages.
struct Framebuffer {
    const char* name;
    int width;
    int height;
    int stepRows;
};

// Runs each of the 5 framebuffers in 7 window sizes, flipped or not, with or without an earlier
// frame: 140 comparisons against SDL's own result.
TEST(WindowTallPicture, IsThePictureSdlScalesPixelForPixel) {
    const Software sdl;
    // Stops the test here, since the drawing below needs a renderer.
    ASSERT_TRUE(sdl.renderer) << SDL_GetError();
    const Framebuffer framebuffers[] = {{"VGA", 640, 480, 3},
                                        {"EGA", 640, 350, 2},
                                        {"CGA", 640, 200, 2},
                                        {"Hercules", 720, 348, 4},
                                        {"one row", 640, 480, 1}};
    const host::sdl::Size views[] = {{1440, 1080}, {1280, 960},  {720, 540}, {1024, 768},
                                     {333, 250},   {2000, 1500}, {640, 480}};
    for (const Framebuffer& framebuffer : framebuffers) {
        // Different seeds keep the two frames apart, so a strip taken from the wrong frame shows
        // up as differing pixels.
        const auto after = picture(framebuffer.width, framebuffer.height, 1);
        const auto before = picture(framebuffer.width, framebuffer.height, 2);
        for (const host::sdl::Size view : views) {
            // Window pixels per framebuffer row. A height of 1080 over 480 rows gives 2.25, while
            // 250 over 480 gives about 0.52, so both enlarging and shrinking are covered.
            const double scale = static_cast<double>(view.height) / framebuffer.height;
            for (const bool flipped : {false, true}) {
                for (const bool withBefore : {true, false}) {
                    const GlideLayout layout =
                        host::sdl::glideLayout(view, framebuffer.height, 1, framebuffer.stepRows, scale, flipped);
                    const auto wanted = drawnBySdl(sdl, layout, after, withBefore ? &before : nullptr,
                                                   framebuffer.width, framebuffer.height, framebuffer.stepRows);
                    // Whatever was there before is drawn over.
                    std::vector<std::uint32_t> ours(wanted.size(), 0xFF123456u);
                    const auto rows = [&](const std::vector<std::uint32_t>& pixels) {
                        return PictureRows{pixels, framebuffer.width, framebuffer.height, framebuffer.width};
                    };
                    // Takes the same layout, frames and step as drawnBySdl, with nullopt standing
                    // where that call had a null pointer.
                    host::sdl::drawTallPicture(ours, layout.tall.width, layout, rows(after),
                                               withBefore ? std::optional(rows(before)) : std::nullopt,
                                               framebuffer.stepRows);
                    std::size_t differing = 0;
                    std::size_t first = 0;
                    for (std::size_t i = 0; i < ours.size(); ++i) {
                        // Alpha is masked out, so only colour is compared. The counter rises only
                        // for differing pixels, and the index is kept when it was still zero, so
                        // first is the earliest difference. In a picture 1440 wide, index 3000 is
                        // reported as row 2, column 120.
                        if (((ours[i] ^ wanted[i]) & 0x00FFFFFFu) != 0 && differing++ == 0) first = i;
                    }
                    EXPECT_EQ(differing, 0u)
                        << framebuffer.name << " in " << view.width << "x" << view.height << (flipped ? " flipped" : "")
                        << (withBefore ? "" : " with nothing before") << ": first at row "
                        << first / static_cast<std::size_t>(layout.tall.width) << ", column "
                        << first % static_cast<std::size_t>(layout.tall.width);
                }
            }
        }
    }
}

}  // namespace
