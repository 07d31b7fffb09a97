// Real pixels in a real terminal: the program's terminal host in xterm
// started as a VT340 (sixel graphics) on a virtual X display, the display
// rolling a script at delay 0 (its fastest) and 50, draw size 2. Prints the
// bytes per second the program writes to the terminal while it rolls, and
// the processor time of the program and of xterm (which decodes the
// images), for xterm with its own font and for larger ones up to full
// screen. Arguments: the binary (default build/scriptroller) and, to print
// beside each figure, an older binary to measure the same way. Needs Xvfb
// and xterm; says so when either is missing.
#include "terminal_picture_run.h"

namespace {

std::vector<std::string> xtermLine(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"xterm", "-ti", "vt340", "-b", "0", "-bw", "0", "+sb"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"-e", "sh", "-c"});
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const std::string older = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
    if (!test::haveProgram("Xvfb") || !test::haveProgram("xterm")) {
        std::cout << "terminal_sixel_xterm: Xvfb or xterm is missing; nothing measured\n";
        return 0;
    }
    const test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.ok()) {
        std::cout << "terminal_sixel_xterm: " << xvfb.why() << "; nothing measured\n";
        return 0;
    }
    const std::vector<std::string> dejaVu10{"-geometry", "120x40+0+0", "-fa", "DejaVu Sans Mono", "-fs", "10"};
    const std::vector<bench::Terminal> terminals{
        {"120 x 40 of DejaVu Sans Mono 10", 0, dejaVu10},
        {"120 x 40 of DejaVu Sans Mono 10", 50, dejaVu10},
        // The program needs 80 x 25 cells; xterm comes with 80 x 24.
        {"xterm of 80 x 25 of its own 6 x 13 font", 0, {"-geometry", "80x25+0+0"}},
        {"160 x 48 of DejaVu Sans Mono 12", 0, {"-geometry", "160x48+0+0", "-fa", "DejaVu Sans Mono", "-fs", "12"}},
        {"full screen (192 x 54 of DejaVu Sans Mono 12)",
         0,
         {"-geometry", "192x54+0+0", "-fa", "DejaVu Sans Mono", "-fs", "12"}},
    };
    bench::measureAll("terminal_sixel_xterm", "xterm", xvfb.display(), terminals, xtermLine, binary, older);
    return 0;
}
