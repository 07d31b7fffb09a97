#pragma once

#include <cstdint>
#include <optional>

#include "program/screen.h"

namespace app {
struct Program;
}

// The editor's key handlers. Each either hands control on (the screen it
// returns) or, with nullopt, lets the key loop go on without repainting.
namespace editor {

std::optional<app::Screen> typeCharacter(app::Program& program, char character);
std::optional<app::Screen> backspaceKey(app::Program& program);
std::optional<app::Screen> enterKey(app::Program& program);
std::optional<app::Screen> saveFirstBox(app::Program& program);
std::optional<app::Screen> deleteKey(app::Program& program);
std::optional<app::Screen> insertLine(app::Program& program);
std::optional<app::Screen> deleteLine(app::Program& program);

// The dispatcher of extended keys, by scan code.
std::optional<app::Screen> runCommandKey(app::Program& program, std::int16_t scanCode);

}  // namespace editor
