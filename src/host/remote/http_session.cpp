/*
 * Carries one connection through a cycle of asynchronous steps: read a header, read the body,
 * answer, then read the next header or close. Each pending step's handler holds a shared_ptr to
 * the session, so it lives while an operation is under way and leaves the core when the last
 * handler goes. Failed reads go to refuse(), which answers or closes, and a socket upgrade ends
 * the cycle by moving the socket to another session. answering_, yielded_ and waitingSince_ tell
 * whether the connection may be asked to make room.
 */
#include "host/remote/http_session.h"

#include <boost/asio/write.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "host/remote/server_core.h"
#include "host/remote/websocket_session.h"

namespace host::remote {

namespace beast = boost::beast;

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, ServerCore& core)
    : stream_(std::move(socket)), core_(core), waitingSince_(Clock::now()) {
    // Reading waits for run(), because shared_from_this() cannot be used until a shared_ptr owns
    // the session.
    core_.addConnection(*this);
}

HttpSession::~HttpSession() { core_.removeConnection(*this); }

void HttpSession::run() { readHeader(); }

void HttpSession::yieldPlace() {
    yielded_ = true;
    // The operations under way end with an error, and the last of them lets the session go.
    beast::error_code ignored;
    // A linger time of zero turns the close into a reset: unsent data is dropped and nothing of
    // the connection stays behind.
    stream_.socket().set_option(boost::asio::socket_base::linger(true, 0), ignored);
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
}

void HttpSession::readHeader() {
    answering_ = false;
    waitingSince_ = Clock::now();
    // A Beast parser reads one message, so each request gets a fresh one. buffer_ is kept, since
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(headerLimit);
    parser_->body_limit(requestBodyLimit);
    // Set once for the whole request: the 100 Continue line and the body run against the same five
    // seconds, so sending a byte now and then wins no extra time.
    stream_.expires_after(requestTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                self->onHeader(error);
                            });
}

void HttpSession::onHeader(beast::error_code error) {
    if (error) return refuse(error);
    const auto& request = parser_->get();
    const auto expect = request.find(http::field::expect);
    if (expect != request.end() && beast::iequals(expect->value(), "100-continue")) {
        // A client that waits to be asked for its body (curl does, above 1 KiB).
        static const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        // The text is static because async_write needs its bytes until the handler runs.
        boost::asio::async_write(stream_, boost::asio::buffer(goOn),
                                 [self = shared_from_this()](beast::error_code writeError, std::size_t) {
                                     if (writeError) return self->close();
                                     self->readBody();
                                 });
        return;
    }
    readBody();
}

void HttpSession::readBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->onBody(error); });
}

void HttpSession::onBody(beast::error_code error) {
    if (error) return refuse(error);
    // The request is whole now, so waitingForRequest() turns false until the answer is out.
    answering_ = true;
    if (beast::websocket::is_upgrade(parser_->get())) return upgrade();
    answer(handleHttpRequest(parser_->get(), core_.apiAccess()));
}

void HttpSession::upgrade() {
    const Request& request = parser_->get();
    const std::string_view target(request.target().data(), request.target().size());
    if (targetPath(target) != "/ws") {
        return answer(errorResponse(http::status::not_found, "not found", request.version(), false));
    }
    const auto origin = request.find(http::field::origin);
    const auto host = request.find(http::field::host);
    if (origin == request.end() || host == request.end() ||
        !originMatchesHost(std::string_view(origin->value().data(), origin->value().size()),
                           std::string_view(host->value().data(), host->value().size()))) {
        return answer(errorResponse(http::status::forbidden, "the socket must come from this server's pages",
                                    request.version(), false));
    }
    // Only sockets that have shown the token hold a page's slot; a socket
    // comes in when one is free and waits for its hello among its own kind.
    if (core_.pageSlotsFull()) {
        return answer(errorResponse(http::status::service_unavailable, "too many reading screens and remotes",
                                    request.version(), false));
    }
    // The socket and the request are both given away here, so neither stream_ nor parser_ may be
    // used afterwards. No new operation is started, and the session ends once the handler that
    // called it lets go.
    std::make_shared<WebSocketSession>(stream_.release_socket(), core_)->run(parser_->release());
}

void HttpSession::refuse(beast::error_code error) {
    // The client is gone, fell silent or was cut off by yieldPlace(), so an answer would reach
    // nobody.
    if (error == http::error::end_of_stream || error == beast::error::timeout ||
        error == boost::asio::error::operation_aborted || error == boost::asio::error::connection_reset ||
        error == boost::asio::error::eof) {
        return close();
    }
    // The failure may have come before the version was read, so these answers go out as HTTP/1.1.
    const unsigned version = 11;
    if (error == http::error::body_limit) {
        return answer(errorResponse(http::status::payload_too_large, "the body is larger than 16 KiB", version, false));
    }
    if (error == http::error::header_limit) {
        return answer(errorResponse(http::status::request_header_fields_too_large, "the header is larger than 8 KiB",
                                    version, false));
    }
    // bad_target serves only to name Beast's HTTP error category; every parse error of that
    // category not handled above gets the same 400.
    if (error.category() == http::make_error_code(http::error::bad_target).category()) {
        return answer(errorResponse(http::status::bad_request, "the request is not HTTP", version, false));
    }
    close();
}

void HttpSession::answer(Response response) {
    answering_ = true;
    // async_write sends the message in place, so response_ must hold it until the handler has
    // asked for keep_alive().
    response_ = std::make_shared<Response>(std::move(response));
    stream_.expires_after(requestTimeout);
    http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        const bool keepAlive = self->response_->keep_alive();
        self->response_.reset();
        if (error || !keepAlive) return self->close();
        self->readHeader();
    });
}

void HttpSession::close() {
    answering_ = false;
    waitingSince_ = Clock::now();
    // yieldPlace() has closed the socket already, so there is nothing left to drain.
    if (yielded_) return stream_.close();
    beast::error_code ignored;
    stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    // Read what the client still sends for a moment before closing, so that
    // the answer is not lost to a reset (a refused body may still be coming).
    stream_.expires_after(std::chrono::seconds(1));
    // Reads do not renew the one-second limit, so a client that never stops sending still ends in
    // a timeout.
    drain();
}

void HttpSession::drain() {
    drained_.resize(4096);
    stream_.async_read_some(boost::asio::buffer(drained_),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (error) {
                                    self->stream_.close();
                                    return;
                                }
                                self->drain();
                            });
}

}  // namespace host::remote
