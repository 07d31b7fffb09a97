// The remote and the reading screen say what the voice does, or why there
// is none, from the state report: where a person looks, not standard error.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <memory>
#include <vector>

#include "support/chromium.h"
#include "support/served_program.h"
#include "support/speech.h"
#include "support/tape_run.h"

namespace {

// Makes one minute of silence, 16000 samples a second for 60 seconds or 960000 zero samples,
// writes it as a WAV file in a temporary directory and reads the bytes back, because the served
// program is given its files as name and content.
std::string silentWav() {
    const test::TempDir dir;
    test::Recording silence;
    silence.rate = 16000;
    silence.samples.assign(16000 * 60, 0);
    silence.writeWav(dir.path() / "silence.wav");
    return dir.read("silence.wav");
}

// Builds a JavaScript condition for waitFor. The null check comes first, so a page that has no
// such element yet gives a false value and not an exception. The text goes through the JSON
// serializer, which quotes and escapes it, so a message with apostrophes such as 'missing.wav'
// stays one valid string literal.
std::string voiceLineIs(const std::string& text) {
    return "document.getElementById('voice-state') && !document.getElementById('voice-state').hidden && "
           "document.getElementById('voice-state').textContent === " +
           boost::json::serialize(boost::json::value(text));
}

TEST(RemoteVoiceState, ThePagesSayWhatTheVoiceDoes) {
    test::Chromium browser;
    if (!browser.ok()) GTEST_SKIP() << browser.why();
    // The name after --voice must match the key in the file map, which puts the recording where
    // the program looks for it.
    const test::ServedProgram program({"--voice", "silence.wav"}, {{"silence.wav", silentWav()}});
    ASSERT_TRUE(program.ok()) << program.why();
    test::BrowserPage remote(browser, program.url("/remote"), 360, 740);
    test::BrowserPage view(browser, program.url("/view"), 640, 480);
    ASSERT_TRUE(remote.ok() && view.ok());
    EXPECT_TRUE(remote.waitFor(voiceLineIs("Voice: listening")));
    EXPECT_TRUE(view.waitFor(voiceLineIs("Voice: listening")));
    // Silence: the display rolls to the first line and stands for the voice.
    std::string lines;
    for (int i = 1; i <= 12; ++i) lines += "Good evening\n";
    ASSERT_TRUE(program.postKeys(boost::json::serialize(boost::json::object{{"text", lines}})));
    ASSERT_TRUE(program.postKeys(R"({"keys":["F3"]})"));
    // This wait comes after F3: the same line must change from listening to holding on a page that
    // stays open, without a reload.
    EXPECT_TRUE(remote.waitFor(voiceLineIs("Voice: holding")));
    EXPECT_TRUE(view.waitFor(voiceLineIs("Voice: holding")));
}

// On a phone, upright or turned, the voice's line covers none of the
// remote's buttons, in the editor and while the display rolls.
TEST(RemoteVoiceState, TheLineCoversNoButton) {
    test::Chromium browser;
    if (!browser.ok()) GTEST_SKIP() << browser.why();
    const test::ServedProgram program({"--voice", "silence.wav"}, {{"silence.wav", silentWav()}});
    ASSERT_TRUE(program.ok()) << program.why();
    // The line's box against every button shown; the first it overlaps, or "".
    const std::string overlap =
        "(() => { const line = document.getElementById('voice-state').getBoundingClientRect();"
        " for (const b of document.querySelectorAll('button')) {"
        "   const r = b.getBoundingClientRect(); if (!r.width || !r.height) continue;"
        "   if (r.left < line.right && line.left < r.right && r.top < line.bottom && line.top < r.bottom) return b.id; "
        "}"
        " return ''; })()";
    const struct {
        int width;
        int height;
    } phones[] = {{320, 568}, {360, 740}, {740, 360}};
    // The pages stay open through both checks, so the second one measures them after a live change
    // of state and not after a fresh load.
    std::vector<std::unique_ptr<test::BrowserPage>> remotes;
    for (const auto& phone : phones) {
        remotes.push_back(
            std::make_unique<test::BrowserPage>(browser, program.url("/remote"), phone.width, phone.height));
        ASSERT_TRUE(remotes.back()->ok());
        ASSERT_TRUE(remotes.back()->waitFor(voiceLineIs("Voice: listening")));
    }
    // An ASSERT in here leaves only the lambda, not the test, so a failed evaluation ends this
    // round of phones and the test goes on.
    const auto expectNoOverlap = [&](const char* when) {
        for (std::size_t i = 0; i < remotes.size(); ++i) {
            // The script compares strictly, so boxes that only touch do not count: a button whose
            // bottom is 100 is clear of a line whose top is 100. Buttons without width or height
            // are passed over.
            const auto covered = remotes[i]->evaluate(overlap);
            ASSERT_TRUE(covered);
            EXPECT_EQ(std::string(covered->as_string()), "")
                << when << ", " << phones[i].width << "x" << phones[i].height;
        }
    };
    expectNoOverlap("in the editor");
    std::string lines;
    for (int i = 1; i <= 12; ++i) lines += "Good evening\n";
    ASSERT_TRUE(program.postKeys(boost::json::serialize(boost::json::object{{"text", lines}})));
    ASSERT_TRUE(program.postKeys(R"({"keys":["F3"]})"));
    // Every page must show the new text before the boxes are measured, or a slower page would be
    // checked with the old line.
    for (const auto& remote : remotes) ASSERT_TRUE(remote->waitFor(voiceLineIs("Voice: holding")));
    expectNoOverlap("while the display stands for the voice");
}

TEST(RemoteVoiceState, ThePagesSayWhyThereIsNoVoice) {
    test::Chromium browser;
    if (!browser.ok()) GTEST_SKIP() << browser.why();
    // No file map is passed, so the named recording does not exist; the program must still start
    // and serve its pages for the reason to be read there.
    const test::ServedProgram program({"--voice", "missing.wav"});
    ASSERT_TRUE(program.ok()) << program.why();
    test::BrowserPage remote(browser, program.url("/remote"), 360, 740);
    ASSERT_TRUE(remote.ok());
    EXPECT_TRUE(remote.waitFor(voiceLineIs("No voice: the sound file 'missing.wav' cannot be found")));
}

// Without a voice the pages show no voice line at all.
TEST(RemoteVoiceState, WithoutAVoiceThereIsNoLine) {
    test::Chromium browser;
    if (!browser.ok()) GTEST_SKIP() << browser.why();
    const test::ServedProgram program;
    ASSERT_TRUE(program.ok()) << program.why();
    test::BrowserPage remote(browser, program.url("/remote"), 360, 740);
    ASSERT_TRUE(remote.ok());
    // A page without its first state would have no line either, so the absence counts only once a
    // state has arrived.
    ASSERT_TRUE(remote.waitFor("window.scriptrollerRemote.state !== null"));
    // Stricter than hidden: the element must not be in the document at all.
    const auto line = remote.evaluate("document.getElementById('voice-state') === null");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->as_bool());
}

}  // namespace
