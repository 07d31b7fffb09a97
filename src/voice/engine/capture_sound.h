#pragma once

#include <memory>
#include <string>

#include "machine/microphone.h"

namespace voice {

// The default audio capture device, converted to the microphone's format.
std::unique_ptr<machine::SoundSource> openCaptureSound(std::string& fault);

}  // namespace voice
