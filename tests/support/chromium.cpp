/*
 * Starts a headless Chromium as a child process and drives its tabs over the DevTools protocol,
 * one blocking command at a time. Chromium owns the process and its profile folder and finds out
 * the port; a BrowserPage asks that port for a new tab over HTTP, then opens a WebSocket to it.
 * The page's commands go through call(), which pairs an answer with its request by number, and
 * evaluate, waitFor, the screenshots and the input methods are built on it. A page works only
 * while its Chromium lives.
 */
#include "support/chromium.h"

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "host/common/base64.h"
#include "support/http_client.h"
#include "support/run_with_timeout.h"
#include "support/png_image.h"
#include "support/test_kind.h"

namespace test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace json = boost::json;
using tcp = asio::ip::tcp;

namespace {

// Looks through /proc for a process whose working folder is this one. Entries that are no process,
// or whose link cannot be read, give an empty path and so do not match. The kernel reports a
// resolved absolute path, so folder must be in that form to be found.
bool anyProcessWorksIn(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path() / "cwd", unreadable) == folder) return true;
    }
    return false;
}

}  // namespace

// Returns with port_ set once DevTools listens; otherwise port_ stays 0, which makes ok() false,
// and why_ holds the reason.
Chromium::Chromium() {
    requireVisibleKind("chromium");
    if (!haveProgram("chromium")) {
        why_ = "chromium is not installed";
        return;
    }
    // Port 0 lets Chromium pick a free port itself, so several instances can run side by side,
    // each with its own profile. The number chosen is read back from the profile below.
    std::vector<std::string> arguments{"chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                       "--disable-background-networking", "--disable-component-update",
                                       "--disable-sync", "--disable-dev-shm-usage", "--hide-scrollbars", "--mute-audio",
                                       // Every tab draws as if it were in front: a test looks at several.
                                       "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                                       "--disable-backgrounding-occluded-windows",
                                       "--user-data-dir=" + profile_.path().string(), "--remote-debugging-port=0"};
    // Chromium's sandbox refuses to run as root; only then is it turned off.
    if (::geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.push_back("about:blank");
    // Chromium's own scratch folders (and its sound server's) go into the
    // profile, which is removed with it, not into /tmp.
    process_ = std::make_unique<ChildProcess>(arguments, profile_.path(),
                                              std::map<std::string, std::string>{{"TMPDIR", profile_.path().string()}});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        // Chromium writes this file when its port is open, with the port number on the first line.
        // It is opened anew in each round, since it may be missing or still empty; the read then
        // fails and the loop tries again.
        std::ifstream active(profile_.path() / "DevToolsActivePort");
        int port = 0;
        if (active >> port && port > 0) {
            port_ = port;
            return;
        }
        // A process that has already ended will not open a port, so the rest of the 30 seconds is
        // not waited out.
        if (process_->waitForExit(0)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why_ =
        "chromium did not open its DevTools port: " + (profile_.exists("child.log") ? profile_.read("child.log") : "");
}

// Asks the process to end, kills it if it does not, then waits for the helpers. This must happen
// in the body: the members, profile_ among them, are destroyed only after it. There is no process
// when chromium was not installed.
Chromium::~Chromium() {
    if (!process_) return;
    process_->signal(SIGTERM);
    if (!process_->waitForExit(10)) process_->signal(SIGKILL);
    process_->waitForExit(5);
    // Its helpers (the GPU and network processes) end a moment after it and
    // may still write into the profile, their working folder as it is its.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (anyProcessWorksIn(profile_.path()) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

int Chromium::pid() const { return process_ ? process_->pid() : -1; }

// io is declared before ws because ws is built on it and must be destroyed first.
struct BrowserPage::Impl {
    asio::io_context io;
    websocket::stream<beast::tcp_stream> ws{io};
    int nextId = 1;

    // Makes one asynchronous operation a blocking step: start is handed the completion handler and
    // begins the operation with it. Callers take a set error code as failure.
    template <typename Start>
    beast::error_code run(std::chrono::milliseconds timeout, Start start) {
        return runWithTimeout(io, ws, timeout, start);
    }
};

BrowserPage::BrowserPage(Chromium& browser, const std::string& url, int width, int height)
    : impl_(std::make_unique<Impl>()), browserPort_(browser.port()) {
    // The tab opens empty so that the viewport has its size before url is loaded. Each early
    // return below leaves ok_ false.
    const HttpAnswer created = httpRequest(browserPort_, "PUT", "/json/new?about:blank");
    boost::system::error_code error;
    const json::value target = json::parse(created.body, error);
    if (created.status != 200 || error || !target.is_object()) return;
    // Kept before the socket is opened, so that the destructor closes the tab even if connecting
    // fails.
    targetId_ = json::value_to<std::string>(target.at("id"));
    const std::string socketUrl = json::value_to<std::string>(target.at("webSocketDebuggerUrl"));
    const std::string path = socketUrl.substr(socketUrl.find("/devtools/"));
    auto connected = impl_->run(std::chrono::seconds(10), [&](auto done) {
        beast::get_lowest_layer(impl_->ws).async_connect(
            tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(browserPort_)), done);
    });
    if (connected) return;
    // A screenshot comes as one base64 message, which can exceed the 16 MiB that Beast accepts by
    // default.
    impl_->ws.read_message_max(256 * 1024 * 1024);
    connected = impl_->run(std::chrono::seconds(10), [&](auto done) {
        impl_->ws.async_handshake("127.0.0.1:" + std::to_string(browserPort_), path, done);
    });
    if (connected) return;
    // call() refuses to work while ok_ is false, so it is set for the set-up commands and then
    // replaced by their outcome.
    ok_ = true;
    const bool sized = call("Emulation.setDeviceMetricsOverride",
                            {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}})
                           .has_value();
    ok_ = sized && call("Page.navigate", {{"url", url}}).has_value() && waitFor("document.readyState === 'complete'");
}

// Closes the tab over HTTP, which needs no working WebSocket. An empty targetId_ means that no tab
// was made.
BrowserPage::~BrowserPage() {
    if (!targetId_.empty())
        httpRequest(browserPort_, "PUT", "/json/close/" + targetId_, {}, {}, std::chrono::seconds(5));
}

// Sends a numbered request and reads messages until the answer with that number comes. The 30
// seconds hold for the write and for each single read, not for the command as a whole.
std::optional<json::value> BrowserPage::call(const std::string& method, const json::object& params) {
    if (!ok_) return std::nullopt;
    const int id = impl_->nextId++;
    const std::string request = json::serialize(json::object{{"id", id}, {"method", method}, {"params", params}});
    impl_->ws.text(true);
    // The inner lambda drops the byte count, as done takes only the error code. request must
    // outlive the write, which is why it is a local of call().
    if (impl_->run(std::chrono::seconds(30), [&](auto done) {
            impl_->ws.async_write(asio::buffer(request), [done](beast::error_code e, std::size_t) { done(e); });
        })) {
        return std::nullopt;
    }
    for (;;) {
        beast::flat_buffer buffer;
        if (impl_->run(std::chrono::seconds(30), [&](auto done) {
                impl_->ws.async_read(buffer, [done](beast::error_code e, std::size_t) { done(e); });
            })) {
            return std::nullopt;
        }
        boost::system::error_code error;
        json::value message = json::parse(beast::buffers_to_string(buffer.data()), error);
        if (error || !message.is_object()) continue;
        const auto* answerId = message.as_object().if_contains("id");
        if (!answerId || !answerId->is_int64() || answerId->as_int64() != id) continue;  // an event
        // A refused command is answered with "error" in place of "result", so at("result") is
        // reached only when there is one.
        if (message.as_object().contains("error")) return std::nullopt;
        return message.as_object().at("result");
    }
}

// An empty optional means that the command failed or the script threw; a JSON null means that the
// script gave null or undefined. So "1 + 1" gives 2, "void 0" gives null, and reading an
// undeclared name gives the empty optional.
std::optional<json::value> BrowserPage::evaluate(const std::string& expression) {
    const auto result =
        call("Runtime.evaluate", {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}});
    if (!result || result->as_object().contains("exceptionDetails")) return std::nullopt;
    const auto& remote = result->at("result").as_object();
    const auto* value = remote.if_contains("value");
    return value ? *value : json::value(nullptr);
}

// The !! turns a found element or a filled string into true. An expression that throws, perhaps
// because its element is not there yet, counts as not yet true. A promise would pass at once,
// being an object, so the expression must give a plain value. With a timeout of 0 nothing is
// evaluated.
bool BrowserPage::waitFor(const std::string& expression, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const auto value = evaluate("!!(" + expression + ")");
        if (value && value->is_bool() && value->as_bool()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

std::optional<std::string> BrowserPage::screenshotPng() {
    if (!call("Page.bringToFront")) return std::nullopt;
    const auto result = call("Page.captureScreenshot", {{"format", "png"}});
    if (!result) return std::nullopt;
    const std::string encoded = json::value_to<std::string>(result->at("data"));
    return host::fromBase64(encoded);
}

std::optional<RgbImage> BrowserPage::screenshot() {
    const auto png = screenshotPng();
    if (!png) return std::nullopt;
    return decodePng(*png);
}

bool BrowserPage::touch(double x, double y, std::chrono::milliseconds hold) {
    if (!call("Input.dispatchTouchEvent",
              {{"type", "touchStart"}, {"touchPoints", json::array{json::object{{"x", x}, {"y", y}}}}})) {
        return false;
    }
    std::this_thread::sleep_for(hold);
    // The list names the fingers still on the screen, so lifting the only one sends an empty list.
    return call("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", json::array{}}}).has_value();
}

// A scale factor of 1 keeps one CSS pixel equal to one pixel of a screenshot.
bool BrowserPage::emulateDevice(int width, int height, bool mobile) {
    return call("Emulation.setDeviceMetricsOverride",
                {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", mobile}})
        .has_value();
}

bool BrowserPage::click(double x, double y) {
    for (const char* type : {"mousePressed", "mouseReleased"}) {
        if (!call("Input.dispatchMouseEvent",
                  {{"type", type}, {"x", x}, {"y", y}, {"button", "left"}, {"buttons", 1}, {"clickCount", 1}})) {
            return false;
        }
    }
    return true;
}

// The selector goes in as a JSON string, so quotes inside it cannot end the JavaScript literal
// early. Without a matching element the script throws and the result is empty. The point is in
// viewport coordinates, as click and touch take them: left 10 and width 30 give x = 25.
std::optional<std::pair<double, double>> BrowserPage::centreOf(const std::string& selector) {
    const auto box = evaluate("(() => { const r = document.querySelector(" + json::serialize(json::value(selector)) +
                              ").getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()");
    if (!box || !box->is_array() || box->as_array().size() != 2) return std::nullopt;
    // Whole numbers are parsed as integers, which value_to converts and as_double would refuse.
    return std::pair{json::value_to<double>(box->as_array()[0]), json::value_to<double>(box->as_array()[1])};
}

}  // namespace test
