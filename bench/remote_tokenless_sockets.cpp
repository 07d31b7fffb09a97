// Page sockets without the token, held open and opened again as the server
// closes them, at most of the page slots and beyond: how soon ten new
// reading screens connect (upgrade, hello, the screen's look) meanwhile and
// stay.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "remote_bench_support.h"
#include "support/hostile_clients.h"
#include "support/websocket_client.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Views {
    int connected = 0;
    int withinOneSecond = 0;
    double slowestMs = 0;
    double medianMs = 0;
};

Views connectViews(const test::ServedProgram& program, int count) {
    const std::string origin = "http://127.0.0.1:" + std::to_string(program.port());
    Views views;
    std::vector<double> times;
    // Each stays, as reading screens do: ten of the page slots are theirs by the end.
    std::vector<std::unique_ptr<test::TestSocket>> open;
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        auto& view = *open.emplace_back(std::make_unique<test::TestSocket>(program.port(), origin));
        const bool connected = view.hello(program.token(), true, false) && view.read(std::chrono::seconds(5));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!connected) continue;
        ++views.connected;
        views.withinOneSecond += ms <= 1000.0;
        times.push_back(ms);
        // A view comes now and then, as a tablet reconnecting would.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (!times.empty()) {
        views.slowestMs = *std::max_element(times.begin(), times.end());
        views.medianMs = remote_bench::percentile(times, 50);
    }
    return views;
}

}  // namespace

int main() {
    test::raiseOpenFileLimit();
    const test::ServedProgram program;
    if (!program.ok()) {
        std::cerr << "bench_remote_tokenless_sockets: the program did not start: " << program.why() << '\n';
        return 1;
    }
    std::printf(
        "page sockets without the token, each opened again 100 ms after the server closes it; "
        "10 new views meanwhile, one every 0.3 s\n");
    for (const int held : {63, 200}) {
        const test::HostileCrowd crowd(program.port(), test::Hostility::SilentSockets, held);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const long long reopenedBefore = crowd.reopened();
        const auto start = Clock::now();
        const Views views = connectViews(program, 10);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf(
            "  %3d held: %d of 10 views connected, %d within 1 s (median %.1f ms, slowest %.1f ms);"
            " the sockets were closed and opened again %.0f times a second\n",
            held, views.connected, views.withinOneSecond, views.medianMs, views.slowestMs,
            static_cast<double>(crowd.reopened() - reopenedBefore) / seconds);
    }
    return 0;
}
