#pragma once

#include <string>

namespace host {

// The files a visible host writes for checking it (the tests and the
// benchmarks read them), each named by one environment variable:
//
//   SCRIPTROLLER_KEYLOG=FILE           every BIOS word put into the keyboard buffer (key_log_format.h)
//   SCRIPTROLLER_WINDOW_STATS=FILE     the window's counts of presents and waits, when the run ends
//   SCRIPTROLLER_WINDOW_FRAMES=FILE    every graphics frame the window shows, one line each
//   SCRIPTROLLER_TERMINAL_STATS=FILE   the terminal's counts of frames and bytes, when the run ends
//
// An empty name writes nothing.
struct HostFiles {
    std::string keyLog;
    std::string windowStats;
    std::string windowFrames;
    std::string terminalStats;
};

// The files the environment names; read once, at start.
HostFiles hostFilesFromEnvironment();

}  // namespace host
