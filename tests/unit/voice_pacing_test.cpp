#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "display/run_display.h"
#include "host/common/key_names.h"
#include "unit/editor_program.h"
#include "voice/follower.h"

namespace {

// A listener that hears nothing, and notes when it was asked.
class SilentListener : public voice::Listener {
public:
    SilentListener(machine::Machine& machine, std::vector<std::int64_t>& asked) : machine_(machine), asked_(asked) {}
    voice::ScriptFit useScript(std::span<const std::string>) override { return {true, {}, {}}; }
    void restart() override {}
    void settle(std::vector<std::int16_t>) override {}
    void hear(std::vector<std::int16_t>) override {}
    voice::Hearing take() override {
        asked_.push_back(machine_.nowNs());
        return {{voice::Utterance{}}, 0, -1};
    }

private:
    machine::Machine& machine_;
    std::vector<std::int64_t>& asked_;
};

// A speaker who says nothing: the display closes the gap to the line they
// are on ever more slowly, the delay rising to its slowest, and then stands.
// However long a band's delay, the voice is asked at least every 50 ms
// (a band's drawing and scroll besides), so that its change of pace is
// never later than that.
TEST(VoicePacing, AsksTheVoiceAtLeastEvery50msAtAnyDelay) {
    editor_test::EditorProgram run;
    program::Program& program = *run.program;
    std::filesystem::copy_file(SCRIPTROLLER_FONT_FILE, run.dir.path() / "32col.fnt");
    for (int row = 11; row < 40; ++row) program.lines.setRowText(row, "Words that nobody says out loud ");
    std::vector<std::int64_t> asked;
    program.voice.follower = std::make_unique<voice::Follower>(std::make_unique<SilentListener>(*run.machine, asked));
    double slowest = 0;
    run.frontend.onIdle = [&](machine::Machine& machine) {
        slowest = std::max(slowest, program.settings.defaultDelay);
        if (machine.nowNs() > 8'000'000'000) machine.pushKey(*host::keyWordForName("Esc"));
    };
    program.editor.currentRow = 11;
    EXPECT_EQ(display::RunDisplay(program), program::Screen::EnterEditor);
    EXPECT_GE(slowest, 400);
    ASSERT_GT(asked.size(), 100u);
    std::int64_t longest = 0;
    for (std::size_t i = 1; i < asked.size(); ++i) longest = std::max(longest, asked[i] - asked[i - 1]);
    EXPECT_LE(longest, 50'000'000 + 21'000'000);
}

}  // namespace
