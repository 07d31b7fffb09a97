// The window's title says what the voice does, or why there is none: a
// person who started the program from the application menu sees no
// standard error. Found on a virtual X display by the title alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <thread>

#include "support/speech.h"
#include "support/tape_run.h"
#include "support/xvfb_session.h"

namespace {

struct TitleCase {
    const char* name;
    const char* voice;      // --voice's argument
    const char* titles[2];  // the titles the window shows, in turn: in the editor, then rolling (if any)
};

class WindowTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(WindowTitle, SaysWhatTheVoiceDoes) {
    const TitleCase& c = GetParam();
    for (const char* tool : {"xdotool", "import"}) {
        if (!test::haveProgram(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    test::XvfbSession xvfb;
    if (!xvfb.ok()) GTEST_SKIP() << "no virtual display: " << xvfb.why();
    test::TempDir dir;
    test::Recording silence;
    silence.rate = 16000;
    silence.samples.assign(16000 * 30, 0);
    silence.writeWav(dir.path() / "silence.wav");
    test::ChildProcess program({SCRIPTROLLER_BINARY, "--window", "--voice", c.voice}, dir.path(),
                               {{"DISPLAY", xvfb.display()},
                                {"SDL_VIDEODRIVER", "x11"},
                                {"SDL_AUDIODRIVER", "dummy"},
                                {"LSAN_OPTIONS", "suppressions=" SCRIPTROLLER_TEST_DATA
                                                 "/window_lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"}});
    auto window = [&](const std::string& title) {
        return test::runWithDisplay(xvfb.display(),
                                    "timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$'");
    };
    const auto editor = window(c.titles[0]);
    ASSERT_TRUE(editor) << "no window titled " << c.titles[0];
    if (c.titles[1]) {
        const std::string id = editor->substr(0, editor->find('\n'));
        test::runWithDisplay(xvfb.display(), "timeout 10 xdotool windowfocus --sync " + id);
        // The window takes keys once the editor has drawn its first frame.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto ppm =
                test::runWithDisplay(xvfb.display(), "timeout 10 import -window " + id + " -depth 8 ppm:-");
            const auto image = ppm ? test::parsePpm(*ppm) : std::nullopt;
            if (image && std::any_of(image->rgb.begin(), image->rgb.end(), [](unsigned char v) { return v != 0; }))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // Lines enough for the display to reach the first and stand there.
        for (int line = 0; line < 12; ++line) {
            test::runWithDisplay(xvfb.display(), "timeout 10 xdotool type --delay 5 'Good evening'");
            test::runWithDisplay(xvfb.display(), "timeout 10 xdotool key Return");
        }
        test::runWithDisplay(xvfb.display(), "timeout 10 xdotool key F3");
        EXPECT_TRUE(window(c.titles[1])) << "no window titled " << c.titles[1];
    }
    program.signal(SIGTERM);
    program.waitForExit(10);
}

INSTANTIATE_TEST_SUITE_P(
    Voice, WindowTitle,
    testing::Values(
        // Silence: the display rolls to the first line and stands for the voice.
        TitleCase{"listening_then_holding", "silence.wav", {"scriptroller: listening", "scriptroller: holding"}},
        TitleCase{"a_fault",
                  "missing.wav",
                  {"scriptroller: no voice \\(the sound file .missing.wav. cannot be found\\)", nullptr}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
