#include <algorithm>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/microphone.h"
#include "services/timing.h"
#include "program/settings.h"
#include "voice/follower.h"

namespace display {

using services::AdapterKind;

namespace {

// While the voice holds the display, the controls are read this often, as
// a band would read them: about 20 ms on VGA.
constexpr std::int16_t holdStepUnits = 25;


int bandsPerLine(const BandLayout& layout) {
    switch (layout.adapter) {
    case AdapterKind::Cga: return 21;
    case AdapterKind::Hercules: return 11;
    case AdapterKind::Vga:
    case AdapterKind::Ega: break;
    }
    return (42 + layout.drawSize - 1) / layout.drawSize;
}

voice::BandTiming timingOf(const machine::Machine& machine, std::int16_t smoothingFactor, const BandLayout& layout) {
    const double smoothing = static_cast<double>(services::retraceDelayNs(machine, smoothingFactor)) / 1e9;
    voice::BandTiming timing;
    timing.bandsPerLine = bandsPerLine(layout);
    timing.unitSeconds = static_cast<double>(services::delayUnitNs(machine)) / 1e9;
    timing.bandSeconds = static_cast<double>(services::blockCopyNs(layout.scrollLength)) / 1e9;
    if (layout.adapter == AdapterKind::Hercules) timing.bandSeconds += smoothing;
    else timing.lineSeconds = smoothing;
    return timing;
}

// The line at the screen's centre, in rows: the band just drawn lies on the
// bottom rows, the rows of drawRow scrolled in so far above it.
double centreLine(const DisplaySession& session) {
    const BandLayout& layout = session.layout;
    const double height = services::displayGeometry(layout.adapter).screenHeight;
    const double lineRows = layout.adapter == AdapterKind::Hercules ? 44.0 : 42.0;
    return session.drawRow + (session.bandRow - 1 - layout.bandTop + height / 2) / lineRows;
}

// Hands the follower what the microphone heard since it last asked.
void listen(machine::Machine& machine, voice::Follower& follower) {
    std::vector<std::int16_t> samples;
    services::listen(machine, samples);
    follower.hear(std::move(samples), services::machineClockNs(machine));
}

// The speaker's own keys (and buttons) since the voice last set the delay:
// a pause makes the follower drop what it heard meanwhile; a change of
// speed moves the text a little ahead of the voice or behind it.
void noticeSpeaker(program::Program& program, DisplaySession& session) {
    voice::Follower& voice = *program.voice.follower;
    if (session.pauses != session.pausesHeard) {
        session.pausesHeard = session.pauses;
        std::vector<std::int16_t> dropped;
        services::listen(program.machine, dropped);
        voice.forget(services::machineClockNs(program.machine));
    }
    const double change = session.voiceDelay - program.settings.defaultDelay;
    if (change != 0) {
        voice.nudge(change > 0 ? 1 : -1);
        session.voiceDelay = program.settings.defaultDelay;
    }
}

}  // namespace

void startFollowing(program::Program& program, DisplaySession& session) {
    session.voiceDelay = program.settings.defaultDelay;
    voice::Follower* voice = program.voice.follower.get();
    if (!voice || session.layout.drawSize <= 0) return;
    const program::LineBuffer& lines = program.lines;
    const int first = lines.firstNonBlankRow().value_or(session.startRow);
    const int last = std::max(first, static_cast<int>(session.lastRow));
    std::vector<std::string_view> rows;
    for (int row = first; row <= last; ++row) rows.push_back(lines.rowText(row));
    // What the microphone heard before the roll began is not followed, but
    // the recogniser learns the microphone from it.
    std::vector<std::int16_t> earlier;
    services::listen(program.machine, earlier);
    voice->startRoll(rows, first, session.startRow, services::machineClockNs(program.machine), std::move(earlier));
    program.voice.report = voice->report();
    session.followsVoice = voice->following();
}

void stopFollowing(program::Program& program) { program.voice.report.following = false; }

std::optional<program::Screen> followVoice(program::Program& program, DisplaySession& session) {
    if (!session.followsVoice) return std::nullopt;
    voice::Follower* voice = program.voice.follower.get();
    noticeSpeaker(program, session);
    const voice::BandTiming timing = timingOf(program.machine, program.settings.smoothingFactor, session.layout);
    for (;;) {
        listen(program.machine, *voice);
        const voice::Pace pace = voice->pace(centreLine(session), timing, services::machineClockNs(program.machine));
        program.voice.report = voice->report();
        if (!pace.hold) {
            program.settings.defaultDelay = pace.delay;
            session.voiceDelay = pace.delay;
            return std::nullopt;
        }
        // Standing still: the controls are read as at every band.
        services::RetraceDelay(program.machine, holdStepUnits);
        if (const auto end = readControls(program, session)) return end;
        noticeSpeaker(program, session);
    }
}

}  // namespace display
