#pragma once

#include <cstdint>
#include <optional>

#include "program/screen.h"

namespace program {
struct Program;
}

// The editor's key handlers. Each either hands control on (the screen it
// returns) or, with nullopt, lets the key loop go on without repainting.
namespace editor {

std::optional<program::Screen> typeCharacter(program::Program& program, char character);
std::optional<program::Screen> backspaceKey(program::Program& program);
std::optional<program::Screen> enterKey(program::Program& program);
std::optional<program::Screen> saveFirstBox(program::Program& program);
std::optional<program::Screen> deleteKey(program::Program& program);
std::optional<program::Screen> insertLine(program::Program& program);
std::optional<program::Screen> deleteLine(program::Program& program);

// Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z): the script and the cursor as they
// were before the last change, and again after it.
std::optional<program::Screen> undoKey(program::Program& program);
std::optional<program::Screen> redoKey(program::Program& program);

// The dispatcher of extended keys, by scan code.
std::optional<program::Screen> runCommandKey(program::Program& program, std::int16_t scanCode);

}  // namespace editor
