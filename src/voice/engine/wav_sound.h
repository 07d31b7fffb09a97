#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "machine/microphone.h"

namespace voice {

// A WAV file that stands in for the microphone from the machine's switching
// on: sample n is heard at n / microphoneRate seconds of the machine's
// clock, and silence after the end. Any PCM WAV (8, 16 or 32-bit, any
// rate, any channels) is converted to the microphone's format at the start.
std::unique_ptr<machine::SoundSource> openWavSound(const std::filesystem::path& path, std::string& fault);

}  // namespace voice
