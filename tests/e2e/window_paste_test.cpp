// Pastes and drops in the real window on a virtual X display: Ctrl+V and
// Shift+Insert paste the clipboard, the middle button the primary
// selection (xclip owns them), and a file dragged from an XDND source of
// the test's own opens; each time the window shows what the headless host
// shows for the same paste or drop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/document_builder.h"
#include "support/headless_screen.h"
#include "support/run_command.h"
#include "support/tape_run.h"
#include "support/tmux_session.h"
#include "support/visible_program.h"
#include "support/x_drop.h"
#include "support/xvfb_session.h"

namespace {

class WindowPaste : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xdotool", "xclip"}) {
            if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        xvfb_ = std::make_unique<test::XvfbSession>();
        if (!xvfb_->ok()) GTEST_SKIP() << "no virtual display: " << xvfb_->why();
        window_ = std::make_unique<test::VisibleProgram>(test::VisibleHost::Window, SCRIPTROLLER_BINARY, dir_.path(),
                                                         std::vector<std::string>{}, xvfb_->display());
        ASSERT_TRUE(window_->ok()) << window_->why();
    }

    bool x(const std::string& command) const { return test::runWithDisplay(xvfb_->display(), command).has_value(); }
    std::string file(const char* name) const { return (dir_.path() / name).string(); }
    // The file's text into the selection. xclip stays behind to serve it:
    // its output must not hold the pipe.
    bool clip(const char* selection, const char* name) const {
        return x(std::string("xclip -selection ") + selection + " -i " + test::shellQuoted(file(name)) +
                 " >/dev/null 2>&1");
    }
    void expectShows(const std::string& tape, const std::string& what) const {
        const auto expected = test::headlessScreen(tape);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(test::eventually([&] { return window_->shows(*expected); }, 20.0))
            << what << "; the window should show:\n"
            << expected->text;
    }

    test::TempDir dir_;
    std::unique_ptr<test::XvfbSession> xvfb_;
    std::unique_ptr<test::VisibleProgram> window_;
};

TEST_F(WindowPaste, ClipboardSelectionAndDrop) {
    dir_.write("one.txt", "Good evening,\neveryone.\n");
    dir_.write("two.txt",
               "\xE2\x80\x9C"
               "First\xE2\x80\x9D line\n");
    dir_.write("three.txt", "From the selection\n");
    dir_.write("next.docx", test::docxBytes("<w:p><w:r><w:t>A dropped document</w:t></w:r></w:p>"));
    const auto found = test::runWithDisplay(xvfb_->display(), "xdotool search --onlyvisible --name '^scriptroller$'");
    ASSERT_TRUE(found && !found->empty());
    const std::string id = found->substr(0, found->find('\n'));

    // What the headless host shows after the same steps, step by step.
    std::string steps;
    const auto expectShown = [&](const std::string& step, const char* what) {
        steps += step;
        expectShows(steps + "wait 3000\n", what);
    };

    ASSERT_TRUE(clip("clipboard", "one.txt"));
    ASSERT_TRUE(x("xdotool key ctrl+v"));
    expectShown("paste " + file("one.txt") + "\n", "Ctrl+V pasted the clipboard");

    // One at a time: a cursor key empties the type-ahead buffer.
    for (int up = 0; up < 2; ++up) {
        ASSERT_TRUE(window_->keys({"Up"}));
        expectShown("key Up\n", "the cursor went up");
    }
    ASSERT_TRUE(clip("clipboard", "two.txt"));
    ASSERT_TRUE(x("xdotool key shift+Insert"));
    expectShown("paste " + file("two.txt") + "\n", "Shift+Insert pasted the clipboard");

    ASSERT_TRUE(clip("primary", "three.txt"));
    ASSERT_TRUE(x("xdotool mousemove --window " + id + " 200 200 click 2"));
    expectShown("paste " + file("three.txt") + "\n", "the middle button pasted the primary selection");

    std::string why;
    ASSERT_TRUE(test::dropFileOnWindow(xvfb_->display(), id, file("next.docx"), why)) << why;
    expectShown("drop " + file("next.docx") + "\n", "the dropped document was imported");
}

// Typed faster than the buffer takes them, the keys before a Ctrl+V (an
// Enter the last of them) all go in before the paste, and those after it
// after it.
TEST_F(WindowPaste, APasteLandsBetweenTheKeysTypedBeforeAndAfterIt) {
    dir_.write("pasted.txt", "Pasted line\n");
    ASSERT_TRUE(clip("clipboard", "pasted.txt"));
    const std::string before = "abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(x("sh -c 'xdotool type --delay 0 " + before +
                  " && xdotool key --delay 0 Return ctrl+v && xdotool type --delay 0 xyz'"));
    expectShows("text " + before + "\nkey Enter\npaste " + file("pasted.txt") + "\ntext xyz\n",
                "the paste came between the keys");
}

}  // namespace
