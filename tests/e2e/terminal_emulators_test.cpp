// The terminal host in terminal emulators from Debian, each as it comes, on
// a virtual X display: typed at and clicked with xdotool as a person
// would, photographed and compared with the headless host by colour.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/key_names.h"
#include "support/cell_colours.h"
#include "support/headless_screen.h"
#include "support/key_log.h"
#include "support/tape_run.h"
#include "support/tmux_session.h"
#include "support/x_terminal.h"
#include "support/xvfb_session.h"

namespace {

using test::Emulator;
using test::eventually;

// Larger than the PC's screen, which stands centred in it.
constexpr int columns = 100;
constexpr int rows = 30;
constexpr int screenTop = (rows - 25) / 2;
constexpr int screenLeft = (columns - 80) / 2;

class TerminalEmulator : public testing::TestWithParam<Emulator> {
protected:
    void SetUp() override {
        for (const char* tool : {"xdotool", test::emulatorName(GetParam())}) {
            if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        xvfb_ = std::make_unique<test::XvfbSession>();
        if (!xvfb_->ok()) GTEST_SKIP() << "no virtual display: " << xvfb_->why();
        // After the program the shell reads two bytes raw: what an Alt key
        // sends once the program has given the terminal back.
        const std::string command = "SCRIPTROLLER_KEYLOG=keys.log " + test::shellQuoted(SCRIPTROLLER_BINARY) +
                                    " --terminal; echo $? > ended.txt; stty raw -echo; head -c 2 > after.bin";
        terminal_ =
            std::make_unique<test::XTerminal>(xvfb_->display(), GetParam(), columns, rows, dir_.path(), command);
        ASSERT_TRUE(terminal_->ok()) << terminal_->why();
        ASSERT_TRUE(terminal_->focus()) << "the terminal did not take the focus";
        const auto editor = test::headlessScreen("");
        ASSERT_TRUE(editor);
        expectShows(*editor);
    }

    // Photographs the terminal until it shows the screen, centred, for a while.
    void expectShows(const test::HeadlessScreen& expected) {
        std::string difference = "no photograph";
        const bool shown = eventually(
            [&] {
                const auto image = terminal_->photograph();
                if (!image) return false;
                difference = test::firstColourDifference(*image, test::terminalGrid(*image, columns, rows), screenTop,
                                                         screenLeft, expected);
                return difference.empty();
            },
            30.0, 0.1);
        EXPECT_TRUE(shown) << "the terminal differs from the headless screen at " << difference;
    }

    std::vector<std::string> keyLog() const { return test::loggedWords(dir_.path() / "keys.log"); }

    // One key, and its word in the log before the next.
    void key(const std::string& xdotoolName) {
        const std::size_t before = keyLog().size();
        ASSERT_TRUE(terminal_->keys(xdotoolName));
        ASSERT_TRUE(eventually([&] { return keyLog().size() > before; })) << xdotoolName << " did not arrive";
    }

    test::TempDir dir_;
    std::unique_ptr<test::XvfbSession> xvfb_;
    std::unique_ptr<test::XTerminal> terminal_;
};

std::string word(const std::string& tapeName) { return test::hexWord(*host::keyWordForName(tapeName)); }

TEST_P(TerminalEmulator, KeysArriveAsTheirBiosWordsAltLettersIncluded) {
    struct Key {
        std::string xdotool;
        std::string tape;
    };
    // Keys that keep the program in the editor, then on the help page,
    // which takes every key but Esc without a word.
    std::vector<Key> keys = {
        {"Up", "Up"},
        {"Down", "Down"},
        {"Left", "Left"},
        {"Right", "Right"},
        {"Home", "Home"},
        {"End", "End"},
        {"Prior", "PgUp"},
        {"Next", "PgDn"},
        {"Insert", "Ins"},
        {"Delete", "Del"},
        {"ctrl+Home", "Ctrl+Home"},
        {"ctrl+End", "Ctrl+End"},
        {"BackSpace", "Backspace"},
        {"Tab", "Tab"},
        {"Return", "Enter"},
        {"a", "a"},
        {"shift+a", "A"},
        {"alt+i", "Alt+I"},
        {"alt+d", "Alt+D"},
        {"F1", "F1"},
    };
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        keys.push_back({std::string("alt+") + letter, std::string("Alt+") + static_cast<char>(letter - 32)});
    }
    for (int f = 2; f <= 12; ++f) keys.push_back({"F" + std::to_string(f), "F" + std::to_string(f)});
    keys.push_back({"Escape", "Esc"});
    std::vector<std::string> expected;
    for (const Key& k : keys) {
        expected.push_back(word(k.tape));
        key(k.xdotool);
        ASSERT_EQ(keyLog(), expected) << "after " << k.xdotool;
    }
}

TEST_P(TerminalEmulator, ShowsTheEditorAndTheHelpPageCentredInTheirColours) {
    // The editor was compared as the terminal came up; now some typing and the help page.
    ASSERT_TRUE(terminal_->keys("shift+h e l l o"));
    const auto typed = test::headlessScreen("text Hello");
    ASSERT_TRUE(typed);
    expectShows(*typed);
    key("F1");
    const auto help = test::headlessScreen("text Hello\nkey F1");
    ASSERT_TRUE(help);
    expectShows(*help);
}

// Typing faster than the 15-key buffer takes the keys loses none of them.
TEST_P(TerminalEmulator, TypingAtFullSpeedLosesNoKey) {
    const std::string script = "Four score and seven years ago our fathers brought forth";
    ASSERT_TRUE(terminal_->typeAtFullSpeed(script));
    const auto typed = test::headlessScreen("text " + script);
    ASSERT_TRUE(typed);
    expectShows(*typed);
    EXPECT_EQ(keyLog().size(), script.size()) << "each key once, none lost";
}

TEST_P(TerminalEmulator, AClickStartsTheDisplayAndAKeyEndsIt) {
    ASSERT_TRUE(terminal_->keys("shift+h i"));  // a line the display shows
    const auto typed = test::headlessScreen("text Hi");
    ASSERT_TRUE(typed);
    expectShows(*typed);
    // The editor's title bar is blue; the rolling display, braille dots in white on black, has none.
    const auto before = terminal_->photograph();
    ASSERT_TRUE(before);
    const test::CellGrid grid = test::terminalGrid(*before, columns, rows);
    const unsigned blue = before->colour(static_cast<int>(grid.originX + (screenLeft + 1) * grid.cellWidth),
                                         static_cast<int>(grid.originY + (screenTop + 0.5) * grid.cellHeight));
    const auto showsBlue = [&] {
        const auto image = terminal_->photograph();
        if (!image) return true;
        for (int y = 0; y < image->height; y += 2) {
            for (int x = 0; x < image->width; x += 2) {
                if (image->colour(x, y) == blue) return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(showsBlue());
    // A click in the middle of the text window, where the script is.
    ASSERT_TRUE(terminal_->mouse(screenTop + 14, screenLeft + 40, 1, true));
    ASSERT_TRUE(terminal_->mouse(screenTop + 14, screenLeft + 40, 1, false));
    EXPECT_TRUE(eventually([&] { return !showsBlue(); }, 30.0, 0.1)) << "the display did not start";
    // At the end of the text the display stands until a key (a key sooner would pause it).
    std::optional<test::RgbImage> last;
    ASSERT_TRUE(eventually(
        [&] {
            auto image = terminal_->photograph();
            const bool still = image && last && image->rgb == last->rgb;
            last = std::move(image);
            return still;
        },
        30.0, 0.5))
        << "the display did not come to the end";
    ASSERT_TRUE(terminal_->keys("space"));
    EXPECT_TRUE(eventually(showsBlue, 30.0, 0.1)) << "the editor did not come back";
}

// Once the program has ended with this status, the shell reads raw: the
// terminal's own Meta sets the eighth bit of the letter, UTF-8 encoded, so
// Alt+I is "é" again, not Esc and "i".
void expectAltAsBefore(const test::TempDir& dir, const test::XTerminal& terminal, const std::string& status) {
    ASSERT_TRUE(eventually([&] { return dir.exists("ended.txt"); })) << "the program did not end";
    EXPECT_EQ(dir.read("ended.txt"), status + "\n");
    std::string after;
    const bool read = eventually(
        [&] {
            terminal.keys("alt+i");
            after = dir.exists("after.bin") ? dir.read("after.bin") : std::string();
            return after.size() >= 2;
        },
        20.0, 0.5);
    ASSERT_TRUE(read) << "the shell did not read the key";
    EXPECT_EQ(after.substr(0, 2), "\xc3\xa9") << "Alt still sends Esc first";
}

TEST_P(TerminalEmulator, MetaAndAltAreGivenBackAsTheyWereWhenTheProgramEnds) {
    key("Escape");
    key("n");
    expectAltAsBefore(dir_, *terminal_, "0");
}

TEST_P(TerminalEmulator, MetaAndAltAreGivenBackAsTheyWereWhenASignalEndsTheProgram) {
    const std::string pid = terminal_->programPid();
    ASSERT_FALSE(pid.empty());
    ::kill(std::stoi(pid), SIGTERM);
    expectAltAsBefore(dir_, *terminal_, "143");
}

INSTANTIATE_TEST_SUITE_P(Debian, TerminalEmulator, testing::Values(Emulator::Xterm, Emulator::Mlterm),
                         [](const auto& info) { return std::string(test::emulatorName(info.param)); });

}  // namespace
