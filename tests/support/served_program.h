#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "support/tape_run.h"
#include "support/xvfb_session.h"

// The real program started with --headless --serve 0 (a prompter with no
// screen of its own) in a folder of its own, and the API it serves.
namespace test {

class ServedProgram {
public:
    // extra: more host options (and a command tail after "--"); files are
    // written into the program's folder before it starts (SETUP.DAT, scripts);
    // launcher: a command that runs the program (prlimit and its options).
    explicit ServedProgram(const std::vector<std::string>& extra = {},
                           const std::map<std::string, std::string>& files = {},
                           const std::vector<std::string>& launcher = {});
    ~ServedProgram();
    ServedProgram(const ServedProgram&) = delete;
    ServedProgram& operator=(const ServedProgram&) = delete;

    bool ok() const { return port_ > 0; }
    const std::string& why() const { return why_; }
    int port() const { return port_; }
    const std::string& token() const { return token_; }
    std::string url(const std::string& page) const;  // with the token after #
    const TempDir& dir() const { return dir_; }
    int pid() const;
    // What the program wrote to standard error so far.
    std::string diagnostics() const;

    // POST /api/keys with the body; true on 204.
    bool postKeys(const std::string& body) const;
    std::optional<boost::json::object> state() const;
    // Polls /api/state until the condition holds; the last state, or nullopt when it never did.
    std::optional<boost::json::object> waitForState(const std::function<bool(const boost::json::object&)>& condition,
                                                    std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    // Ends the program as SIGTERM does and gives its exit status (143 when it
    // ended in order, having kept the script).
    std::optional<int> stop();

private:
    TempDir dir_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
    std::string token_;
    std::string why_;
};

// The port and token of the remote's line in what a program wrote to standard error.
struct ServedAt {
    int port = 0;
    std::string token;
};
std::optional<ServedAt> servedAt(const std::string& diagnostics);

// POST /api/keys to a program serving at the port; true on 204.
bool postKeysTo(const ServedAt& served, const std::string& body);

// The number at a state field (an integer or a double).
double stateNumber(const boost::json::object& state, const char* name);

}  // namespace test
