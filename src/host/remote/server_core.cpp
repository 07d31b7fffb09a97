/*
 * Passes frames and state reports from the machine's thread to the viewers' sessions, and keys and
 * requests the other way. Publishing fills a mailbox under a mutex and posts one drain to the
 * io_context; the drain moves the values into server-side state and tells the sessions there is
 * news. Sessions then ask for a message that starts from what they were last sent. Requests from
 * clients are stored first and followed by a call of the host's wake function. The core also keeps
 * the lists and counts that limit sockets and connections.
 */
#include "host/remote/server_core.h"

#include <boost/asio/post.hpp>
#include <boost/json/parse.hpp>

#include <algorithm>

#include "app/json_text.h"
#include "host/remote/frame_encoding.h"
#include "host/remote/http_session.h"
#include "host/remote/state_patch.h"
#include "host/remote/websocket_session.h"

namespace host::remote {

ServerCore::ServerCore(boost::asio::io_context& io, ServerSettings settings)
    : io_(io), settings_(std::move(settings)), look_(std::make_shared<const std::string>(encodeLook())) {}

void ServerCore::publishFrame(std::shared_ptr<const ScreenFrame> frame) {
    const std::lock_guard lock(mailboxMutex_);
    mailFrame_ = std::move(frame);
    // One pending drain serves all that is published before it runs: of three frames published
    // meanwhile, only the third is taken.
    if (!drainPosted_) {
        drainPosted_ = true;
        boost::asio::post(io_, [this] { drainMailbox(); });
    }
}

void ServerCore::publishState(std::string state) {
    const std::lock_guard lock(mailboxMutex_);
    mailState_ = std::move(state);
    if (!drainPosted_) {
        drainPosted_ = true;
        boost::asio::post(io_, [this] { drainMailbox(); });
    }
}

void ServerCore::onKeysQueued(std::function<void()> wake) {
    const std::lock_guard lock(mailboxMutex_);
    wake_ = std::move(wake);
}

void ServerCore::drainMailbox() {
    std::shared_ptr<const ScreenFrame> frame;
    std::optional<std::string> state;
    {
        const std::lock_guard lock(mailboxMutex_);
        frame = std::move(mailFrame_);
        state = std::move(mailState_);
        // A moved-from optional still holds a value, so without the reset the next drain would
        // take an empty state for news.
        mailFrame_.reset();
        mailState_.reset();
        drainPosted_ = false;
    }
    // Asked before the values are moved on: a frame alone is news too.
    const bool news = frame || state;
    if (frame) {
        // The old newest frame is kept as the base of the shared delta. Both cached messages
        // describe the frames before this change, so they are dropped and made again on demand.
        previous_ = std::move(latest_);
        latest_ = std::move(frame);
        ++frameSeq_;
        delta_.reset();
        keyFrame_.reset();
    }
    if (state) {
        boost::system::error_code error;
        boost::json::value report = boost::json::parse(*state, error);
        // A report that does not parse to an object leaves no stateReport_, and stateMessageFrom
        // then hands out the text whole instead of a patch.
        stateReport_ = !error && report.is_object()
                           ? std::make_shared<const boost::json::object>(std::move(report.get_object()))
                           : nullptr;
        // Comes after the parse, because it moves the text away.
        state_ = std::make_shared<const std::string>(std::move(*state));
    }
    if (news) tellSessions();
}

std::shared_ptr<const std::string> ServerCore::stateMessageFrom(const boost::json::object* sent) const {
    if (!stateReport_) return state_;
    return std::make_shared<const std::string>(app::jsonText(statePatch(sent, *stateReport_)));
}

void ServerCore::tellSessions() {
    std::erase_if(sessions_, [](const std::weak_ptr<WebSocketSession>& weak) { return weak.expired(); });
    // A copy: a session told may end and leave the list meanwhile.
    const auto sessions = sessions_;
    for (const auto& weak : sessions) {
        if (const auto session = weak.lock()) session->newsAvailable();
    }
}

// Picks the cheapest message for what the viewer has. With frameSeq_ at 8, a viewer sent frame 7
// shares the cached delta, one with no frame shares the whole key frame, and one still at 5 gets
// an encoding made for it alone. The pointer must match previous_ as well as the number, since the
// delta is valid from that very frame only.
std::shared_ptr<const std::string> ServerCore::frameMessageFrom(std::uint64_t sentSeq, const ScreenFrame* sent) {
    if (!latest_) return nullptr;
    if (sentSeq + 1 == frameSeq_ && sent && sent == previous_.get()) {
        if (!delta_) delta_ = std::make_shared<const std::string>(encodeFrame(previous_.get(), *latest_));
        return delta_;
    }
    if (!sent) {
        if (!keyFrame_) keyFrame_ = std::make_shared<const std::string>(encodeFrame(nullptr, *latest_));
        return keyFrame_;
    }
    // A viewer that fell behind goes straight to the newest frame.
    return std::make_shared<const std::string>(encodeFrame(sent, *latest_));
}

// Returns false, without waking the host, when the queue does not take the words.
bool ServerCore::queueKeys(const std::vector<std::uint16_t>& words) {
    if (!keys_.pushAll(words)) return false;
    // Under the lock: a host that takes its wake away waits for a wake under way.
    const std::lock_guard lock(mailboxMutex_);
    // The wake function runs with mailboxMutex_ held, so it must not call publishFrame,
    // publishState or onKeysQueued, which lock the same mutex.
    if (wake_ && !words.empty()) wake_();
    return true;
}

void ServerCore::askCountdown(int seconds) {
    // Stored before the wake, so that the woken host finds it. A second request before the host
    // takes the first replaces it.
    countdownAsked_ = seconds;
    const std::lock_guard lock(mailboxMutex_);
    if (wake_) wake_();
}

std::optional<int> ServerCore::takeCountdown() {
    // Reading and clearing are one atomic step, so a request arriving at the same time is either
    // returned now or kept for the next call. Zero is a valid countdown; only negative values mean
    // none.
    const int seconds = countdownAsked_.exchange(-1);
    if (seconds < 0) return std::nullopt;
    return seconds;
}

void ServerCore::askDelay(int delayUnits) {
    delayAsked_ = delayUnits;
    const std::lock_guard lock(mailboxMutex_);
    if (wake_) wake_();
}

std::optional<int> ServerCore::takeDelay() {
    const int delay = delayAsked_.exchange(-1);
    if (delay < 0) return std::nullopt;
    return delay;
}

// The callbacks hold a pointer to this core, so the result must not outlive it.
ApiAccess ServerCore::apiAccess() {
    return {settings_.token,
            [this] { return state_; },
            [this](const std::vector<std::uint16_t>& words) { return queueKeys(words); },
            [this](int seconds) { askCountdown(seconds); },
            [this](int delay) { askDelay(delay); },
            [this] { return keys_.clear(); }};
}

void ServerCore::admitWaitingSocket(WebSocketSession& session) {
    // A cap below 1 counts as 1, so the newcomer always gets a place.
    if (!waiting_.empty() && static_cast<int>(waiting_.size()) >= std::max(settings_.caps.maxWaitingSockets, 1)) {
        WebSocketSession* oldest = waiting_.front();
        waiting_.pop_front();
        // The oldest is taken off the list and marked None before it is dropped, so a later
        // releaseSocket does not erase its iterator a second time.
        oldest->place_ = WebSocketSession::Place::None;
        oldest->drop(true);
    }
    session.waitingAt_ = waiting_.insert(waiting_.end(), &session);
    session.place_ = WebSocketSession::Place::Waiting;
    socketsOpen_ = static_cast<int>(waiting_.size()) + pages_;
}

bool ServerCore::takePageSlot(WebSocketSession& session) {
    // Refused, it stays among the sockets that wait until it has gone.
    if (pageSlotsFull()) return false;
    if (session.place_ == WebSocketSession::Place::Waiting) waiting_.erase(session.waitingAt_);
    ++pages_;
    session.place_ = WebSocketSession::Place::Page;
    socketsOpen_ = static_cast<int>(waiting_.size()) + pages_;
    if (session.subscription_ && session.subscription_->frames) {
        // Raised before the wake, so that a host that wakes already sees watched() as true.
        ++viewers_;
        // A host resting with no one watching sleeps through the blink: it
        // wakes now, and from now on at each phase.
        const std::lock_guard lock(mailboxMutex_);
        if (wake_) wake_();
    }
    return true;
}

// Undoes whatever place_ says the socket holds, so a repeated call changes no count. The
// subscription's frames setting must be the same here as in takePageSlot, or viewers_ goes out of
// balance.
void ServerCore::releaseSocket(WebSocketSession& session) {
    if (session.place_ == WebSocketSession::Place::Waiting) waiting_.erase(session.waitingAt_);
    if (session.place_ == WebSocketSession::Place::Page) {
        --pages_;
        if (session.subscription_ && session.subscription_->frames) --viewers_;
    }
    session.place_ = WebSocketSession::Place::None;
    socketsOpen_ = static_cast<int>(waiting_.size()) + pages_;
}

// Held weakly: the list does not keep a session alive, and tellSessions clears out those that have
// ended.
void ServerCore::join(const std::shared_ptr<WebSocketSession>& session) { sessions_.push_back(session); }

bool ServerCore::makeRoomForConnection() {
    if (static_cast<int>(connections_.size()) < std::max(settings_.caps.maxConnections, 1)) return true;
    HttpSession* oldest = nullptr;
    for (HttpSession* session : connections_) {
        // Only connections still waiting for a request qualify; the earliest waitingSince wins.
        if (session->waitingForRequest() && (!oldest || session->waitingSince() < oldest->waitingSince())) {
            oldest = session;
        }
    }
    if (!oldest) return false;
    // Off the list before it yields, so its place is free at once and counted_ turns a later
    // removal into a no-op.
    removeConnection(*oldest);
    oldest->yieldPlace();
    return true;
}

void ServerCore::addConnection(HttpSession& session) {
    // The session stores its own list position, which lets it be removed without a search; list
    // iterators stay valid while others come and go.
    session.connectionAt_ = connections_.insert(connections_.end(), &session);
    session.counted_ = true;
}

void ServerCore::removeConnection(HttpSession& session) {
    if (!session.counted_) return;
    connections_.erase(session.connectionAt_);
    session.counted_ = false;
}

void ServerCore::countFrame(std::size_t bytes) {
    ++framesSent_;
    messageBytes_ += bytes;
}

void ServerCore::countMessage(std::size_t bytes) { messageBytes_ += bytes; }

void ServerCore::countDrop() { ++socketsDropped_; }

ServerCounters ServerCore::counters() const {
    // Each counter is read on its own, so the four values need not belong to one moment.
    return {framesSent_.load(), messageBytes_.load(), socketsDropped_.load(), socketsOpen_.load()};
}

}  // namespace host::remote
