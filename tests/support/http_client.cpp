#include "support/http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cctype>

namespace test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// The name must be in lower case, as the keys are stored. A missing header and an empty one both
// give an empty string.
std::string HttpAnswer::header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

HttpAnswer httpRequest(int port, const std::string& method, const std::string& target,
                       const std::map<std::string, std::string>& headers, const std::string& body,
                       std::chrono::milliseconds timeout) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    HttpAnswer answer;
    beast::error_code error;
    stream.expires_after(timeout);
    stream.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
                         [&](beast::error_code e) { error = e; });
    io.run();
    if (error) return answer;
    http::request<http::string_body> request{http::string_to_verb(method), target, 11};
    request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    for (const auto& [name, value] : headers) request.set(name, value);
    request.body() = body;
    // prepare_payload sets Content-Length from the body; a POST with an empty body still gets a
    // length of 0.
    if (!body.empty() || method == "POST") request.prepare_payload();
    beast::flat_buffer buffer;
    std::optional<http::response_parser<http::string_body>> parser;
    stream.expires_after(timeout);
    http::async_write(stream, request, [&](beast::error_code e, std::size_t) { error = e; });
    // The context stopped when the last run had no work left; without a restart the next run would
    // return at once.
    io.restart();
    io.run();
    // An interim answer (100 Continue) comes before the real one.
    for (int interim = 0; !error && interim < 3; ++interim) {
        // A parser takes one message, so each answer needs a fresh one. The buffer is kept, as it
        // may already hold the start of the next answer.
        parser.emplace();
        parser->body_limit(16 * 1024 * 1024);
        // An answer to HEAD may state a Content-Length but carries no body; without the skip the
        // read would wait for one.
        if (method == "HEAD") parser->skip(true);
        http::async_read(stream, buffer, *parser, [&](beast::error_code e, std::size_t) { error = e; });
        io.restart();
        io.run();
        if (error || parser->get().result_int() >= 200) break;
    }
    if (error || !parser) return answer;
    const auto& response = parser->get();
    answer.status = response.result_int();
    for (const auto& field : response) {
        std::string name(field.name_string());
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        answer.headers[name] = std::string(field.value());
    }
    answer.body = response.body();
    return answer;
}

std::optional<std::string> rawExchange(int port, const std::string& bytes, std::chrono::milliseconds timeout) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    bool closed = false;
    std::string received;
    char chunk[4096];
    stream.expires_after(timeout);
    // Each read that succeeds starts the next, and the first error ends the chain. Only an end of
    // stream or a reset sets closed; an expired timer ends the chain with another error, which
    // leads to nullopt.
    std::function<void()> readMore = [&] {
        stream.async_read_some(asio::buffer(chunk), [&](beast::error_code e, std::size_t n) {
            received.append(chunk, n);
            if (e) {
                closed = e == asio::error::eof || e == asio::error::connection_reset;
                return;
            }
            readMore();
        });
    };
    stream.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
                         [&](beast::error_code e) {
                             if (e) return;
                             asio::async_write(stream, asio::buffer(bytes), [&](beast::error_code, std::size_t) {});
                             readMore();
                         });
    io.run();
    if (!closed) return std::nullopt;
    return received;
}

}  // namespace test
