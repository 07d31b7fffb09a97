// Pastes in the terminal host under tmux: a bracketed paste goes in before
// the current line as whole lines, as the window's Ctrl+V does; text that
// comes unbracketed is typed.
#include <gtest/gtest.h>

#include <cstdio>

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
        tmux_ =
            std::make_unique<test::TmuxSession>(dir_.path(), 80, 25, shellQuoted(SCRIPTROLLER_BINARY) + " --terminal");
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
        EXPECT_TRUE(eventually([&] { return tmux_->capture() == expected->text; }, 20.0)) << tape << "\n"
                                                                                          << tmux_->capture();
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

// The tape that types a text as a person would, a line at a time.
std::string typingOf(const std::string& text) {
    std::string tape;
    std::size_t from = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; from = end + 1, end = text.find('\n', from)) {
        if (end > from) tape += "text " + text.substr(from, end - from) + "\n";
        tape += "key Enter\n";
    }
    if (from < text.size()) tape += "text " + text.substr(from) + "\n";
    return tape;
}

// F10, the folder's path the name field starts with erased, PASTED.SRL saved.
const int nameErased = 90;
std::string saveAsPasted() {
    std::string tape = "key F10\n";
    for (int k = 0; k < nameErased; k += 15) {
        tape += "key";
        for (int i = 0; i < 15; ++i) tape += " Backspace";
        tape += "\n";
    }
    return tape + "text PASTED\nkey Enter\n";
}

// Unbracketed, a paste comes as keys, in one burst far longer than the
// 15-key buffer; none is lost, also to the flush of an Enter that comes
// among the first fifteen: the script saved is the typed one, byte for byte.
TEST_F(PasteInTmux, AnUnbracketedPasteIsTypedWhole) {
    std::string text = "Hi\nGood evening, everyone.\n";
    for (int i = 1; i <= 12; ++i) {
        text += "Paragraph " + std::to_string(i) + " says what the talk is about, in words that wrap.\n";
    }
    text += "Thank you.";
    ASSERT_GT(text.size(), 700u);
    paste(text, false);
    expectShows(typingOf(text));

    test::TempDir headless;
    ASSERT_EQ(test::runTape(headless, typedLines + typingOf(text) + saveAsPasted()).status, 0);
    ASSERT_TRUE(headless.exists("PASTED.SRL"));
    tmux_->keys("F10");
    std::string erase;
    for (int k = 0; k < nameErased; ++k) erase += " BSpace";
    tmux_->keys(erase);
    tmux_->keys("-l PASTED");
    tmux_->keys("Enter");
    ASSERT_TRUE(eventually([&] {
        return dir_.exists("PASTED.SRL") && dir_.read("PASTED.SRL").size() >= headless.read("PASTED.SRL").size();
    })) << tmux_->capture();
    EXPECT_EQ(dir_.read("PASTED.SRL"), headless.read("PASTED.SRL"));
}

// A bracketed paste that comes in one write with keys typed before and
// after it (more before it than the buffer holds, the last an Enter) lands
// between them: after the Enter, before the line it leads to.
TEST_F(PasteInTmux, ABracketedPasteLandsBetweenTheKeysBeforeAndAfterIt) {
    const std::string before = "abcdefghijklmnopqrst";
    const std::string pasted = "Pasted line\n";
    std::string hex = "-H";
    for (const char c : before + "\r\x1b[200~" + pasted + "\x1b[201~" + "xyz") {
        char byte[4];
        std::snprintf(byte, sizeof byte, " %02x", static_cast<unsigned char>(c));
        hex += byte;
    }
    tmux_->keys(hex);
    dir_.write("same.txt", pasted);
    expectShows("text " + before + "\nkey Enter\npaste " + (dir_.path() / "same.txt").string() + "\ntext xyz\n");
}

}  // namespace
