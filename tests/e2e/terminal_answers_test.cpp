// The terminal host on a pseudo-terminal whose other end the test plays as
// a terminal would: it reads what the program asks about the terminal at
// start and answers as a sixel terminal, a kitty terminal, tmux or a
// terminal that answers nothing, its answers cut in pieces among the
// person's keys. The keys reach the program and nothing else does, and the
// display comes as the answers say: sixel or kitty images, or braille.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/tape_run.h"

namespace {

using namespace std::chrono_literals;

const std::string esc = "\x1b";

// The real binary on a pseudo-terminal, of 80 x 25 cells of 10 x 20 pixels
// unless told otherwise.
class ProgramOnPty {
public:
    ProgramOnPty(const test::TempDir& dir, const std::vector<std::string>& options, winsize size = {25, 80, 800, 500}) {
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (chdir(dir.path().c_str()) != 0) _exit(127);
            setenv("SCRIPTROLLER_KEYLOG", "keys.log", 1);
            std::vector<std::string> arguments{SCRIPTROLLER_BINARY, "--terminal"};
            arguments.insert(arguments.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~ProgramOnPty() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    ProgramOnPty(const ProgramOnPty&) = delete;
    ProgramOnPty& operator=(const ProgramOnPty&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads what the program writes until the condition holds on all of it
    // so far, for at most the time given.
    bool readUntil(const std::function<bool(const std::string&)>& condition, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition(output_)) {
            if (std::chrono::steady_clock::now() >= end) return false;
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 50) <= 0) continue;
            char buffer[65536];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return condition(output_);
            output_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Reads until the program has written nothing for a while.
    bool readUntilQuietFor(double quietSeconds, double seconds = 30) {
        std::size_t size = output_.size();
        auto quietSince = std::chrono::steady_clock::now();
        return readUntil(
            [&](const std::string& out) {
                const auto now = std::chrono::steady_clock::now();
                if (out.size() != size) {
                    size = out.size();
                    quietSince = now;
                }
                return now - quietSince >= std::chrono::duration<double>(quietSeconds);
            },
            seconds);
    }
    bool readUntilContains(const std::string& text, double seconds = 30) {
        return readUntil([&](const std::string& out) { return out.find(text, mark_) != std::string::npos; }, seconds);
    }
    // From here on, what readUntilContains looks for must come after this.
    void markOutput() { mark_ = output_.size(); }
    std::string outputSinceMark() const { return output_.substr(mark_); }
    const std::string& output() const { return output_; }

    void type(const std::string& bytes) const {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    std::optional<int> waitForExit(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            readUntil([](const std::string&) { return false; }, 0.05);
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return std::nullopt;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string output_;
    std::size_t mark_ = 0;
};

struct Terminal {
    const char* name;
    std::vector<std::string> options;
    bool asks;  // braille asked for has nothing to learn
    // The answers, each cut into the pieces the program reads one by one.
    std::vector<std::vector<std::string>> answers;
    const char* imageMark;              // what the display's pictures begin with
    winsize size = {25, 80, 800, 500};  // as the pseudo-terminal reports it
    const char* notice = nullptr;       // what the program says of the answers once the terminal is back
};

void PrintTo(const Terminal& terminal, std::ostream* out) { *out << terminal.name; }

class TerminalAnswers : public testing::TestWithParam<Terminal> {};

TEST_P(TerminalAnswers, TakesTheAnswersOffTheKeysAndShowsTheDisplayAsTheySay) {
    const Terminal& terminal = GetParam();
    test::TempDir dir;
    // The fastest display, so that it comes to its end at once.
    dir.write("SETUP.DAT", " 3             0             0 \r\n");
    ProgramOnPty program(dir, terminal.options, terminal.size);
    ASSERT_TRUE(program.started());
    const bool asks = terminal.asks;
    if (asks) {
        ASSERT_TRUE(program.readUntilContains(esc + "[c")) << "the program asked nothing";
        EXPECT_NE(program.output().find(esc + "_Gi=31,"), std::string::npos);
        EXPECT_NE(program.output().find(esc + "[16t"), std::string::npos);
    }
    // The editor's status line, then keys before, among and after the answers.
    ASSERT_TRUE(program.readUntilContains("Line")) << program.output();
    EXPECT_EQ(program.output().find(esc + "[c"), asks ? program.output().find(esc + "[c") : std::string::npos)
        << "asked though told not to";
    program.type("H");
    for (const auto& pieces : terminal.answers) {
        for (const std::string& piece : pieces) {
            program.type(piece);
            program.readUntilQuietFor(0.06, 0.06);
        }
    }
    program.type("i");
    const auto logged = [&] { return dir.exists("keys.log") ? dir.read("keys.log") : std::string(); };
    program.readUntil([&](const std::string&) { return logged() == "2348\n1769\n"; }, 10);
    EXPECT_EQ(logged(), "2348\n1769\n") << "only the keys are keys";

    // The display of the typed line, as the answers say it is shown.
    program.markOutput();
    program.type(esc + "OR");  // F3
    EXPECT_TRUE(program.readUntilContains(terminal.imageMark)) << "the display did not come as " << terminal.name;
    // It stands at the end of the text: the pictures stop. A key returns to
    // the editor (which empties the key buffer as it comes back, so the next
    // key waits for it), and the program ends as asked.
    ASSERT_TRUE(program.readUntilQuietFor(0.5)) << "the display did not come to its end";
    program.markOutput();
    program.type(" ");
    ASSERT_TRUE(program.readUntilContains("Line"));
    bool asked = false;
    for (int attempt = 0; attempt < 20 && !asked; ++attempt) {
        program.markOutput();
        program.type(esc);
        asked = program.readUntilContains("Save First?", 1.0);
    }
    ASSERT_TRUE(asked) << "Esc did not reach the editor";
    program.type("n");
    EXPECT_EQ(program.waitForExit(30), std::optional<int>(0));
    if (terminal.notice) {
        EXPECT_NE(program.output().find(terminal.notice), std::string::npos) << "no notice: " << terminal.notice;
        EXPECT_NE(program.output().find("which cannot be so: the graphics screens were shown as braille dots"),
                  std::string::npos);
    } else {
        EXPECT_EQ(program.output().find("cannot be so"), std::string::npos);
    }
}

const char* const braille = "\xe2\xa0";  // U+2800 up to U+283F, as UTF-8
// Parameters of an answer that goes on far beyond any real one.
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}
const std::string endless = repeated("1;", 3000);

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalAnswers,
    testing::Values(Terminal{"sixel", {}, true, {{esc + "[6;2", "0;10t"}, {esc + "[?63;1;2;", "4;6c"}}, "\x1bP"},
                    Terminal{"kitty",
                             {},
                             true,
                             {{esc + "_Gi=31;O", "K" + esc + "\\"}, {esc + "[6;20;10t"}, {esc + "[?62;c"}},
                             "\x1b_Ga=T"},
                    // An answer cut after its first two bytes, which are Alt and _ as well.
                    Terminal{"kitty_cut_after_esc_underscore",
                             {},
                             true,
                             {{esc + "_", "Gi=31;OK" + esc + "\\"}, {esc + "[6;20;10t"}, {esc + "[?62;c"}},
                             "\x1b_Ga=T"},
                    Terminal{"sixel_cut_after_esc_bracket_question_mark",
                             {},
                             true,
                             {{esc + "[6;20;10t"}, {esc + "[?", "63;1;2;4;6c"}},
                             "\x1bP"},
                    // Sizes no terminal has: braille dots, and a notice.
                    Terminal{"sixel_answering_cells_of_100000_pixels",
                             {},
                             true,
                             {{esc + "[6;100000;100000t"}, {esc + "[?63;1;2;4;6c"}},
                             braille,
                             {25, 80, 0, 0},
                             "the terminal answered that its cells are 100000 x 100000 pixels"},
                    Terminal{"sixel_in_a_window_of_65535_pixels_a_side",
                             {},
                             true,
                             {{esc + "[?63;1;2;4;6c"}},
                             braille,
                             {25, 80, 65535, 65535},
                             "the terminal's window says its cells are 819 x 2621 pixels"},
                    Terminal{"attributes_without_end",
                             {},
                             true,
                             {{esc + "[6;20;10t"}, {esc + "[?" + endless, endless + "4c"}},
                             braille,
                             {25, 80, 800, 500},
                             "the terminal sent an answer of more than 4096 bytes"},
                    Terminal{"tmux", {}, true, {{esc + "[?1;2c"}}, braille}, Terminal{"silent", {}, true, {}, braille},
                    Terminal{"braille_asked_for", {"--terminal-graphics", "braille"}, false, {}, braille},
                    Terminal{
                        "sixel_asked_for_of_a_silent_terminal", {"--terminal-graphics", "sixel"}, true, {}, "\x1bP"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
