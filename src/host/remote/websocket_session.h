#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <boost/json/object.hpp>

#include "host/remote/http_routes.h"
#include "host/remote/screen_frame.h"
#include "host/remote/socket_hello.h"

namespace host::remote {

class ServerCore;

// One page's socket, owned by its own asynchronous operations. Nothing goes
// out before the page's hello has shown the token, which must come within
// helloDeadline; only then does the socket hold a page's slot. It holds at
// most one message in flight: when that write ends, the next one is made
// from the newest frame and state, so a slow reader skips frames instead of
// queueing them. A page whose side takes nothing of what is sent to it for
// 10 s (it stopped reading, or it has gone), or whose write stands
// unfinished that long, is dropped; the kernel holds little for it
// meanwhile (sendBufferBytes).
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(boost::asio::ip::tcp::socket socket, ServerCore& core);
    ~WebSocketSession();
    WebSocketSession(const WebSocketSession&) = delete;
    WebSocketSession& operator=(const WebSocketSession&) = delete;

    // Answers the upgrade request.
    void run(const Request& request);
    // A new frame or state report is there.
    void newsAvailable();

    static constexpr std::chrono::seconds helloDeadline{2};
    static constexpr std::chrono::seconds silenceLimit{10};
    static constexpr int sendBufferBytes = 64 * 1024;
    static constexpr std::size_t incomingLimit = 64 * 1024;
    // A viewer gets at most one frame a display refresh, a remote a state a tenth of a second.
    static constexpr std::chrono::milliseconds framePace{15};
    static constexpr std::chrono::milliseconds statePace{100};

private:
    using Clock = std::chrono::steady_clock;

    void onAccept(boost::beast::error_code error);
    void readNext();
    void onRead(boost::beast::error_code error);
    void kick();
    void write(std::shared_ptr<const std::string> message, bool binary);
    void onWrite(boost::beast::error_code error);
    void waitForPace(Clock::time_point due);
    void watch();
    bool starved(Clock::time_point now);
    void drop(bool counted);
    void refusePageSlot();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    ServerCore& core_;
    boost::beast::flat_buffer incoming_;
    boost::asio::steady_timer pace_;
    boost::asio::steady_timer watchdog_;
    bool paceArmed_ = false;
    bool open_ = false;
    bool closed_ = false;

    std::optional<Subscription> subscription_;
    bool lookSent_ = false;
    std::uint64_t sentSeq_ = 0;
    std::shared_ptr<const ScreenFrame> sentFrame_;
    std::shared_ptr<const std::string> sentState_;
    std::shared_ptr<const boost::json::object> sentReport_;  // what the page holds of the state
    std::shared_ptr<const std::string> writing_;             // the message of the write in flight

    Clock::time_point openedAt_;
    Clock::time_point writeStartedAt_;
    std::uint64_t acknowledged_ = 0;  // bytes the page's side has acknowledged, when last looked at
    Clock::time_point lastTakenAt_ = Clock::now();
    Clock::time_point lastFrameAt_{};
    Clock::time_point lastStateAt_{};

    // Kept by the server's core: whether the socket waits for its hello or
    // holds a page's slot.
    friend class ServerCore;
    enum class Place : std::uint8_t { None, Waiting, Page };
    Place place_ = Place::None;
    std::list<WebSocketSession*>::iterator waitingAt_;
};

}  // namespace host::remote
