#pragma once

#include <string>

#include "host/common/bitmap.h"

namespace machine {
class Machine;
}

// The tape's views of what the machine shows, as file contents.
namespace host {

// 25 lines of 80 characters, code page 437 as UTF-8, each line ending in LF.
std::string captureScreen(const machine::Machine& machine);
// 25 lines of 80 two-digit hex attributes separated by single spaces.
std::string captureAttributes(const machine::Machine& machine);
// "ROW COL visible|hidden START STOP" and LF.
std::string captureCursor(const machine::Machine& machine);
// The framebuffer of the current graphics mode, as the adapter shows it.
Bitmap framebufferBitmap(const machine::Machine& machine);
// A binary PBM of the graphics screen.
std::string capturePicture(const machine::Machine& machine);
std::string captureMode(const machine::Machine& machine);

// The text the program left on the screen when it ended (a fatal report),
// as UTF-8 lines without trailing blanks; empty for a blank screen or a
// graphics mode.
std::string textLeftOnScreen(const machine::Machine& machine);

}  // namespace host
