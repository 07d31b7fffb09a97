/*
 * Makes saving the settings fail by putting a directory where SETUP.DAT belongs, then checks what
 * the user sees and what survives. The first test goes through a whole tape run and opens the
 * dialog again to read the kept values. The second calls the dialog directly on a machine whose
 * frontend copies the screen at the first pause, since the error box is gone by the time the call
 * returns.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "program/program.h"
#include "machine/code_page_437.h"
#include "machine/machine.h"
#include "machine/screen_view.h"
#include "settings/config_dialog.h"
#include "support/expected_screen.h"
#include "support/tape_run.h"
#include "support/virtual_frontend.h"

namespace {

// SETUP.DAT cannot be written where a directory of that name stands.
TEST(SettingsSaveFailure, KeepsTheProgramAndTheValues) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "SETUP.DAT");
    // From the defaults, 3 and + give draw size 3 and smoothing 11. The second Alt+C shows whether
    // those values outlived the failed save.
    const auto result = test::runTape(dir,
                                      "screen e.txt\nattrs ea.txt\nkey Alt+C\nkey 3 +\nkey S\n"
                                      "screen after.txt\nattrs aftera.txt\nkey Alt+C\nscreen d.txt\n");
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_TRUE(dir.read("after.txt") == dir.read("e.txt"))
        << test::firstDifference(dir.read("e.txt"), dir.read("after.txt"));
    EXPECT_TRUE(dir.read("aftera.txt") == dir.read("ea.txt"));
    const std::string dialog = dir.read("d.txt");
    EXPECT_NE(dialog.find("Smoothing Factor = 011"), std::string::npos) << dialog;
    EXPECT_NE(dialog.find("Draw Size = 3"), std::string::npos) << dialog;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "SETUP.DAT"));
}

// Sees the screen while the program pauses, as a person would.
class PauseWatcher : public test::VirtualFrontend {
public:
    void sleepUntil(machine::Machine& machine, std::int64_t deadlineNs) override {
        // The wait is measured before the base class takes over, because now may have reached the
        // deadline afterwards.
        pausedNs += deadlineNs - now;
        VirtualFrontend::sleepUntil(machine, deadlineNs);
        // Only the first pause is copied; later ones add to pausedNs but leave the picture alone.
        if (rows.empty()) {
            for (int row = 0; row < 25; ++row) {
                std::string characters;
                std::string attributes;
                for (int column = 0; column < 80; ++column) {
                    const machine::TextCell cell = machine::visibleCell(machine, row, column);
                    characters.push_back(static_cast<char>(cell.character));
                    attributes.push_back(static_cast<char>(cell.attribute));
                }
                rows.push_back(characters);
                attributeRows.push_back(attributes);
            }
        }
    }
    std::vector<std::string> rows;
    std::vector<std::string> attributeRows;
    // Sum of the waits in nanoseconds. The test expects 3000 * 25 / 31469 = about 2.383 seconds,
    // within 10 ms.
    std::int64_t pausedNs = 0;
};

TEST(SettingsSaveFailure, ShowsTheDiskErrorBoxOverTheDialog) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "SETUP.DAT");
    machine::MachineConfig config;
    config.drives = {{'C', dir.path()}};
    config.workingDirectory = dir.path();
    PauseWatcher watcher;
    machine::Machine pc(config, watcher);
    program::Program program(pc);
    // Keys are queued beforehand because the dialog runs to its end inside one call. The high byte
    // is the scan code and the low byte the character: 0x0D and 0x2B for "+".
    pc.pushKey(0x0D2B);  // "+"
    pc.pushKey(0x1F53);  // "S"
    EXPECT_EQ(settings::runConfigDialog(program), program::Screen::RedrawEditor);
    EXPECT_EQ(program.settings.smoothingFactor, 11);
    // The failed save must not leave a file handle behind in the slot.
    EXPECT_FALSE(program.fileSlot.handle.has_value());

    struct Row {
        int row;
        const char* text;
        std::string attributes;
    };
    const std::string frame(61, '\x0c');
    // The border stays 0x0c in each row; only the advice row has a different attribute inside it,
    // 0x0f.
    const std::string message = "\x0c" + std::string(59, '\x0c') + "\x0c";
    const std::string advice = "\x0c" + std::string(59, '\x0f') + "\x0c";
    const Row box[] = {
        {11, "╔═══════════════════════════════════════════════════════════╗", frame},
        {12, "║               There has been a disk error.                ║", message},
        {13, "║                                                           ║", frame},
        {14, "║  Make Sure The Drive Is Ready And The File Name Is Valid. ║", advice},
        {15, "╚═══════════════════════════════════════════════════════════╝", frame},
    };
    // Stops here if the program never paused, since the loop below indexes the captured rows.
    ASSERT_EQ(watcher.rows.size(), 25u);
    for (const Row& r : box) {
        // Box rows count from 1 and the captured ones from 0. The box is 59 cells plus two
        // borders, starting at index 9; converting to code page 437 makes each border character
        // one byte, so 61 bytes match 61 cells.
        EXPECT_EQ(watcher.rows[r.row - 1].substr(9, 61), machine::cp437FromUtf8(r.text)) << "row " << r.row;
        EXPECT_EQ(watcher.attributeRows[r.row - 1].substr(9, 61), r.attributes) << "row " << r.row;
    }
    // The dialog still shows around the box.
    EXPECT_EQ(watcher.rows[3].substr(25, 19), "Smoothing Factor = ");
    // 3000 delay units of 25 lines at the VGA text rate of 31469 lines a second.
    EXPECT_NEAR(static_cast<double>(watcher.pausedNs), 3000 * 25 / 31469.0 * 1e9, 1e7);
}

}  // namespace
