#include "host/sdl/picture_texture.h"

namespace host::sdl {

namespace {

// XRGB8888 takes the same words as ARGB8888 and drops the alpha, which is
// opaque anyway; another window format is left to SDL to convert to.
Uint32 pictureFormat(SDL_Renderer* renderer) {
    if (!softwareRendering(renderer)) return SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) return SDL_PIXELFORMAT_RGB888;
    return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

bool softwareRendering(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* createPictureTexture(SDL_Renderer* renderer, int access, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, pictureFormat(renderer), access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

}  // namespace host::sdl
