/*
 * Sends each wait, key poll and mouse poll through publish before the host's own frontend gets it,
 * so the server has the current screen before the host may block. Key polls also carry the other
 * direction: countdown, delay and key words are taken from the server and applied here. look_,
 * shown_ and shownState_ remember what was last seen and sent, and keep unchanged screens and
 * reports from being sent again.
 */
#include "host/remote/serving_frontend.h"

#include "app/json_text.h"
#include "app/state_report.h"
#include "program/program.h"
#include "host/common/text_look.h"
#include "host/remote/remote_server.h"
#include "machine/machine.h"
#include "machine/screen_view.h"

namespace host::remote {

ServingFrontend::ServingFrontend(machine::Frontend& host, RemoteServer& server, ViewOptions view)
    : host_(host), hostFrontend_(dynamic_cast<HostFrontend*>(&host)), server_(server), view_(view) {
    // A host that is no HostFrontend has no wake call, so the server then gets no callback.
    if (hostFrontend_) server_.onKeysQueued([host = hostFrontend_] { host->wakeFromAnyThread(); });
}

// The callback holds a bare pointer to the host's frontend, so it is taken back before this object
// goes.
ServingFrontend::~ServingFrontend() { server_.onKeysQueued({}); }

void ServingFrontend::sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) {
    publish(machine, true);
    host_.sleepUntil(machine, deadlineNs);
}

void ServingFrontend::keyPoll(machine::Machine& machine, bool idle) {
    // Without a steered program the requests are not taken from the server at all.
    if (steered_) {
        if (const auto seconds = server_.takeCountdown()) steered_->display.steering.countdownSeconds = *seconds;
        if (const auto delay = server_.takeDelay()) steered_->settings.defaultDelay = *delay;
    }
    publish(machine, idle);
    // A key from the network waits its turn until the buffer is empty; the
    // host then sees a poll that finds a key, as after a person's keystroke.
    if (idle) {
        if (const auto word = server_.takeKey()) {
            machine.pushKey(*word);
            host_.keyPoll(machine, false);
            return;
        }
    }
    host_.keyPoll(machine, idle);
    // One that came while the host waited for input.
    if (idle && machine.keyboard().empty()) {
        // Only into an empty buffer: a key the host itself has just delivered goes first, and the
        // network's key stays with the server for a later poll.
        if (const auto word = server_.takeKey()) machine.pushKey(*word);
    }
}

void ServingFrontend::mousePoll(machine::Machine& machine) {
    publish(machine, false);
    host_.mousePoll(machine);
}

void ServingFrontend::publish(machine::Machine& machine, bool beforeWaiting) {
    const std::int64_t now = host_.nowNs();
    // After a publish at 10 ms a busy poll at 13 ms returns here and one at 14 ms goes on.
    if (!beforeWaiting && now - lastPublishNs_ < busyPublishNs) return;
    lastPublishNs_ = now;

    const machine::Machine::Cursor cursor = machine.cursor();
    const BlinkPhase blink = blinkPhaseAt(now, machine.scanRates().framesPerSecond);
    const Look look{machine.memory().videoGeneration(), machine.videoMode(), machine.herculesGraphics(),
                    cursor.row, cursor.column, cursor.visible, cursor.start, cursor.stop, blink.cursorOn,
                    blink.charactersOn,
                    machine::currentScreen(machine).kind == machine::ScreenKind::Graphics
                        ? graphicsHints(machine.scrollTimeline(), now, view_.glide, view_.marker)
                        : std::nullopt};
    if (look != look_) {
        look_ = look;
        auto frame = std::make_shared<ScreenFrame>(takeScreenFrame(machine, now));
        frame->hints = look.hints;
        // The look is the cheap test, the frame the exact one: video memory may have been written
        // without changing the picture. The hints are set before comparing, so a change in them
        // alone still sends the frame.
        if (!shown_ || !(*frame == *shown_)) {
            shown_ = frame;
            server_.publishFrame(std::move(frame));
        }
    }
    if (program_) {
        std::string state = app::jsonText(app::stateReport(*program_));
        if (state != shownState_) {
            shownState_ = state;
            server_.publishState(std::move(state));
        }
    }
}

}  // namespace host::remote
