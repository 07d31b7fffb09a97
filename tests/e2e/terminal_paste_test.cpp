// Pastes in the terminal host under tmux: a bracketed paste goes in before
// the current line as whole lines, as the window's Ctrl+V does; text that
// comes unbracketed is typed.
#include <gtest/gtest.h>

#include "support/headless_screen.h"
#include "support/tape_run.h"
#include "support/tmux_session.h"

namespace {

using test::eventually;
using test::shellQuoted;

// Two lines typed, the cursor back on the first: the tape of it.
const std::string typedLines = "text One\nkey Enter\ntext Two\nkey Up\n";

class PasteInTmux : public testing::Test {
protected:
    void SetUp() override {
        if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
        tmux_ = std::make_unique<test::TmuxSession>(dir_.path(), 80, 25,
                                                    shellQuoted(SCRIPTROLLER_BINARY) + " --terminal");
        ASSERT_TRUE(eventually([&] { return tmux_->capture().find("Editor Screen") != std::string::npos; }));
        tmux_->keys("-l One");
        tmux_->keys("Enter");
        tmux_->keys("-l Two");
        tmux_->keys("Up");
        expectShows("");
    }

    // tmux brackets the paste when asked (-p) and the program has asked it to.
    void paste(const std::string& text, bool bracketed) {
        dir_.write("paste.txt", text);
        tmux_->tmux("load-buffer " + shellQuoted((dir_.path() / "paste.txt").string()));
        tmux_->tmux(std::string("paste-buffer ") + (bracketed ? "-p " : "") + "-t 0");
    }

    void expectShows(const std::string& tape) {
        const auto expected = test::headlessScreen(typedLines + tape);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(eventually([&] { return tmux_->capture() == expected->text; }, 20.0))
            << tape << "\n" << tmux_->capture();
    }

    test::TempDir dir_;
    std::unique_ptr<test::TmuxSession> tmux_;
};

TEST_F(PasteInTmux, ABracketedPasteInsertsLines) {
    const std::string text = "Good evening, everyone. Thank you all for coming to this talk.\nWelcome.\n";
    paste(text, true);
    dir_.write("same.txt", text);
    expectShows("paste " + (dir_.path() / "same.txt").string() + "\n");
}

TEST_F(PasteInTmux, AnUnbracketedPasteIsTyped) {
    paste("Hi there\n", false);
    expectShows("text Hi there\nkey Enter\n");
}

}  // namespace
