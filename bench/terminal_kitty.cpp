// Real pixels in kitty: the program's terminal host in kitty (the kitty
// graphics protocol) on a virtual X display, the display rolling a script
// at delay 0 (its fastest) and 50, draw size 2. Prints the bytes per second
// the program writes to the terminal while it rolls, the images a second,
// and the processor time of the program and of kitty (which decodes the
// images and draws with OpenGL, here Mesa's software renderer). Arguments:
// the binary (default build/scriptroller) and, to print beside each figure,
// an older binary to measure the same way. Needs Xvfb and kitty; says so
// when either is missing.
#include "terminal_picture_run.h"

namespace {

std::vector<std::string> kittyLine(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"kitty", "-o", "window_padding_width=0", "-o", "remember_window_size=no"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"sh", "-c"});
    return arguments;
}

std::vector<std::string> cells(int columns, int rows, int fontSize) {
    return {"-o", "initial_window_width=" + std::to_string(columns) + "c",
            "-o", "initial_window_height=" + std::to_string(rows) + "c",
            "-o", "font_size=" + std::to_string(fontSize)};
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string binary = fs::absolute(argc > 1 ? argv[1] : "build/scriptroller").string();
    const std::string older = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
    if (!test::haveProgram("Xvfb") || !test::haveProgram("kitty")) {
        std::cout << "terminal_kitty: Xvfb or kitty is missing; nothing measured\n";
        return 0;
    }
    const test::XvfbSession xvfb("1920x1080x24");
    if (!xvfb.ok()) {
        std::cout << "terminal_kitty: " << xvfb.why() << "; nothing measured\n";
        return 0;
    }
    const std::vector<bench::Terminal> terminals{
        {"120 x 40 of its font at 10 points", 0, cells(120, 40, 10)},
        {"120 x 40 of its font at 10 points", 50, cells(120, 40, 10)},
        {"160 x 48 of its font at 12 points", 0, cells(160, 48, 12)},
    };
    bench::measureAll("terminal_kitty", "kitty", xvfb.display(), terminals, kittyLine, binary, older);
    return 0;
}
