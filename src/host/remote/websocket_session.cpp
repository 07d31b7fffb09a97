#include "host/remote/websocket_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "host/remote/server_core.h"

namespace host::remote {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

WebSocketSession::WebSocketSession(boost::asio::ip::tcp::socket socket, ServerCore& core)
    : ws_(std::move(socket)), core_(core), pace_(core.io()), watchdog_(core.io()), openedAt_(Clock::now()) {}

WebSocketSession::~WebSocketSession() { core_.releaseSocket(); }

void WebSocketSession::run(const Request& request) {
    // The stream's own timer is off; the socket's timeouts take over.
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = silenceLimit;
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
    ws_.async_read(incoming_, [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
}

void WebSocketSession::onRead(beast::error_code error) {
    if (error) return drop(false);
    if (!subscription_) {
        subscription_ = parseSocketHello(beast::buffers_to_string(incoming_.data()), core_.settings().token);
        incoming_.consume(incoming_.size());
        if (!subscription_) {
            // No token, no frames: the page is told why and the socket closes.
            closed_ = true;
            ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, "token"),
                            [self = shared_from_this()](beast::error_code) {});
            return;
        }
        core_.join(shared_from_this());
        kick();
    }
    // Later messages mean nothing; reading them keeps the pings answered.
    incoming_.consume(incoming_.size());
    readNext();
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
            sentState_ = core_.state();
            lastStateAt_ = now;
            core_.countMessage(sentState_->size());
            return write(sentState_, false);
        }
        waitForPace(lastStateAt_ + statePace);
    }
}

void WebSocketSession::write(std::shared_ptr<const std::string> message, bool binary) {
    writing_ = std::move(message);
    writeStartedAt_ = Clock::now();
    ws_.binary(binary);
    ws_.async_write(boost::asio::buffer(*writing_),
                    [self = shared_from_this()](beast::error_code error, std::size_t) { self->onWrite(error); });
}

void WebSocketSession::onWrite(beast::error_code error) {
    writing_.reset();
    if (error) return drop(false);
    kick();
}

void WebSocketSession::waitForPace(Clock::time_point due) {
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
    watchdog_.expires_after(std::chrono::seconds(1));
    watchdog_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || self->closed_) return;
        const Clock::time_point now = Clock::now();
        const bool silent = !self->subscription_ && now - self->openedAt_ > silenceLimit;
        const bool stalled = self->writing_ && now - self->writeStartedAt_ > silenceLimit;
        if (silent || stalled) return self->drop(true);
        self->watch();
    });
}

void WebSocketSession::drop(bool counted) {
    if (counted && !closed_) core_.countDrop();
    closed_ = true;
    watchdog_.cancel();
    pace_.cancel();
    // Closing the socket ends the operations still pending; the last of them lets the session go.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

}  // namespace host::remote
