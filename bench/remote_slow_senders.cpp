// Six hundred connections that send a request's header a byte at a time,
// more than the connections the server takes at once, each opened again as
// the server closes it: the share of well-formed requests (GET /api/state
// with the token) answered within a second meanwhile, and how long they took.
#include <cstdio>
#include <iostream>
#include <vector>

#include "remote_bench_support.h"
#include "support/hostile_clients.h"
#include "support/http_client.h"

int main() {
    using Clock = std::chrono::steady_clock;
    constexpr int senders = 600;
    constexpr int requests = 200;
    if (test::raiseOpenFileLimit() < 2 * senders) {
        std::cerr << "bench_remote_slow_senders: the open file limit is too low for " << senders << " connections\n";
        return 1;
    }
    const test::ServedProgram program;
    if (!program.ok()) {
        std::cerr << "bench_remote_slow_senders: the program did not start: " << program.why() << '\n';
        return 1;
    }
    const test::HostileCrowd crowd(program.port(), test::Hostility::SlowSenders, senders);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const long long reopenedBefore = crowd.reopened();
    std::vector<double> times;
    int answered = 0;
    int withinOneSecond = 0;
    const auto start = Clock::now();
    for (int i = 0; i < requests; ++i) {
        const auto sent = Clock::now();
        const auto answer =
            test::httpRequest(program.port(), "GET", "/api/state", {{"Authorization", "Bearer " + program.token()}}, {},
                              std::chrono::seconds(5));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        if (answer.status == 200) {
            ++answered;
            withinOneSecond += ms <= 1000.0;
            times.push_back(ms);
        }
        std::this_thread::sleep_until(sent + std::chrono::milliseconds(100));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "%d slow senders (a byte every 100 ms, opened again 100 ms after the server closes one), "
        "%d of them open at the end\n",
        senders, crowd.open());
    std::printf(
        "  %d well-formed requests, one every 0.1 s: %d answered, %.1f %% within 1 s "
        "(median %.1f ms, 95th percentile %.1f ms)\n",
        requests, answered, 100.0 * withinOneSecond / requests, remote_bench::percentile(times, 50),
        remote_bench::percentile(times, 95));
    std::printf("  slow senders closed and opened again: %.0f a second\n",
                static_cast<double>(crowd.reopened() - reopenedBefore) / seconds);
    return 0;
}
