#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/json.hpp>

#include "support/run_command.h"
#include "support/served_program.h"

// What the server's benchmarks share: a long script to roll, the settings
// file, and the figures of a process read from /proc.
namespace remote_bench {

// SETUP.DAT for draw size, smoothing and delay, in the program's own layout.
inline std::string setupFile(int drawSize, int smoothing, int delay) {
    auto field = [](int value, bool last) {
        std::string text = " " + std::to_string(value) + " ";
        if (!last) text.append(14 - text.size() % 14, ' ');
        return text;
    };
    return field(drawSize, false) + field(smoothing, false) + field(delay, true) + "\r\n";
}

// A script of many lines, as the API's text types it.
inline std::string longScript(int lines) {
    static const char* words[] = {"friends", "romans", "countrymen", "lend",   "me",  "your",   "ears", "I",
                                  "come",    "to",     "bury",       "caesar", "not", "praise", "him"};
    std::string text;
    for (int line = 0; line < lines; ++line) {
        std::string row;
        for (int word = 0; row.size() < 24; ++word) row += std::string(words[(line * 7 + word) % 15]) + " ";
        text += row.substr(0, 31) + "\n";
    }
    return text;
}

inline bool typeScript(const test::ServedProgram& program, int lines) {
    if (!program.postKeys(boost::json::serialize(boost::json::object{{"text", longScript(lines)}}))) return false;
    return program
        .waitForState([&](const auto& s) { return test::stateNumber(s, "textLines") == lines; },
                      std::chrono::seconds(60))
        .has_value();
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Processor time of a process or one of its threads, in clock ticks.
inline long cpuTicks(const std::string& statPath) {
    const std::string text = readText(statPath);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stol(field);
    }
    return ticks;
}

inline long processTicks(int pid) { return cpuTicks("/proc/" + std::to_string(pid) + "/stat"); }

// The server's own thread, found by its name.
inline long serverThreadTicks(int pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        if (readText(task.path().string() + "/comm").rfind("remote-server", 0) == 0) {
            return cpuTicks(task.path().string() + "/stat");
        }
    }
    return 0;
}

inline double ticksToCoreShare(long ticks, double seconds) {
    return 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

// The bytes the server's open connections have sent so far, as the
// kernel counts them (tcp_info's bytes_sent, through ss).
inline long long bytesSentFrom(int port) {
    const std::string out =
        test::runCommand("ss -tinH state established '( sport = :" + std::to_string(port) + " )' 2>/dev/null");
    long long total = 0;
    for (std::size_t at = out.find("bytes_sent:"); at != std::string::npos; at = out.find("bytes_sent:", at + 1)) {
        total += std::stoll(out.substr(at + 11));
    }
    return total;
}

// The bytes each of the server's open connections has sent so far, by the
// address and port of its peer: a difference of two counts leaves out the
// connections that came and went between them.
inline std::map<std::string, long long> bytesSentByPeer(int port) {
    const std::string out =
        test::runCommand("ss -tinH state established '( sport = :" + std::to_string(port) + " )' 2>/dev/null");
    std::map<std::string, long long> sent;
    std::istringstream lines(out);
    std::string peer;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // A connection's own line ends in its peer's address; its details follow indented.
        if (line[0] != ' ' && line[0] != '\t') {
            std::istringstream fields(line);
            for (std::string field; fields >> field;) peer = field;
            continue;
        }
        const std::size_t at = line.find("bytes_sent:");
        if (at != std::string::npos && !peer.empty()) sent[peer] = std::stoll(line.substr(at + 11));
    }
    return sent;
}

inline long long bytesSentSince(const std::map<std::string, long long>& before, int port) {
    long long total = 0;
    for (const auto& [peer, bytes] : bytesSentByPeer(port)) {
        const auto earlier = before.find(peer);
        if (earlier != before.end()) total += bytes - earlier->second;
    }
    return total;
}

// The server's connections that are still established.
inline int establishedOn(int port) {
    const std::string out =
        test::runCommand("ss -tnH state established '( sport = :" + std::to_string(port) + " )' 2>/dev/null");
    int lines = 0;
    for (const char c : out) lines += c == '\n';
    return lines;
}

inline long residentKb(int pid) {
    std::istringstream status(readText("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

inline double bands(const test::ServedProgram& program) {
    const auto state = program.state();
    return state ? test::stateNumber(*state, "bands") : -1;
}

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

// The band period of the display at a delay and smoothing, draw size 2 on
// the VGA: the wait of (delay + 1) x 25 lines, the 38400-byte block copy at
// 4 MB/s read and written, and a line's smoothing wait shared by its 21 bands.
inline double modelBandMs(int delay, int smoothing) {
    const double line = 1000.0 / 31469.0;
    const double wait = delay > 0 ? 25.0 * (delay + 1) * line : 0.0;
    const double copy = 38400.0 * 2.0 / 4e6 * 1000.0;
    const double smooth = smoothing > 0 ? 25.0 * (smoothing + 1) * line / 21.0 : 0.0;
    return wait + copy + smooth;
}

}  // namespace remote_bench
