#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>

#include "host/remote/http_routes.h"

namespace host::remote {

class ServerCore;

// One HTTP connection: reads requests within a time limit and within size
// limits, answers them, and hands a socket upgrade on /ws to a WebSocket
// session after checking its origin and the number of sockets. While it
// waits for a whole request it may be asked to yield its place to a new
// connection, so that slow senders never keep a well-formed request out.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, ServerCore& core);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    void run();

    using Clock = std::chrono::steady_clock;
    // Neither a whole request nor an answer under way: the connection waits
    // for its client (or is closing), and has done so since waitingSince().
    bool waitingForRequest() const { return !answering_ && !yielded_; }
    Clock::time_point waitingSince() const { return waitingSince_; }
    // Closes the connection at once, to make room for another.
    void yieldPlace();

    // A request's header and body must arrive within this, so a slow sender holds nothing for long.
    static constexpr std::chrono::seconds requestTimeout{5};
    static constexpr std::uint32_t headerLimit = 8 * 1024;

private:
    void readHeader();
    void onHeader(boost::beast::error_code error);
    void readBody();
    void onBody(boost::beast::error_code error);
    void upgrade();
    // Answers what the parser could not read; the connection then closes.
    void refuse(boost::beast::error_code error);
    void answer(Response response);
    void close();
    void drain();

    boost::beast::tcp_stream stream_;
    ServerCore& core_;
    boost::beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::shared_ptr<Response> response_;
    std::string drained_;
    bool answering_ = false;
    bool yielded_ = false;
    Clock::time_point waitingSince_;

    // Kept by the server's core, which counts the connections.
    friend class ServerCore;
    std::list<HttpSession*>::iterator connectionAt_;
    bool counted_ = false;
};

}  // namespace host::remote
