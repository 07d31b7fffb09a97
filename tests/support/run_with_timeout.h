#pragma once

#include <chrono>
#include <optional>

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/stream_traits.hpp>

namespace test {

// Runs the asynchronous operations that start() begins on a client's own
// context until the one it hands done() to ends, or the time is up: the
// stream's timer then closes the connection and the operation fails.
template <typename Stream, typename Start>
boost::beast::error_code runWithTimeout(boost::asio::io_context& io, Stream& stream, std::chrono::milliseconds timeout,
                                        Start start) {
    std::optional<boost::beast::error_code> result;
    boost::beast::get_lowest_layer(stream).expires_after(timeout);
    start([&](boost::beast::error_code error) { result = error; });
    io.restart();
    io.run();
    return result.value_or(boost::beast::error::timeout);
}

}  // namespace test
