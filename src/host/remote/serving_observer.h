#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/common/run_observer.h"
#include "host/remote/screen_frame.h"

namespace host::remote {

class RemoteServer;

// How the views show the graphics modes, as the host's options say.
struct ViewOptions {
    bool glide = true;
    bool marker = false;
};

// Watches any host's run while --serve is on: at the machine's waits and
// polls it hands the server what the machine shows and the program's
// state, when either has changed. It only publishes; the keys that come
// from the network reach the host's key queue from the server itself.
class ServingObserver : public RunObserver {
public:
    ServingObserver(RemoteServer& server, ViewOptions view = {});

    void beforeWait(const RunMoment& moment) override { publish(moment, true); }
    void atKeyPoll(const RunMoment& moment, bool idle) override { publish(moment, idle); }
    void atMousePoll(const RunMoment& moment) override { publish(moment, false); }
    bool watching() const override;

    // Polls that only look, between waits, publish at most this often.
    static constexpr std::int64_t busyPublishNs = 4'000'000;

private:
    // beforeWaiting: the program is about to wait or to ask for a key, so
    // what it shows now is what a person would see for a while.
    void publish(const RunMoment& moment, bool beforeWaiting);

    RemoteServer& server_;
    const ViewOptions view_;

    // What was published last, and what the machine looked like then.
    struct Look {
        std::uint64_t videoGeneration = ~std::uint64_t{0};
        std::uint8_t mode = 0;
        bool hercules = false;
        int cursorRow = -1;
        int cursorColumn = -1;
        bool cursorVisible = false;
        std::uint8_t cursorStart = 0;
        std::uint8_t cursorStop = 0;
        bool cursorOn = false;
        bool charactersOn = false;
        std::optional<GraphicsHints> hints;
        bool operator==(const Look&) const = default;
    } look_;
    std::shared_ptr<const ScreenFrame> shown_;
    std::string shownState_;
    std::int64_t lastPublishNs_ = -busyPublishNs;
};

}  // namespace host::remote
