/*
 * Turns the moments a host reports into messages for the server, all through publish. A moment
 * passes the rate limit, then a comparison of the look, then one of the whole frame; the program's
 * state is compared separately, as text. The members hold what was last sent, so calls must come
 * one at a time.
 */
#include "host/remote/serving_observer.h"

#include "app/json_text.h"
#include "app/state_report.h"
#include "host/common/text_look.h"
#include "host/remote/remote_server.h"
#include "machine/machine.h"
#include "machine/screen_view.h"

namespace host::remote {

ServingObserver::ServingObserver(RemoteServer& server, ViewOptions view) : server_(server), view_(view) {}

bool ServingObserver::watching() const { return server_.watched(); }

void ServingObserver::publish(const RunMoment& moment, bool beforeWaiting) {
    const machine::Machine& machine = moment.machine;
    const std::int64_t now = moment.nowNs;
    // A skipped call leaves lastPublishNs_ alone, so a steady run of busy polls still publishes
    // once 4 ms have passed.
    if (!beforeWaiting && now - lastPublishNs_ < busyPublishNs) return;
    lastPublishNs_ = now;

    const machine::Machine::Cursor cursor = machine.cursor();
    // The blink phases belong to the look because they change with time alone, while video memory
    // stays untouched.
    const BlinkPhase blink = blinkPhaseAt(now, machine.scanRates().framesPerSecond);
    const Look look{machine.memory().videoGeneration(),
                    machine.videoMode(),
                    machine.herculesGraphics(),
                    cursor.row,
                    cursor.column,
                    cursor.visible,
                    cursor.start,
                    cursor.stop,
                    blink.cursorOn,
                    blink.charactersOn,
                    machine::currentScreen(machine).kind == machine::ScreenKind::Graphics
                        ? graphicsHints(machine.scrollTimeline(), now, view_.glide, view_.marker)
                        : std::nullopt};
    if (look != look_) {
        look_ = look;
        auto frame = std::make_shared<ScreenFrame>(takeScreenFrame(machine, now));
        frame->hints = look.hints;
        if (!shown_ || !(*frame == *shown_)) {
            // shown_ and the server share this one frame, so it must not be altered from here on.
            shown_ = frame;
            server_.publishFrame(std::move(frame));
        }
    }
    if (moment.program) {
        // This runs even when the look is unchanged, since the state can move without the screen.
        std::string state = app::jsonText(app::stateReport(*moment.program));
        if (state != shownState_) {
            shownState_ = state;
            server_.publishState(std::move(state));
        }
    }
}

}  // namespace host::remote
