#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "display/display_session.h"
#include "services/graphics.h"
#include "services/microphone.h"
#include "services/pace.h"
#include "services/timing.h"
#include "program/settings.h"
#include "machine/machine.h"
#include "voice/follower.h"

namespace display {

using services::AdapterKind;

namespace {

// While the voice holds the display, the controls are read this often, as
// a band would read them: about 20 ms on VGA.
constexpr std::int16_t holdStepUnits = 25;
// While it sets the speed, the voice is asked at least this often, however
// long a band's delay: a change of pace waits no longer than this.
constexpr std::int64_t voicePollNs = 50'000'000;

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

// Asks the voice for the pace of the next band, the microphone's sound given first.
voice::Pace askVoice(program::Program& program, const DisplaySession& session, const voice::BandTiming& timing) {
    voice::Follower& voice = *program.voice.follower;
    listen(program.machine, voice);
    const voice::Pace pace = voice.pace(centreLine(session), timing, services::machineClockNs(program.machine));
    program.voice.report = voice.report();
    program.voice.report.holding = pace.hold;
    return pace;
}

void takeDelay(program::Program& program, DisplaySession& session, const voice::Pace& pace) {
    program.settings.defaultDelay = services::heldInRange(pace.delay);
    session.voiceDelay = program.settings.defaultDelay;
}

// The speaker's own paragraph jump: they read on from the line it put at
// the reading point; the band loop goes on from the redrawn picture.
void followJump(program::Program& program, const DisplaySession& session) {
    program.voice.follower->moveTo(readingRowOf(session), services::machineClockNs(program.machine));
    program.voice.report = program.voice.follower->report();
}

// A pace that moves: a skip too long to roll puts the speaker's line at the
// reading point at once, as a paragraph jump puts a paragraph's first line.
void takePace(program::Program& program, DisplaySession& session, const voice::Pace& pace) {
    if (pace.redraw) redrawWithRowAtReadingPoint(program, session, pace.row);
    takeDelay(program, session, pace);
}

// Standing still until the voice goes on: the controls are read as at
// every band.
std::optional<program::Screen> holdForVoice(program::Program& program, DisplaySession& session,
                                            const voice::BandTiming& timing) {
    for (;;) {
        services::RetraceDelay(program.machine, holdStepUnits);
        if (const auto end = readControls(program, session)) return end;
        if (session.moved) {
            followJump(program, session);
            return std::nullopt;
        }
        noticeSpeaker(program, session);
        const voice::Pace pace = askVoice(program, session, timing);
        if (!pace.hold) {
            takePace(program, session, pace);
            return std::nullopt;
        }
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

void stopFollowing(program::Program& program) {
    program.voice.report.following = false;
    program.voice.report.holding = false;
}

std::optional<program::Screen> followVoice(program::Program& program, DisplaySession& session) {
    if (!session.followsVoice) return std::nullopt;
    if (session.moved) {
        followJump(program, session);
        return std::nullopt;
    }
    noticeSpeaker(program, session);
    const voice::BandTiming timing = timingOf(program.machine, program.settings.smoothingFactor, session.layout);
    const voice::Pace pace = askVoice(program, session, timing);
    if (pace.hold) return holdForVoice(program, session, timing);
    takePace(program, session, pace);
    return std::nullopt;
}

void waitBandDelay(program::Program& program, DisplaySession& session) {
    if (!session.followsVoice) {
        waitDelayUnits(program.machine, program.settings.defaultDelay);
        return;
    }
    // In pieces, the voice asked after each: a new delay gives the band
    // what that delay waits in all (no more when that much has passed). A
    // hold or a redraw ends the wait, for the next band to take.
    const voice::BandTiming timing = timingOf(program.machine, program.settings.smoothingFactor, session.layout);
    std::int64_t waited = 0;
    for (;;) {
        const std::int64_t length =
            services::retraceDelayNs(program.machine, roundedDelayUnits(program.settings.defaultDelay));
        if (waited >= length) return;
        const std::int64_t piece = std::min(length - waited, voicePollNs);
        program.machine.waitNs(piece);
        waited += piece;
        if (waited >= length) return;
        const voice::Pace pace = askVoice(program, session, timing);
        if (pace.hold || pace.redraw) return;
        takeDelay(program, session, pace);
    }
}

}  // namespace display
