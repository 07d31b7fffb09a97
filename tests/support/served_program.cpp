/*
 * Starts the real program as a child process in a temporary folder and talks to the HTTP API it
 * serves. The constructor blocks until the child's log names a port and token, and the requests
 * are built from these two. When no such line turns up the port stays 0, which is how ok() tells
 * failure, and why() quotes the log.
 */
#include "support/served_program.h"

#include <boost/json.hpp>

#include <csignal>
#include <thread>

#include "support/http_client.h"

namespace test {

ServedProgram::ServedProgram(const std::vector<std::string>& extra, const std::map<std::string, std::string>& files,
                             const std::vector<std::string>& launcher) {
    for (const auto& [name, content] : files) dir_.write(name, content);
    std::vector<std::string> arguments = launcher;
    // The launcher goes first so that it runs the binary; extra goes last because its "--" and
    // command tail must follow the host options.
    arguments.insert(arguments.end(), {SCRIPTROLLER_BINARY, "--headless", "--serve", "0"});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    process_ = std::make_unique<ChildProcess>(arguments, dir_.path(), std::map<std::string, std::string>{});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (const auto served = servedAt(diagnostics())) {
            port_ = served->port;
            token_ = served->token;
            return;
        }
        // A program that has ended cuts the wait short instead of using up the 20 seconds.
        if (process_->waitForExit(0)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why_ = "the program did not say where it serves: " + diagnostics();
}

ServedProgram::~ServedProgram() { stop(); }

std::optional<int> ServedProgram::stop() {
    process_->signal(SIGTERM);
    return process_->waitForExit(20);
}

std::string ServedProgram::url(const std::string& page) const {
    return "http://127.0.0.1:" + std::to_string(port_) + page + "#" + token_;
}

int ServedProgram::pid() const { return process_->pid(); }

std::string ServedProgram::diagnostics() const { return dir_.exists("child.log") ? dir_.read("child.log") : ""; }

bool ServedProgram::postKeys(const std::string& body) const { return postKeysTo({port_, token_}, body); }

// A status other than 200, a body that does not parse and an empty object all give nullopt, which
// waitForState takes as "ask again".
std::optional<boost::json::object> ServedProgram::state() const {
    const HttpAnswer answer = httpRequest(port_, "GET", "/api/state", {{"Authorization", "Bearer " + token_}});
    if (answer.status != 200) return std::nullopt;
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(answer.body, error);
    // "{}" until the program has published its first state.
    if (error || !value.is_object() || value.as_object().empty()) return std::nullopt;
    return value.as_object();
}

std::optional<boost::json::object> ServedProgram::waitForState(
    const std::function<bool(const boost::json::object&)>& condition, std::chrono::milliseconds timeout) const {
    // The clock is looked at only between requests: a timeout of zero asks nothing, and a slow
    // request can run past the end.
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (const auto now = state(); now && condition(*now)) return now;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

std::optional<ServedAt> servedAt(const std::string& diagnostics) {
    // The remote's line comes after the view's; both name the same port and token.
    const std::string start = "scriptroller: remote at http://127.0.0.1:";
    const std::size_t at = diagnostics.find(start);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t line = diagnostics.find('\n', at);
    // The log may be read while the line is half written; without its line break the token could
    // be cut short.
    if (line == std::string::npos) return std::nullopt;
    const std::string rest = diagnostics.substr(at + start.size(), line - at - start.size());
    const std::size_t page = rest.find("/remote#");
    // For "8123/remote#abc" page is 4, so the port is 8123 and the token starts at 4 + 8. A page
    // of 0 would hand stoi an empty string, on which it throws.
    if (page == std::string::npos || page == 0) return std::nullopt;
    return ServedAt{std::stoi(rest.substr(0, page)), rest.substr(page + 8)};
}

bool postKeysTo(const ServedAt& served, const std::string& body) {
    return httpRequest(served.port, "POST", "/api/keys", {{"Authorization", "Bearer " + served.token}}, body).status ==
           204;
}

// A field that is missing or not a number gives -1.
double stateNumber(const boost::json::object& state, const char* name) {
    const auto* field = state.if_contains(name);
    if (!field || !field->is_number()) return -1;
    return boost::json::value_to<double>(*field);
}

}  // namespace test
