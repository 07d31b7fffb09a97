/*
 * A blocking WebSocket client for tests, built on Beast's asynchronous calls. Connecting, the
 * handshake, reads and writes each go through Impl::run, which passes one operation and its time
 * limit to runWithTimeout and returns the error code. The constructor connects, sets the options
 * and then upgrades, in that order.
 */
#include "support/websocket_client.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "support/run_with_timeout.h"

namespace test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct TestSocket::Impl {
    // Declared before ws, which is built on it and so has to be destroyed first.
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;

    template <typename Start>
    beast::error_code run(std::chrono::milliseconds timeout, Start start) {
        return runWithTimeout(io, ws, timeout, start);
    }
};

TestSocket::TestSocket(int port, const std::string& origin, const std::string& target)
    : impl_(std::make_unique<Impl>()) {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    beast::error_code error = impl_->run(std::chrono::seconds(5), [&](auto done) {
        beast::get_lowest_layer(impl_->ws).async_connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), done);
    });
    if (error) return;
    // The options have to be set before the handshake, where compression is negotiated and the
    // decorator edits the upgrade request.
    websocket::permessage_deflate deflate;
    deflate.client_enable = true;
    impl_->ws.set_option(deflate);
    impl_->ws.read_message_max(64 * 1024 * 1024);
    impl_->ws.set_option(websocket::stream_base::decorator([origin](websocket::request_type& request) {
        // An empty origin leaves the header out altogether.
        if (!origin.empty()) request.set(beast::http::field::origin, origin);
    }));
    websocket::response_type response;
    error = impl_->run(std::chrono::seconds(5),
                       [&](auto done) { impl_->ws.async_handshake(response, host, target, done); });
    // Read even after an error, since a server that declines the upgrade still answers with an
    // HTTP status.
    upgradeStatus_ = response.result_int();
    ok_ = !error;
}

TestSocket::~TestSocket() = default;

bool TestSocket::send(const std::string& text, std::chrono::milliseconds timeout) {
    impl_->ws.text(true);
    const auto error = impl_->run(timeout, [&](auto done) {
        // The buffer only refers to text, which must live until the write is done. The wrapper
        // drops the byte count, as done takes the error alone.
        impl_->ws.async_write(asio::buffer(text), [done](beast::error_code e, std::size_t) { done(e); });
    });
    return !error;
}

bool TestSocket::hello(const std::string& token, bool frames, bool state) {
    return send(std::string("{\"token\":\"") + token + "\",\"frames\":" + (frames ? "true" : "false") +
                ",\"state\":" + (state ? "true" : "false") + "}");
}

std::optional<SocketMessage> TestSocket::read(std::chrono::milliseconds timeout) {
    // async_read appends to the buffer, so without this the previous message would stand in front
    // of the new one.
    impl_->buffer.clear();
    const auto error = impl_->run(timeout, [&](auto done) {
        impl_->ws.async_read(impl_->buffer, [done](beast::error_code e, std::size_t) { done(e); });
    });
    if (error) return std::nullopt;
    return SocketMessage{impl_->ws.got_binary(), beast::buffers_to_string(impl_->buffer.data())};
}

// The code from the peer's close frame, or 0 when none has arrived.
int TestSocket::closeCode() const { return static_cast<int>(impl_->ws.reason().code); }

}  // namespace test
