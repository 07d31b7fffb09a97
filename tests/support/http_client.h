#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

// A small HTTP client for the tests of the server, on Beast: one request a
// connection, and raw bytes for requests no proper client would send.
namespace test {

struct HttpAnswer {
    int status = 0;                              // 0 when no answer came
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string header(const std::string& name) const;
};

HttpAnswer httpRequest(int port, const std::string& method, const std::string& target,
                       const std::map<std::string, std::string>& headers = {}, const std::string& body = {},
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Sends the bytes as they are and gives what came back until the server
// closed the connection; nullopt when it was still open at the timeout.
std::optional<std::string> rawExchange(int port, const std::string& bytes, std::chrono::milliseconds timeout);

}  // namespace test
