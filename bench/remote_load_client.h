#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/remote/frame_encoding.h"

// Many reading screens without a browser: page sockets that say hello and
// then read and apply every frame as a view would, all on one thread. A
// stalled one says hello and then never reads again.
namespace remote_bench {

class LoadClients {
public:
    LoadClients(int port, const std::string& token, int count, bool stalled) : port_(port), token_(token) {
        for (int i = 0; i < count; ++i) clients_.push_back(std::make_shared<Client>(io_, *this, stalled));
        for (auto& client : clients_) client->start();
        // The connects are queued before the thread starts: run() returns as soon as it has no
        // work, so with an empty context the thread would end at once.
        thread_ = std::thread([this] { io_.run(); });
    }
    ~LoadClients() {
        // Pending operations are abandoned, with no closing handshake. The join must come before
        // the members are destroyed, as handlers on the thread use the clients and the counters.
        io_.stop();
        thread_.join();
    }
    LoadClients(const LoadClients&) = delete;
    LoadClients& operator=(const LoadClients&) = delete;

    long long frames() const { return frames_; }
    long long bytes() const { return bytes_; }
    // Counts the handshakes that succeeded and never goes down, so a client that drops later is in
    // both connected() and closed().
    int connected() const { return connected_; }
    int closed() const { return closed_; }
    int malformed() const { return malformed_; }

private:
    struct Client : std::enable_shared_from_this<Client> {
        Client(boost::asio::io_context& io, LoadClients& owner, bool stalled)
            : ws(io), owner(owner), stalled(stalled) {}

        void start() {
            auto self = shared_from_this();
            auto& socket = boost::beast::get_lowest_layer(ws).socket();
            // Opened by hand because the receive buffer has to be set before the connect to limit
            // the window TCP offers.
            socket.open(boost::asio::ip::tcp::v4());
            // A stalled reader also takes in little, so the server's writes to it soon stop.
            if (stalled) socket.set_option(boost::asio::socket_base::receive_buffer_size(2048));
            boost::beast::get_lowest_layer(ws).async_connect(
                boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                               static_cast<unsigned short>(owner.port_)),
                [self](boost::beast::error_code error) {
                    if (error) return self->fail();
                    self->handshake();
                });
        }
        void handshake() {
            boost::beast::websocket::permessage_deflate deflate;
            deflate.client_enable = true;
            ws.set_option(deflate);
            // A message above 1 MiB (1048576 bytes) fails the read, which ends that client and
            // counts it as closed.
            ws.read_message_max(1 << 20);
            const std::string host = "127.0.0.1:" + std::to_string(owner.port_);
            ws.set_option(
                boost::beast::websocket::stream_base::decorator([host](boost::beast::websocket::request_type& request) {
                    request.set(boost::beast::http::field::origin, "http://" + host);
                }));
            auto self = shared_from_this();
            ws.async_handshake(host, "/ws", [self](boost::beast::error_code error) {
                if (error) return self->fail();
                ++self->owner.connected_;
                // As the reading screen asks: frames, not the state.
                self->hello = "{\"token\":\"" + self->owner.token_ + "\",\"frames\":true,\"state\":false}";
                self->ws.text(true);
                self->ws.async_write(boost::asio::buffer(self->hello), [self](boost::beast::error_code e, std::size_t) {
                    if (e) return self->fail();
                    // A stalled client has no operation pending from here on: clients_ keeps its
                    // socket open, and a later disconnect is not counted in closed_.
                    if (!self->stalled) self->read();
                });
            });
        }
        void read() {
            auto self = shared_from_this();
            ws.async_read(buffer, [self](boost::beast::error_code error, std::size_t) {
                if (error) return self->fail();
                const std::string message = boost::beast::buffers_to_string(self->buffer.data());
                // Without this the buffer would keep the message and the next one would be
                // appended to it.
                self->buffer.consume(self->buffer.size());
                if (self->ws.got_binary() && !message.empty() && message[0] != 0) {
                    ++self->owner.frames_;
                    if (!host::remote::applyFrameMessage(self->shown, message)) ++self->owner.malformed_;
                }
                // Text messages count here too, and the size is the one after decompression, not
                // what crossed the network.
                self->owner.bytes_ += static_cast<long long>(message.size());
                self->read();
            });
        }
        void fail() { ++owner.closed_; }

        boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
        LoadClients& owner;
        bool stalled;
        boost::beast::flat_buffer buffer;
        // A member because async_write does not copy the text, which must live until the write
        // completes.
        std::string hello;
        host::remote::ScreenFrame shown;
    };

    // Declared first so that it is destroyed last: the clients' sockets need their context.
    boost::asio::io_context io_;
    int port_;
    std::string token_;
    std::vector<std::shared_ptr<Client>> clients_;
    std::thread thread_;
    std::atomic<long long> frames_{0};
    std::atomic<long long> bytes_{0};
    std::atomic<int> connected_{0};
    std::atomic<int> closed_{0};
    std::atomic<int> malformed_{0};
};

}  // namespace remote_bench
