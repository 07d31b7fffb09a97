#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/json/object.hpp>

#include "host/remote/http_routes.h"
#include "host/remote/key_queue.h"
#include "host/remote/remote_server.h"
#include "host/remote/screen_frame.h"

namespace host::remote {

class HttpSession;
class WebSocketSession;

// The server's one shared state, as in Beast's example of many WebSocket
// clients: the newest frame and state report, the sessions that want them,
// the key queue and the counts of connections. Everything but the mailbox
// and the key queue is touched on the server's thread only.
class ServerCore {
public:
    ServerCore(boost::asio::io_context& io, ServerSettings settings);

    boost::asio::io_context& io() { return io_; }
    const ServerSettings& settings() const { return settings_; }

    // --- From the machine's thread: into the mailbox, then one post ---
    void publishFrame(std::shared_ptr<const ScreenFrame> frame);
    void publishState(std::string state);
    KeyQueue& keys() { return keys_; }
    // The countdown a client asked for, until the machine's thread takes it.
    void askCountdown(int seconds);
    std::optional<int> takeCountdown();
    // The delay a client asked for (POST /api/speed), likewise.
    void askDelay(int delayUnits);
    std::optional<int> takeDelay();
    void onKeysQueued(std::function<void()> wake);

    // --- On the server's thread ---
    std::uint64_t frameSeq() const { return frameSeq_; }
    const std::shared_ptr<const ScreenFrame>& latestFrame() const { return latest_; }
    // The message that brings a viewer from the frame it was last sent (its
    // sequence number, or 0 for none) to the newest.
    std::shared_ptr<const std::string> frameMessageFrom(std::uint64_t sentSeq, const ScreenFrame* sent);
    const std::shared_ptr<const std::string>& state() const { return state_; }
    // The newest state report as an object (null before the first), and the
    // message that brings a page from the report it was last sent (or none) to it.
    const std::shared_ptr<const boost::json::object>& stateReport() const { return stateReport_; }
    std::shared_ptr<const std::string> stateMessageFrom(const boost::json::object* sent) const;
    const std::shared_ptr<const std::string>& look() const { return look_; }
    bool queueKeys(const std::vector<std::uint16_t>& words);
    ApiAccess apiAccess();

    // Page sockets. A socket waits for its hello among at most
    // maxWaitingSockets (the one that has waited longest is dropped to make
    // room) and takes one of the maxClients page slots only once its hello
    // has shown the token.
    bool pageSlotsFull() const { return pages_ >= settings_.caps.maxClients; }
    // Some page that takes frames holds a slot: from any thread.
    bool watched() const { return viewers_.load() > 0; }
    void admitWaitingSocket(WebSocketSession& session);
    // False when every page slot is taken; the socket stays among those that wait.
    bool takePageSlot(WebSocketSession& session);
    void releaseSocket(WebSocketSession& session);
    void join(const std::shared_ptr<WebSocketSession>& session);
    // HTTP connections, at most maxConnections at once: when all are taken,
    // the one that has waited longest for a whole request is closed to make
    // room. False when every one is busy answering a request.
    bool makeRoomForConnection();
    void addConnection(HttpSession& session);
    void removeConnection(HttpSession& session);

    void countFrame(std::size_t bytes);
    void countMessage(std::size_t bytes);
    void countDrop();
    ServerCounters counters() const;

private:
    void drainMailbox();
    void tellSessions();

    boost::asio::io_context& io_;
    const ServerSettings settings_;
    KeyQueue keys_;
    std::atomic<int> countdownAsked_{-1};  // -1: none asked since it was last taken
    std::atomic<int> delayAsked_{-1};

    std::mutex mailboxMutex_;
    std::shared_ptr<const ScreenFrame> mailFrame_;
    std::optional<std::string> mailState_;
    bool drainPosted_ = false;
    std::function<void()> wake_;

    std::uint64_t frameSeq_ = 0;
    std::shared_ptr<const ScreenFrame> latest_;
    std::shared_ptr<const ScreenFrame> previous_;
    std::shared_ptr<const std::string> delta_;     // previous_ to latest_, made once for every viewer in step
    std::shared_ptr<const std::string> keyFrame_;  // latest_ whole, for viewers that start
    std::shared_ptr<const std::string> state_;
    std::shared_ptr<const boost::json::object> stateReport_;
    std::shared_ptr<const std::string> look_;
    std::vector<std::weak_ptr<WebSocketSession>> sessions_;

    std::list<WebSocketSession*> waiting_;  // oldest first
    int pages_ = 0;
    std::atomic<int> viewers_{0};  // the pages among them that take frames
    std::list<HttpSession*> connections_;
    std::atomic<std::uint64_t> framesSent_{0};
    std::atomic<std::uint64_t> messageBytes_{0};
    std::atomic<std::uint64_t> socketsDropped_{0};
    std::atomic<int> socketsOpen_{0};
};

}  // namespace host::remote
