#pragma once

#include <memory>

#include "voice/follower.h"
#include "voice/voice_report.h"

namespace voice {

// The program's voice: a follower when --voice gave one that works, and
// what a state report tells of it.
struct VoiceState {
    std::unique_ptr<Follower> follower;
    VoiceReport report;
};

}  // namespace voice
