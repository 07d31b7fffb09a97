#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/value.hpp>

#include "support/tape_run.h"
#include "support/xvfb_session.h"

// Debian's chromium, headless, driven through its DevTools protocol: the
// reading screen and the remote in a real browser.
namespace test {

class Chromium {
public:
    // Starts chromium from PATH with a fresh profile; ok() is false (with why()) when it cannot.
    Chromium();
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    bool ok() const { return port_ > 0; }
    const std::string& why() const { return why_; }
    int port() const { return port_; }
    int pid() const;

private:
    TempDir profile_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
    std::string why_;
};

// One tab, through its own DevTools socket.
class BrowserPage {
public:
    // Opens url in a new tab with a viewport of width x height CSS pixels.
    BrowserPage(Chromium& browser, const std::string& url, int width, int height);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    bool ok() const { return ok_; }
    // A DevTools command and its result; events that come meanwhile are skipped.
    std::optional<boost::json::value> call(const std::string& method, const boost::json::object& params = {});
    // The value of a JavaScript expression (promises awaited).
    std::optional<boost::json::value> evaluate(const std::string& expression);
    // Evaluates until the expression is true.
    bool waitFor(const std::string& expression, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    std::optional<RgbImage> screenshot();
    // The same as the browser's PNG.
    std::optional<std::string> screenshotPng();
    // A real mouse click (pressed and released) at a point of the viewport.
    bool click(double x, double y);
    // A real finger on the touch screen at a point of the viewport: put down,
    // held for a while, and lifted; a short hold is a tap.
    bool touch(double x, double y, std::chrono::milliseconds hold = std::chrono::milliseconds(40));
    // The viewport as a phone's or a tablet's of width x height CSS pixels.
    bool emulateDevice(int width, int height, bool mobile = true);
    // The centre of the element the CSS selector names.
    std::optional<std::pair<double, double>> centreOf(const std::string& selector);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool ok_ = false;
    std::string targetId_;
    int browserPort_ = 0;
};

}  // namespace test
