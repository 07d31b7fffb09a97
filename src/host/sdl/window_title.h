#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace program {
struct Program;
}

namespace host::sdl {

// The window's title: the program's name, and with a voice what it does
// ("scriptroller: following"), or why there is none, where a person
// started from the application menu looks.
std::string windowTitle(const program::Program* program);

// Sets the title when it has changed from the one shown.
void keepTitle(SDL_Window* window, const program::Program* program, std::string& shown);

}  // namespace host::sdl
