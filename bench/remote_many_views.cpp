// Fifty reading screens at once (the load client of this folder, each
// applying every frame as a view does): the display's band period against
// its model, and what serving costs the program, against no views at all.
#include <cstdio>
#include <iostream>
#include <memory>

#include "remote_bench_support.h"
#include "remote_load_client.h"

namespace {

struct Figures {
    double bandMs;
    double serverCore;   // % of one core, the server's thread
    double processCore;  // % of one core, the whole program
    double framesPerView;
};

// Reads each counter before and after the wait and divides the differences by the time that really
// passed, since the sleep can end late and the last state request takes time too.
Figures measure(const test::ServedProgram& program, double seconds, const remote_bench::LoadClients* clients,
                int views) {
    const double bandsBefore = remote_bench::bands(program);
    const long serverBefore = remote_bench::serverThreadTicks(program.pid());
    const long processBefore = remote_bench::processTicks(program.pid());
    const long long framesBefore = clients ? clients->frames() : 0;
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds));
    const double bands = remote_bench::bands(program) - bandsBefore;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Figures figures{};
    // The mean over the whole wait: 500 bands in 30 s make 60 ms.
    figures.bandMs = elapsed * 1000.0 / bands;
    figures.serverCore =
        remote_bench::ticksToCoreShare(remote_bench::serverThreadTicks(program.pid()) - serverBefore, elapsed);
    figures.processCore =
        remote_bench::ticksToCoreShare(remote_bench::processTicks(program.pid()) - processBefore, elapsed);
    // 45000 frames in 30 s over 50 views are 30 a second each. The divisor is the number of views
    // asked for, so one that did not connect lowers the figure.
    figures.framesPerView =
        clients && views ? static_cast<double>(clients->frames() - framesBefore) / views / elapsed : 0;
    return figures;
}

}  // namespace

int main() {
    using namespace std::chrono_literals;
    constexpr int delay = 50;
    constexpr int views = 50;
    constexpr double seconds = 30;
    // These settings must match the model below, which is built for draw size 2 and is given the
    // same delay and smoothing 0.
    const test::ServedProgram program({}, {{"SETUP.DAT", remote_bench::setupFile(2, 0, delay)}});
    // At the model's 21 bands a line, 400 lines make 8400 bands, about 500 s at 59.7 ms, so the
    // script outlasts both measurements and their pauses (about 64 s).
    if (!program.ok() || !remote_bench::typeScript(program, 400)) {
        std::cerr << "bench_remote_many_views: the program did not start: " << program.why() << '\n';
        return 1;
    }
    program.postKeys(R"({"keys":["F3"]})");
    std::this_thread::sleep_for(2s);
    const Figures alone = measure(program, seconds, nullptr, 0);
    auto clients = std::make_unique<remote_bench::LoadClients>(program.port(), program.token(), views, false);
    // The constructor returns before the clients are connected; the pause keeps their handshakes
    // out of the measurement.
    std::this_thread::sleep_for(2s);
    const Figures served = measure(program, seconds, clients.get(), views);
    // The wait is 25 x 51 lines of 0.03178 ms, 40.5 ms, and the copy adds 19.2 ms: 59.716 ms a
    // band.
    const double model = remote_bench::modelBandMs(delay, 0);
    std::printf("display rolling at delay %d, draw size 2, smoothing 0; model band period %.3f ms; %.0f s each\n",
                delay, model, seconds);
    std::printf("  no views:  band %.3f ms (%+.2f %% of the model), server thread %.2f %% of a core, program %.2f %%\n",
                alone.bandMs, 100.0 * (alone.bandMs - model) / model, alone.serverCore, alone.processCore);
    std::printf("  %d views:  band %.3f ms (%+.2f %% of the model), server thread %.2f %% of a core, program %.2f %%\n",
                views, served.bandMs, 100.0 * (served.bandMs - model) / model, served.serverCore, served.processCore);
    // The connected, malformed and closed counts cover the clients' whole life, the frames a
    // second only the measured time.
    std::printf("  %d of %d views connected, %.1f frames/s each, %d malformed frames, %d closed\n",
                clients->connected(), views, served.framesPerView, clients->malformed(), clients->closed());
    return 0;
}
