#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

// What the server answers to an HTTP request that is not a socket upgrade:
// the built-in pages and icons, GET /api/state, POST and DELETE /api/keys,
// POST /api/speed and /api/countdown. Every other path is 404; no request
// reads a file of the host.
namespace host::remote {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// What the routes need of the server.
struct ApiAccess {
    std::string_view token;
    std::function<std::shared_ptr<const std::string>()> state;         // the newest state report
    std::function<bool(const std::vector<std::uint16_t>&)> queueKeys;  // false when the queue is full
    std::function<void(int)> setCountdown = nullptr;                   // the seconds counted down before every roll
    std::function<void(int)> setDelay = nullptr;                       // the display's delay, in delay units
    std::function<std::size_t()> clearKeys = nullptr;                  // drops the keys waiting; how many there were
};

inline constexpr std::size_t requestBodyLimit = 16 * 1024;

Response handleHttpRequest(const Request& request, const ApiAccess& access);

// An error answer with a JSON body {"error": message}.
Response errorResponse(http::status status, std::string_view message, unsigned version, bool keepAlive);

// The path of a request target, without its query.
std::string_view targetPath(std::string_view target);

// A page's socket must come from a page of this server: its Origin names the
// host the browser asked for.
bool originMatchesHost(std::string_view origin, std::string_view host);

}  // namespace host::remote
