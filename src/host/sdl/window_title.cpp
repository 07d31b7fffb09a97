/*
 * Builds the window's title from the program's voice report and hands it to SDL only when it
 * differs from the caller's copy.
 */
#include "host/sdl/window_title.h"

#include "program/program.h"

namespace host::sdl {

std::string windowTitle(const program::Program* program) {
    std::string title = "scriptroller";
    if (!program) return title;
    const voice::VoiceReport& voice = program->voice.report;
    const std::string_view state = voice::voiceState(voice);
    // The fault is given in this state alone; an empty state leaves the bare name.
    if (state == "off") return title + ": no voice (" + voice.fault + ")";
    if (!state.empty()) title += ": " + std::string(state);
    return title;
}

void keepTitle(SDL_Window* window, const program::Program* program, std::string& shown) {
    std::string title = windowTitle(program);
    if (title == shown) return;
    SDL_SetWindowTitle(window, title.c_str());
    shown = std::move(title);
}

}  // namespace host::sdl
