// Bytes a second to one real remote (chromium, headless, /remote) while the
// display rolls: what the program's process hands to the remote's socket
// (compressed, as the kernel counts it) for the state and the lines around
// the reading point, beside what the page receives after inflating and the
// preview's share of that. At a reading pace and at the fastest speed.
#include <cstdio>
#include <iostream>

#include "remote_bench_support.h"
#include "support/chromium.h"

namespace {

// One measured run: the three numbers go to setupFile in this order and end up in the program's
// SETUP.DAT, while the name is only printed above the figures.
struct Pace {
    const char* name;
    int drawSize;
    int smoothing;
    int delay;
};

// The field is pasted after "window.scriptrollerRemote.", so a dotted path such as "state.line"
// works as well as a plain counter name. An evaluation that yields nothing counts as 0, which the
// caller cannot tell from a real zero.
double pageNumber(test::BrowserPage& page, const char* field) {
    const auto value = page.evaluate(std::string("window.scriptrollerRemote.") + field);
    return value ? boost::json::value_to<double>(*value) : 0;
}

}  // namespace

int main() {
    using namespace std::chrono_literals;
    test::Chromium browser;
    if (!browser.ok()) {
        std::cerr << "bench_remote_preview_bytes: " << browser.why() << '\n';
        return 1;
    }
    constexpr double seconds = 20;
    std::printf(
        "one real remote (chromium, headless), the state and the preview while the display rolls, %.0f s a pace\n",
        seconds);
    // The browser serves both paces, but each pace gets its own program, because the settings are
    // handed over when it is started, and its own page connected to that program's port.
    for (const Pace& pace : {Pace{"reading pace: delay 50, draw size 2, smoothing 10", 2, 10, 50},
                             Pace{"the fastest: delay 0, draw size 3, no smoothing", 3, 0, 0}}) {
        const test::ServedProgram program({}, {{"SETUP.DAT",
                                                remote_bench::setupFile(pace.drawSize, pace.smoothing, pace.delay)}});
        if (!program.ok() || !remote_bench::typeScript(program, 300)) {
            std::cerr << "bench_remote_preview_bytes: the program did not start: " << program.why() << '\n';
            return 1;
        }
        test::BrowserPage page(browser, program.url("/remote"), 390, 844);
        if (!page.ok() || !page.waitFor("window.scriptrollerRemote.connected")) {
            std::cerr << "bench_remote_preview_bytes: the remote did not connect\n";
            return 1;
        }
        // F3 starts the display. The two seconds after the page reports it keep the change of
        // screen out of the figures.
        program.postKeys(R"({"keys":["F3"]})");
        page.waitFor("window.scriptrollerRemote.state.screen === 'display'");
        std::this_thread::sleep_for(2s);
        // These are running totals, so only differences mean anything: a line of 12 here and 52 at
        // the end is 40 lines rolled in.
        const double linesBefore = pageNumber(page, "state.line");
        const double bytesBefore = pageNumber(page, "bytes");
        const double previewBefore = pageNumber(page, "previewBytes");
        const auto wireBefore = remote_bench::bytesSentByPeer(program.port());
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds));
        const long long wire = remote_bench::bytesSentSince(wireBefore, program.port());
        // The span is measured, not assumed to be 20 s, since a sleep may end late. With 50,000
        // bytes in 20.0 s the wire figure is 50000 / 20 / 1000 = 2.500 KB/s.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double received = pageNumber(page, "bytes") - bytesBefore;
        const double preview = pageNumber(page, "previewBytes") - previewBefore;
        const double lines = pageNumber(page, "state.line") - linesBefore;
        std::printf("  %s\n", pace.name);
        std::printf("    on the wire:        %.3f KB/s (compressed; the kernel's count for the remote's socket)\n",
                    wire / elapsed / 1000.0);
        std::printf("    in the page:        %.3f KB/s after inflating, of it the preview %.3f KB/s\n",
                    received / elapsed / 1000.0, preview / elapsed / 1000.0);
        std::printf("    lines rolled in:    %.2f a second\n", lines / elapsed);
    }
    return 0;
}
