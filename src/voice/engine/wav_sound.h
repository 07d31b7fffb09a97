#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "machine/microphone.h"

namespace voice {

// A WAV file that stands in for the microphone from the machine's switching
// on: sample n is heard at n / microphoneRate seconds of the machine's
// clock, and silence after the end. Any PCM WAV (8, 16, 24 or 32-bit
// integers or 32-bit floats, 1 to 8 channels, 8 to 192 kHz, at most three
// hours) is read and converted to the microphone's format as it is heard,
// so that only a piece of it is ever in memory. The fault, when there is
// none, says in one sentence why, naming the path.
std::unique_ptr<machine::SoundSource> openWavSound(const std::filesystem::path& path, std::string& fault);

}  // namespace voice
