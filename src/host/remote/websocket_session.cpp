#include "host/remote/websocket_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "host/remote/server_core.h"
#include "host/remote/socket_progress.h"

namespace host::remote {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

WebSocketSession::WebSocketSession(boost::asio::ip::tcp::socket socket, ServerCore& core)
    : ws_(std::move(socket)), core_(core), pace_(core.io()), watchdog_(core.io()), openedAt_(Clock::now()) {}

WebSocketSession::~WebSocketSession() { core_.releaseSocket(*this); }

void WebSocketSession::run(const Request& request) {
    core_.admitWaitingSocket(*this);
    // The stream's own timer is off; the socket's timeouts take over.
    beast::get_lowest_layer(ws_).expires_never();
    // The kernel keeps little for a page: one that stops reading holds no
    // megabytes of queued frames (it would otherwise grow to a minute of them).
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(boost::asio::socket_base::send_buffer_size(sendBufferBytes),
                                                     ignored);
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = helloDeadline;
    timeout.idle_timeout = silenceLimit;
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    websocket::permessage_deflate deflate;
    deflate.server_enable = true;
    deflate.server_max_window_bits = 12;  // the messages are small; a small window saves memory per viewer
    deflate.compLevel = 6;
    deflate.memLevel = 4;
    deflate.msg_size_threshold = 32;
    ws_.set_option(deflate);
    ws_.read_message_max(incomingLimit);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, "scriptroller"); }));
    watch();
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) { self->onAccept(error); });
}

void WebSocketSession::onAccept(beast::error_code error) {
    if (error) return drop(false);
    open_ = true;
    readNext();
}

void WebSocketSession::readNext() {
    ws_.async_read(incoming_,
                   [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
}

void WebSocketSession::onRead(beast::error_code error) {
    if (error) return drop(false);
    if (!subscription_) {
        subscription_ = parseSocketHello(beast::buffers_to_string(incoming_.data()), core_.settings().token);
        incoming_.consume(incoming_.size());
        if (!subscription_) {
            // No token, no frames: the page is told why and the socket closes.
            // Until it has gone it stays among those that wait, so that the
            // cap of those bounds it too.
            closed_ = true;
            ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, "token"),
                            [self = shared_from_this()](beast::error_code) {});
            return;
        }
        if (!core_.takePageSlot(*this)) return refusePageSlot();
        core_.join(shared_from_this());
        kick();
    }
    // Later messages mean nothing; reading them keeps the pings answered.
    incoming_.consume(incoming_.size());
    readNext();
}

// Every page's slot was taken while this one said hello: it is told to come
// back later, as a page does by itself.
void WebSocketSession::refusePageSlot() {
    subscription_.reset();
    closed_ = true;
    ws_.async_close(websocket::close_reason(websocket::close_code::try_again_later,
                                            "too many reading screens and remotes"),
                    [self = shared_from_this()](beast::error_code) {});
}

void WebSocketSession::newsAvailable() { kick(); }

void WebSocketSession::kick() {
    if (closed_ || !open_ || writing_ || !subscription_) return;
    const Clock::time_point now = Clock::now();
    if (subscription_->frames) {
        if (!lookSent_) {
            lookSent_ = true;
            return write(core_.look(), true);
        }
        if (core_.latestFrame() && core_.frameSeq() != sentSeq_) {
            if (now - lastFrameAt_ >= framePace) {
                auto message = core_.frameMessageFrom(sentSeq_, sentFrame_.get());
                sentSeq_ = core_.frameSeq();
                sentFrame_ = core_.latestFrame();
                lastFrameAt_ = now;
                core_.countFrame(message->size());
                return write(std::move(message), true);
            }
            waitForPace(lastFrameAt_ + framePace);
        }
    }
    if (subscription_->state && core_.state() && core_.state() != sentState_) {
        if (now - lastStateAt_ >= statePace) {
            // Only what changed since the last report the page was sent.
            auto message = core_.stateMessageFrom(sentReport_.get());
            sentState_ = core_.state();
            sentReport_ = core_.stateReport();
            lastStateAt_ = now;
            core_.countMessage(message->size());
            return write(std::move(message), false);
        }
        waitForPace(lastStateAt_ + statePace);
    }
}

void WebSocketSession::write(std::shared_ptr<const std::string> message, bool binary) {
    // Owns the bytes until the write ends, since the buffer only refers to them, and marks the
    // stream as busy, since it allows one write at a time.
    writing_ = std::move(message);
    writeStartedAt_ = Clock::now();
    ws_.binary(binary);
    ws_.async_write(boost::asio::buffer(*writing_),
                    [self = shared_from_this()](beast::error_code error, std::size_t) { self->onWrite(error); });
}

void WebSocketSession::onWrite(beast::error_code error) {
    // Must come before kick, which does nothing while a write is marked.
    writing_.reset();
    if (error) return drop(false);
    kick();
}

void WebSocketSession::waitForPace(Clock::time_point due) {
    // One timer serves both paces and the earlier time wins. Armed for a state in 60 ms, it moves
    // forward for a frame due in 10 ms; the kick at that time then arms it again for the state.
    if (paceArmed_ && pace_.expiry() <= due) return;
    paceArmed_ = true;
    // Setting the expiry cancels an earlier wait; its handler sees the abort and leaves the flag alone.
    pace_.expires_at(due);
    pace_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error == boost::asio::error::operation_aborted) return;
        self->paceArmed_ = false;
        self->kick();
    });
}

void WebSocketSession::watch() {
    // The hello is looked for when it is due, then once a second.
    if (!subscription_ && Clock::now() < openedAt_ + helloDeadline) watchdog_.expires_at(openedAt_ + helloDeadline);
    else watchdog_.expires_after(std::chrono::seconds(1));
    watchdog_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || self->closed_) return;
        const Clock::time_point now = Clock::now();
        const bool silent = !self->subscription_ && now - self->openedAt_ >= helloDeadline;
        const bool stalled = self->writing_ && now - self->writeStartedAt_ > silenceLimit;
        if (silent || stalled || self->starved(now)) return self->drop(true);
        self->watch();
    });
}

// The page's own side has taken none of what is on its way to it for
// silenceLimit: its receive buffer is full and it reads nothing (or it is
// gone). Seen in the kernel's count of what the page acknowledged, however
// much of the sending is still queued here.
bool WebSocketSession::starved(Clock::time_point now) {
    const auto progress = socketProgress(beast::get_lowest_layer(ws_).socket().native_handle());
    if (!progress) return false;
    if (progress->queued == 0 || progress->acknowledged != acknowledged_) {
        acknowledged_ = progress->acknowledged;
        lastTakenAt_ = now;
        return false;
    }
    return now - lastTakenAt_ > silenceLimit;
}

void WebSocketSession::drop(bool counted) {
    if (counted && !closed_) core_.countDrop();
    closed_ = true;
    core_.releaseSocket(*this);
    watchdog_.cancel();
    pace_.cancel();
    // Closing the socket ends the operations still pending; the last of them
    // lets the session go. At once: what the kernel still holds for the page
    // is dropped with it.
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(ws_).socket();
    socket.set_option(boost::asio::socket_base::linger(true, 0), ignored);
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

}  // namespace host::remote
