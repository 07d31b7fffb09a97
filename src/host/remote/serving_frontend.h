#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/common/host_frontend.h"
#include "host/remote/screen_frame.h"

namespace program {
struct Program;
}

namespace host::remote {

class RemoteServer;

// How the views show the graphics modes, as the host's options say.
struct ViewOptions {
    bool glide = true;
    bool marker = false;
};

// Stands between the machine and any host's frontend while --serve is on.
// At the machine's waits and polls it hands the server what the machine
// shows and the program's state, when either has changed; when the program
// asks for a key and finds none, it takes one key that came from the
// network. Everything else passes through to the host.
class ServingFrontend : public HostFrontend {
public:
    ServingFrontend(machine::Frontend& host, RemoteServer& server, ViewOptions view = {});
    ~ServingFrontend() override;
    ServingFrontend(const ServingFrontend&) = delete;
    ServingFrontend& operator=(const ServingFrontend&) = delete;

    // The program whose state is reported, from start-up to its end.
    void attachProgram(const program::Program* program) override { program_ = program; }
    // The program whose steering the remote may set (the countdown, the speed).
    void steerProgram(program::Program* program) { steered_ = program; }

    std::int64_t nowNs() override { return host_.nowNs(); }
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override;
    void keyPoll(machine::Machine& machine, bool idle) override;
    void mousePoll(machine::Machine& machine) override;
    void bell(machine::Machine& machine) override { host_.bell(machine); }
    std::int64_t timelineCatchUpNs() const override { return host_.timelineCatchUpNs(); }
    TapePlayer* tapePlayer() override { return hostFrontend_ ? hostFrontend_->tapePlayer() : nullptr; }
    void wakeFromAnyThread() override {
        if (hostFrontend_) hostFrontend_->wakeFromAnyThread();
    }

    // Polls that only look, between waits, publish at most this often.
    static constexpr std::int64_t busyPublishNs = 4'000'000;

private:
    // beforeWaiting: the program is about to wait or to ask for a key, so
    // what it shows now is what a person would see for a while.
    void publish(machine::Machine& machine, bool beforeWaiting);

    machine::Frontend& host_;
    HostFrontend* hostFrontend_;
    RemoteServer& server_;
    const ViewOptions view_;
    const program::Program* program_ = nullptr;
    program::Program* steered_ = nullptr;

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
