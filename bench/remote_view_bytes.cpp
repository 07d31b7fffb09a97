// Bytes a second to one real reading screen while the display rolls at
// delay 50, draw size 2: what the program's process hands to its sockets
// (the compressed frames), beside what the page receives after inflating.
#include <cstdio>
#include <iostream>

#include "remote_bench_support.h"
#include "support/chromium.h"

// One run in a fixed order: start the program, type the script, open the view on the editor, start
// the display, then read each counter before and after one timed sleep. A failure while setting up
// returns 1 before any figure is printed.
int main() {
    using namespace std::chrono_literals;
    test::Chromium browser;
    if (!browser.ok()) {
        std::cerr << "bench_remote_view_bytes: " << browser.why() << '\n';
        return 1;
    }
    const test::ServedProgram program({}, {{"SETUP.DAT", remote_bench::setupFile(2, 10, 50)}});
    if (!program.ok() || !remote_bench::typeScript(program, 300)) {
        std::cerr << "bench_remote_view_bytes: the program did not start: " << program.why() << '\n';
        return 1;
    }
    test::BrowserPage page(browser, program.url("/view"), 1280, 960);
    // The view must show the editor's text first, so that the later change to 'graphics' is known
    // to come from F3.
    if (!page.ok() || !page.waitFor("window.scriptrollerView.kind === 'text'")) {
        std::cerr << "bench_remote_view_bytes: the view did not show the editor\n";
        return 1;
    }
    program.postKeys(R"({"keys":["F3"]})");
    page.waitFor("window.scriptrollerView.kind === 'graphics'");
    std::this_thread::sleep_for(2s);
    const double seconds = 30;
    // Asks the page anew at each call, so the same lambda gives both the baseline and the final
    // total.
    const auto pageBytes = [&] {
        return boost::json::value_to<double>(*page.evaluate("window.scriptrollerView.bytes"));
    };
    const auto pageFrames = [&] {
        return boost::json::value_to<double>(*page.evaluate("window.scriptrollerView.frames"));
    };
    const double bandsBefore = remote_bench::bands(program);
    const long long wireBefore = remote_bench::bytesSentFrom(program.port());
    const double receivedBefore = pageBytes();
    const double framesBefore = pageFrames();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds));
    // Read as soon as the sleep ends, before the page is asked for its totals, so the time those
    // questions take adds nothing to the wire count.
    const long long wire = remote_bench::bytesSentFrom(program.port()) - wireBefore;
    const double received = pageBytes() - receivedBefore;
    const double frames = pageFrames() - framesBefore;
    // Taken after the page's totals are read, so it can exceed the 30 s slept. The rates divide by
    // this value: 900,000 bytes over 30.0 s is 30.00 KB/s.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double bands = remote_bench::bands(program) - bandsBefore;
    std::printf("one real view (chromium, headless), display rolling at delay 50, draw size 2, %.0f s\n", elapsed);
    std::printf(
        "  sent by the program:   %.2f KB/s on the wire (compressed; the kernel's count for the view's socket)\n",
        wire / elapsed / 1000.0);
    // Frames and bands share the same divisor and can be compared directly: 600 frames and 1200
    // bands in 30 s print as 20.0 and 40.0, two bands to a frame.
    std::printf("  frames in the page:    %.2f KB/s after inflating, %.1f frames/s, %.1f bands/s\n",
                received / elapsed / 1000.0, frames / elapsed, bands / elapsed);
    return 0;
}
