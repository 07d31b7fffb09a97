#pragma once

#include <SDL2/SDL.h>

namespace host::sdl {

// A texture for the window's pictures (pixels as 0xFFRRGGBB), made to be
// copied as cheaply as the renderer can: never blended (every pixel is
// opaque, so blending would only cost time), and with the software renderer
// in the window's own format, so that a copy of the same size is a plain
// copy of memory. access is SDL_TEXTUREACCESS_STREAMING or _TARGET.
SDL_Texture* createPictureTexture(SDL_Renderer* renderer, int access, int width, int height);

// The renderer is SDL's software renderer, which keeps the window's last
// frame and draws with the processor.
bool softwareRendering(SDL_Renderer* renderer);

}  // namespace host::sdl
