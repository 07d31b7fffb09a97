// CPU use of the terminal host while the display rolls (delay 50, draw size
// 2), beside the bands the display moves and the frames the host writes per
// second. The host runs in this process on a pseudo-terminal whose other end
// this benchmark reads, as a terminal emulator would.
#include <cstdio>

#include "terminal_on_pty.h"

int main() {
    const bench::PtyRolling run = bench::rollOnPty(" 2             10            50 \r\n", 30, 10.0);
    if (run.bands == 0) {
        std::printf("terminal rolling CPU: the display did not roll (no bands); not measured\n");
        return 0;
    }
    std::printf("terminal rolling CPU: %.2f %% of one core (goal < 3 %%) over %.1f s, delay 50, draw size 2, 80 x 25\n",
                100.0 * run.cpuSeconds / run.seconds, run.seconds);
    std::printf("  %.1f bands/s, %.1f frames written/s, %.1f KB/s to the terminal\n",
                static_cast<double>(run.bands) / run.seconds, static_cast<double>(run.frames) / run.seconds,
                static_cast<double>(run.bytes) / run.seconds / 1024.0);
    return 0;
}
