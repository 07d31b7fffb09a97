// Pastes and drops in the real window on a virtual X display: Ctrl+V and
// Shift+Insert paste the clipboard, the middle button the primary
// selection (xclip owns them), and a file dragged from an XDND source of
// the test's own opens; each time the window shows what the headless host
// shows for the same paste or drop.
#include <gtest/gtest.h>

#include "support/document_builder.h"
#include "support/headless_screen.h"
#include "support/run_command.h"
#include "support/tape_run.h"
#include "support/tmux_session.h"
#include "support/visible_program.h"
#include "support/x_drop.h"
#include "support/xvfb_session.h"

namespace {

TEST(WindowPaste, ClipboardSelectionAndDrop) {
    for (const char* tool : {"xdotool", "xclip"}) {
        if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const test::XvfbSession xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.why();
    test::TempDir dir;
    dir.write("one.txt", "Good evening,\neveryone.\n");
    dir.write("two.txt", "\xE2\x80\x9C" "First\xE2\x80\x9D line\n");
    dir.write("three.txt", "From the selection\n");
    dir.write("next.docx", test::docxBytes("<w:p><w:r><w:t>A dropped document</w:t></w:r></w:p>"));
    test::VisibleProgram window(test::VisibleHost::Window, SCRIPTROLLER_BINARY, dir.path(), {}, xvfb.display());
    ASSERT_TRUE(window.ok()) << window.why();
    const auto found = test::runWithDisplay(xvfb.display(), "xdotool search --onlyvisible --name '^scriptroller$'");
    ASSERT_TRUE(found && !found->empty());
    const std::string id = found->substr(0, found->find('\n'));
    const auto x = [&](const std::string& command) { return test::runWithDisplay(xvfb.display(), command).has_value(); };
    const auto file = [&](const char* name) { return (dir.path() / name).string(); };
    // xclip stays behind to serve the selection: its output must not hold the pipe.
    const auto clip = [&](const char* selection, const char* name) {
        return std::string("xclip -selection ") + selection + " -i " + test::shellQuoted(file(name)) + " >/dev/null 2>&1";
    };

    // What the headless host shows after the same steps, step by step.
    std::string steps;
    const auto expectShown = [&](const std::string& step, const char* what) {
        steps += step;
        const auto expected = test::headlessScreen(steps + "wait 3000\n");
        ASSERT_TRUE(expected);
        EXPECT_TRUE(test::eventually([&] { return window.shows(*expected); }, 20.0))
            << what << "; the window should show:\n" << expected->text;
    };

    ASSERT_TRUE(x(clip("clipboard", "one.txt")));
    ASSERT_TRUE(x("xdotool key ctrl+v"));
    expectShown("paste " + file("one.txt") + "\n", "Ctrl+V pasted the clipboard");

    // One at a time: a cursor key empties the type-ahead buffer.
    for (int up = 0; up < 2; ++up) {
        ASSERT_TRUE(window.keys({"Up"}));
        expectShown("key Up\n", "the cursor went up");
    }
    ASSERT_TRUE(x(clip("clipboard", "two.txt")));
    ASSERT_TRUE(x("xdotool key shift+Insert"));
    expectShown("paste " + file("two.txt") + "\n", "Shift+Insert pasted the clipboard");

    ASSERT_TRUE(x(clip("primary", "three.txt")));
    ASSERT_TRUE(x("xdotool mousemove --window " + id + " 200 200 click 2"));
    expectShown("paste " + file("three.txt") + "\n", "the middle button pasted the primary selection");

    std::string why;
    ASSERT_TRUE(test::dropFileOnWindow(xvfb.display(), id, file("next.docx"), why)) << why;
    expectShown("drop " + file("next.docx") + "\n", "the dropped document was imported");
}

// Typed faster than the buffer takes them, the keys before a Ctrl+V (an
// Enter the last of them) all go in before the paste, and those after it
// after it.
TEST(WindowPaste, APasteLandsBetweenTheKeysTypedBeforeAndAfterIt) {
    for (const char* tool : {"xdotool", "xclip"}) {
        if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const test::XvfbSession xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.why();
    test::TempDir dir;
    dir.write("pasted.txt", "Pasted line\n");
    test::VisibleProgram window(test::VisibleHost::Window, SCRIPTROLLER_BINARY, dir.path(), {}, xvfb.display());
    ASSERT_TRUE(window.ok()) << window.why();
    const auto x = [&](const std::string& command) { return test::runWithDisplay(xvfb.display(), command).has_value(); };
    const std::string pasted = (dir.path() / "pasted.txt").string();
    ASSERT_TRUE(x("xclip -selection clipboard -i " + test::shellQuoted(pasted) + " >/dev/null 2>&1"));
    const std::string before = "abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(x("sh -c 'xdotool type --delay 0 " + before +
                  " && xdotool key --delay 0 Return ctrl+v && xdotool type --delay 0 xyz'"));
    const auto expected = test::headlessScreen("text " + before + "\nkey Enter\npaste " + pasted + "\ntext xyz\n");
    ASSERT_TRUE(expected);
    EXPECT_TRUE(test::eventually([&] { return window.shows(*expected); }, 20.0))
        << "the window should show:\n" << expected->text;
}

}  // namespace
