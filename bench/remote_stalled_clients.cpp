// Twenty page sockets that say hello and then never read (each with a tiny
// receive buffer), renewed as the server drops them: the program's resident
// memory and the display's band rate, against a run without them.
#include <cstdio>
#include <iostream>
#include <memory>

#include "remote_bench_support.h"
#include "remote_load_client.h"

namespace {

struct Phase {
    double bandsPerSecond;
    long minimumKb;
    long maximumKb;
    int stillOpen;  // stalled sockets the server had not closed just before each renewal, most of any
};

// Samples the memory once a second; stalled clients are renewed every renew seconds.
Phase watch(const test::ServedProgram& program, int seconds, int stalled, int renew,
            std::unique_ptr<remote_bench::LoadClients>& clients) {
    const double bandsBefore = remote_bench::bands(program);
    const auto start = std::chrono::steady_clock::now();
    Phase phase{0, 1L << 40, 0, 0};
    for (int second = 1; second <= seconds; ++second) {
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
        const long kb = remote_bench::residentKb(program.pid());
        phase.minimumKb = std::min(phase.minimumKb, kb);
        phase.maximumKb = std::max(phase.maximumKb, kb);
        if (stalled && second % renew == renew - 1) {
            phase.stillOpen = std::max(phase.stillOpen, remote_bench::establishedOn(program.port()));
        }
        if (stalled && second % renew == 0) {
            clients.reset();
            clients = std::make_unique<remote_bench::LoadClients>(program.port(), program.token(), stalled, true);
        }
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    phase.bandsPerSecond = (remote_bench::bands(program) - bandsBefore) / elapsed;
    return phase;
}

}  // namespace

int main() {
    using namespace std::chrono_literals;
    constexpr int stalled = 20;
    const test::ServedProgram program({}, {{"SETUP.DAT", remote_bench::setupFile(2, 10, 50)}});
    if (!program.ok() || !remote_bench::typeScript(program, 400)) {
        std::cerr << "bench_remote_stalled_clients: the program did not start: " << program.why() << '\n';
        return 1;
    }
    program.postKeys(R"({"keys":["F3"]})");
    std::this_thread::sleep_for(2s);
    std::unique_ptr<remote_bench::LoadClients> none;
    const Phase before = watch(program, 15, 0, 0, none);
    auto clients = std::make_unique<remote_bench::LoadClients>(program.port(), program.token(), stalled, true);
    const Phase during = watch(program, 60, stalled, 15, clients);
    clients.reset();
    const Phase after = watch(program, 15, 0, 0, none);
    std::printf("display rolling at delay 50, draw size 2; %d stalled sockets renewed every 15 s\n", stalled);
    std::printf("  without them:  %.2f bands/s, resident %ld-%ld KiB\n", before.bandsPerSecond, before.minimumKb,
                before.maximumKb);
    std::printf(
        "  with them:     %.2f bands/s, resident %ld-%ld KiB over 60 s; at most %d of %d still open 14 s"
        " after they stopped reading\n",
        during.bandsPerSecond, during.minimumKb, during.maximumKb, during.stillOpen, stalled);
    std::printf("  after them:    %.2f bands/s, resident %ld-%ld KiB\n", after.bandsPerSecond, after.minimumKb,
                after.maximumKb);
    return 0;
}
