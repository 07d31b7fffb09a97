// 2000 keys posted through the HTTP API while the display rolls, then Esc:
// how long Esc takes to bring the editor back when it is posted as it is
// (behind the burst, which the display reads one key a band), posted with
// "now": true (as the remote's buttons post), or posted after DELETE
// /api/keys; at the fastest and the slowest speed. Timed from the post of
// Esc to the first state report that shows the editor (polled every 5 ms).
#include <cstdio>
#include <iostream>
#include <optional>

#include "remote_bench_support.h"
#include "support/http_client.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Way { AsItIs, Now, AfterDelete };

const char* nameOf(Way way) {
    switch (way) {
    case Way::AsItIs: return "Esc as it is";
    case Way::Now: return "Esc with \"now\"";
    case Way::AfterDelete: return "DELETE, then Esc";
    }
    return "";
}

// Seconds from Esc's post to the editor, and the bands the display drew.
std::optional<std::pair<double, double>> escAfterBurst(int delay, Way way) {
    const test::ServedProgram program({"TALK.TXT"}, {{"TALK.TXT", remote_bench::longScript(3000)},
                                                     {"SETUP.DAT", remote_bench::setupFile(2, 10, delay)}});
    if (!program.ok()) return std::nullopt;
    const std::map<std::string, std::string> bearer{{"Authorization", "Bearer " + program.token()}};
    if (!program.waitForState([](const auto& s) { return test::stateNumber(s, "textLines") == 3000; }))
        return std::nullopt;
    if (!program.postKeys(R"({"keys":["Home","F2"]})")) return std::nullopt;
    if (!program.waitForState([](const auto& s) { return s.at("screen") == "display"; })) return std::nullopt;
    if (!program.postKeys("{\"text\":\"" + std::string(2000, 'a') + "\"}")) return std::nullopt;
    // The burst is under way.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto start = Clock::now();
    if (way == Way::AfterDelete && test::httpRequest(program.port(), "DELETE", "/api/keys", bearer).status != 200) {
        return std::nullopt;
    }
    if (!program.postKeys(way == Way::Now ? R"({"keys":["Esc"],"now":true})" : R"({"keys":["Esc"]})"))
        return std::nullopt;
    for (;;) {
        if (const auto state = program.state(); state && state->at("screen") == "editor") {
            return std::pair{std::chrono::duration<double>(Clock::now() - start).count(),
                             test::stateNumber(*state, "bands")};
        }
        if (Clock::now() - start > std::chrono::minutes(2)) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int main() {
    std::printf("Esc after 2000 keys posted while the display rolls (one key a band)\n");
    std::printf("%-8s %-18s %10s %8s\n", "delay", "how", "seconds", "bands");
    for (const int delay : {0, 500}) {
        for (const Way way : {Way::AsItIs, Way::Now, Way::AfterDelete}) {
            // At the slowest speed the burst alone takes a quarter of an hour.
            if (delay > 0 && way == Way::AsItIs) continue;
            const auto result = escAfterBurst(delay, way);
            if (!result) {
                std::cerr << "bench_remote_key_burst: the run at delay " << delay << " (" << nameOf(way)
                          << ") failed\n";
                return 1;
            }
            std::printf("%-8d %-18s %10.3f %8.0f\n", delay, nameOf(way), result->first, result->second);
        }
    }
    return 0;
}
