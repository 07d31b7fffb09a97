// What real pixels would cost a terminal while the display rolls: the real
// program rolls a script headless (VGA, draw size 2, delay 50, the shipped
// font), every picture between two scroll steps is taken as the terminal
// host would see it, scaled to a terminal's pixels and encoded as sixel and
// as kitty strips. Prints bytes per picture, bytes per second at the band
// rate, and the encoding time per picture (as a share of one core at that
// rate). Each band changes the screen twice (drawn, then moved), so the
// figures count both.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/screen_capture.h"
#include "host/common/run_program.h"
#include "host/headless/headless_frontend.h"
#include "host/terminal/kitty_picture.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/sixel_encoder.h"
#include "host/terminal/sixel_picture.h"
#include "machine/machine.h"
#include "machine/screen_view.h"

namespace {

using host::Bitmap;

// Keeps every changed picture of the graphics mode after the screen has filled.
class PictureCollector : public host::headless::HeadlessFrontend {
public:
    using HeadlessFrontend::HeadlessFrontend;
    // The picture is taken before the base class handles the wait, so it carries the clock as it
    // stood when the program asked to sleep.
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override {
        take(machine);
        HeadlessFrontend::sleepUntil(machine, deadlineNs);
    }
    // A second place to look, for screen changes made between two sleeps. A picture already seen
    // in sleepUntil is not stored twice, because take compares the video generation.
    void keyPoll(machine::Machine& machine, bool idle) override {
        take(machine);
        HeadlessFrontend::keyPoll(machine, idle);
    }
    std::vector<Bitmap> pictures;
    // Machine time of the first and the last kept picture, in nanoseconds. Both stay 0 while no
    // picture has been kept.
    std::int64_t firstNs = 0;
    std::int64_t lastNs = 0;

private:
    // Both hooks pass through here. The generation is recorded only once the first two checks
    // pass, so what was on the screen before the display filled leaves no trace.
    void take(const machine::Machine& machine) {
        if (machine::currentScreen(machine).kind != machine::ScreenKind::Graphics) return;
        // 240 steps of 2 rows cover the 480 rows; waiting for 250 leaves ten to spare.
        if (machine.scrollTimeline().steps < 250) return;  // 480 rows in steps of 2: full
        const std::uint64_t generation = machine.memory().videoGeneration();
        if (generation == generation_) return;
        generation_ = generation;
        // Must come before the push_back, since the list is empty only for the first picture.
        if (pictures.empty()) firstNs = nowNs();
        lastNs = nowNs();
        pictures.push_back(host::framebufferBitmap(machine));
    }
    std::uint64_t generation_ = 0;
};

// Builds the tape that types 40 lines and then starts the display. The word index runs on from
// line to line, so the lines differ, and wraps after the last word.
std::string tape() {
    const char* words[] = {"Four",    "score",   "and",       "seven", "years",  "ago",       "our",
                           "fathers", "brought", "forth",     "on",    "this",   "continent", "a",
                           "new",     "nation",  "conceived", "in",    "liberty"};
    std::ostringstream out;
    std::size_t word = 0;
    for (int line = 0; line < 40; ++line) {
        // Whole words are added until the line has at least 24 characters: the first becomes "Four
        // score and seven years " with 27, and the next starts at "ago".
        std::string text;
        while (text.size() < 24) text += std::string(words[word++ % std::size(words)]) + " ";
        out << "text " << text << "\nkey Enter\n";
    }
    out << "key Ctrl+Home\nkey F2\nwait 30000\nkey Esc\nquit\n";
    return out.str();
}

struct Terminal {
    const char* name;
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
};

}  // namespace

// The script is rolled once and the same pictures are replayed for each terminal size, so the
// sizes are compared on equal input.
int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_terminal_pixels";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the program runs in that directory.
    std::ofstream(dir / "SETUP.DAT") << "2 10 50\r\n";

    auto parsed = host::parseHostOptions({"--headless"});
    // Throws std::bad_variant_access if the parse gave anything other than options.
    host::HostOptions options = std::get<host::HostOptions>(parsed);
    options.machine.workingDirectory = dir;
    std::ostringstream diagnostics;
    const host::RunContext context = host::tapeRun(tape());
    PictureCollector collector(context, dir, diagnostics);
    host::runProgramOn(collector, options, context, diagnostics);
    // The pictures are held in memory, so the directory can go before the encoding starts.
    std::filesystem::remove_all(dir);
    // Also keeps the rate below from being worked out on an empty list or a single picture.
    if (collector.pictures.size() < 10) {
        std::printf("the display did not roll: %s\n", diagnostics.str().c_str());
        return 1;
    }
    const double seconds = (collector.lastNs - collector.firstNs) / 1e9;
    // The pictures bound one interval fewer than their number: 101 pictures over 2 s are 50 a
    // second.
    const double picturesPerSecond = (collector.pictures.size() - 1) / seconds;
    std::printf("rolling at delay 50, draw size 2: %zu pictures in %.1f s of machine time, %.1f a second\n",
                collector.pictures.size(), seconds, picturesPerSecond);

    const Terminal terminals[] = {{"80x24 of 10x20 (xterm's default size)", 80, 24, 10, 20},
                                  {"120x40 of 9x18", 120, 40, 9, 18},
                                  {"192x54 of 10x20 (full HD, full screen)", 192, 54, 10, 20}};
    for (const Terminal& t : terminals) {
        const auto area = host::terminal::pixelArea(t.columns, t.rows, t.cellWidth, t.cellHeight);
        std::size_t sixelBytes = 0;
        std::size_t changedSixelBytes = 0;
        double changedSixelMs = 0;
        // This and the kitty encoder live as long as one terminal's pass: they carry state from
        // picture to picture, but start fresh for the next size.
        host::terminal::SixelPicture sixel;
        std::size_t kittyBytes = 0;
        double scaleMs = 0;
        double sixelMs = 0;
        double kittyMs = 0;
        host::terminal::KittyPicture kitty;
        for (const Bitmap& picture : collector.pictures) {
            // The clock readings split the work into stages. All three encoders get the same
            // scaled bitmap, so scaling is timed once and added to each encoder's share when
            // printed.
            const auto t0 = std::chrono::steady_clock::now();
            const Bitmap scaled = host::terminal::scaledPicture(picture, area.widthPx, area.heightPx, false, false);
            const auto t1 = std::chrono::steady_clock::now();
            sixelBytes += host::terminal::encodeSixel(scaled).size();
            const auto t2 = std::chrono::steady_clock::now();
            kittyBytes += kitty.update(scaled, area.leftCell, area.topCell, t.cellHeight).size();
            const auto t3 = std::chrono::steady_clock::now();
            changedSixelBytes += sixel.update(scaled, area.leftCell, area.topCell, t.cellHeight).size();
            changedSixelMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t3).count();
            scaleMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
            sixelMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
            kittyMs += std::chrono::duration<double, std::milli>(t3 - t2).count();
        }
        const double n = static_cast<double>(collector.pictures.size());
        std::printf("\n%s: picture %d x %d pixels\n", t.name, area.widthPx, area.heightPx);
        std::printf("  scaling: %.2f ms a picture\n", scaleMs / n);
        // Milliseconds a picture times pictures a second is milliseconds of work in each second,
        // and 1000 of those are a full core, so dividing by 10 gives percent: 2 ms at 50 a second
        // is 100 ms, or 10 %. The share includes scaling, while the milliseconds printed before it
        // are encoding alone.
        std::printf(
            "  sixel of the whole picture: %.1f KB a picture, %.0f KB/s; %.2f ms to encode, %.1f %% of a core\n",
            sixelBytes / n / 1000, sixelBytes / n * picturesPerSecond / 1000, sixelMs / n,
            (scaleMs + sixelMs) / n * picturesPerSecond / 10);
        std::printf("  sixel of the changed rows only: %.1f KB a picture, %.0f KB/s; %.2f ms, %.1f %% of a core\n",
                    changedSixelBytes / n / 1000, changedSixelBytes / n * picturesPerSecond / 1000, changedSixelMs / n,
                    (scaleMs + changedSixelMs) / n * picturesPerSecond / 10);
        std::printf("  kitty PNG strips: %.1f KB a picture, %.0f KB/s; %.2f ms to encode, %.1f %% of a core\n",
                    kittyBytes / n / 1000, kittyBytes / n * picturesPerSecond / 1000, kittyMs / n,
                    (scaleMs + kittyMs) / n * picturesPerSecond / 10);
    }
    return 0;
}
