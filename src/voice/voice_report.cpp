/*
 * Sums up a voice report in one word, a fault outranking every other field.
 */
#include "voice/voice_report.h"

namespace voice {

std::string_view voiceState(const VoiceReport& report) {
    if (!report.fault.empty()) return "off";
    if (!report.fitted) return "";
    if (!report.following) return "listening";
    return report.holding ? "holding" : "following";
}

}  // namespace voice
