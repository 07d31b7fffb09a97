/*
 * Runs the network side on a thread of its own and gives the rest of the program a plain interface
 * to it. The constructor binds the port, starts a Listener and then the thread; the Listener turns
 * each accepted socket into an HttpSession, and all their handlers run on that one thread. The
 * public methods pass frames, state and keys to or from the ServerCore that the sessions share.
 * Shutting down goes in a fixed order: stop the context, join the thread, destroy the context with
 * its waiting handlers, then the core.
 */
#include "host/remote/remote_server.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <pthread.h>

#include <stdexcept>
#include <thread>

#include "host/remote/http_session.h"
#include "host/remote/server_core.h"
#include "program/program.h"
#include "services/pace.h"

namespace host::remote {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Accepts connections for as long as the server runs. When the process is
// out of file descriptors it waits a moment instead of spinning.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(asio::io_context& io, tcp::acceptor acceptor, ServerCore& core)
        : acceptor_(std::move(acceptor)), core_(core), retry_(io) {}

    void accept() {
        acceptor_.async_accept([self = shared_from_this()](boost::system::error_code error, tcp::socket socket) {
            self->onAccept(error, std::move(socket));
        });
    }

private:
    void onAccept(boost::system::error_code error, tcp::socket socket) {
        // Accepting was cancelled, so no new wait is started and the listener goes with its last
        // handler.
        if (error == asio::error::operation_aborted) return;
        if (error) {
            retry_.expires_after(std::chrono::milliseconds(100));
            // The pending wait holds the listener, which no one else owns.
            retry_.async_wait([self = shared_from_this()](boost::system::error_code) { self->accept(); });
            return;
        }
        // When the core finds no room, the socket is closed as it goes out of scope, and accepting
        // goes on.
        if (core_.makeRoomForConnection()) {
            std::make_shared<HttpSession>(std::move(socket), core_)->run();
        }
        accept();
    }

    tcp::acceptor acceptor_;
    ServerCore& core_;
    asio::steady_timer retry_;
};

}  // namespace

struct RemoteServer::Impl {
    // The 1 tells Asio to expect a single thread running the context. io is declared before core,
    // since core is built with a reference to it.
    explicit Impl(const ServerSettings& settings) : io(std::make_unique<asio::io_context>(1)), core(*io, settings) {}
    // The sessions still waiting on the context count themselves out of the
    // core as they go, so the context goes first.
    ~Impl() { io.reset(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::unique_ptr<asio::io_context> io;
    ServerCore core;
    std::string address;
    std::uint16_t port = 0;
    std::thread thread;
};

RemoteServer::RemoteServer(const ServerSettings& settings) : impl_(std::make_unique<Impl>(settings)) {
    const std::string where = settings.address + ":" + std::to_string(settings.port);
    boost::system::error_code error;
    const asio::ip::address address = asio::ip::make_address(settings.address, error);
    if (error) throw std::runtime_error("cannot listen on " + where + ": not a numeric address");
    tcp::acceptor acceptor(*impl_->io);
    const tcp::endpoint endpoint(address, settings.port);
    acceptor.open(endpoint.protocol(), error);
    // Each step runs only if those before it succeeded, so error keeps the first failure.
    // reuse_address lets a restarted server bind while old connections on the port are still
    // winding down.
    if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw std::runtime_error("cannot listen on " + where + ": " + error.message());
    impl_->address = settings.address;
    // Asked of the socket, because port 0 in the settings lets the system choose a free one.
    impl_->port = acceptor.local_endpoint().port();
    // The first accept is queued before the thread starts: run() returns at once when it finds no
    // work. Everything that can fail to listen has thrown by now, while there is no thread to
    // join.
    std::make_shared<Listener>(*impl_->io, std::move(acceptor), impl_->core)->accept();
    impl_->thread = std::thread([io = impl_->io.get()] {
        // Named, so that its share of the processor can be told from the program's.
        pthread_setname_np(pthread_self(), "remote-server");
        io->run();
    });
}

RemoteServer::~RemoteServer() {
    // stop() makes run() return without waiting for open connections. The join must come before
    // impl_ is destroyed, as the thread still uses the context until then.
    impl_->io->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

const std::string& RemoteServer::address() const { return impl_->address; }
std::uint16_t RemoteServer::port() const { return impl_->port; }
const std::string& RemoteServer::token() const { return impl_->core.settings().token; }
bool RemoteServer::watched() const { return impl_->core.watched(); }

void RemoteServer::publishFrame(std::shared_ptr<const ScreenFrame> frame) {
    impl_->core.publishFrame(std::move(frame));
}
void RemoteServer::publishState(std::string stateJson) { impl_->core.publishState(std::move(stateJson)); }
std::optional<std::uint16_t> RemoteServer::takeKey() { return impl_->core.keys().pop(); }
std::optional<int> RemoteServer::takeCountdown() { return impl_->core.takeCountdown(); }
std::optional<int> RemoteServer::takeDelay() { return impl_->core.takeDelay(); }
void RemoteServer::steer(program::Program& program) {
    // Without a new value the program's setting stays as it is. The delay comes from the network,
    // so it is passed through heldInRange() first.
    if (const auto seconds = takeCountdown()) program.display.steering.countdownSeconds = *seconds;
    if (const auto delay = takeDelay()) program.settings.defaultDelay = services::heldInRange(*delay);
}
bool RemoteServer::keysWaiting() const { return !impl_->core.keys().empty(); }
void RemoteServer::onKeysQueued(std::function<void()> wake) { impl_->core.onKeysQueued(std::move(wake)); }
ServerCounters RemoteServer::counters() const { return impl_->core.counters(); }

}  // namespace host::remote
