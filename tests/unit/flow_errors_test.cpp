// An error that no failure handler covers, thrown from inside a screen,
// ends the program the one way: the script is saved to a recovery file and
// the report says so. A DOS error is reported by its number, any other
// exception as an internal error; the host's own end passes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/flow.h"
#include "host/common/key_names.h"
#include "machine/dos_error.h"
#include "machine/power_off.h"
#include "machine/screen_view.h"
#include "unit/editor_program.h"

namespace {

using editor_test::EditorProgram;

// Types "keep" in the editor, then throws from the next idle poll, inside
// the editor's key loop.
void typeThenThrow(EditorProgram& run, std::function<void()> plant) {
    run.frontend.onIdle = [plant, typed = false](machine::Machine& machine) mutable {
        if (!machine.keyboard().empty()) return;
        if (typed) plant();
        for (const char* key : {"k", "e", "e", "p"}) machine.pushKey(*host::keyWordForName(key));
        typed = true;
    };
}

std::string firstRows(const machine::Machine& machine) {
    std::string shown;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 80; ++column) {
            shown.push_back(static_cast<char>(machine::visibleCell(machine, row, column).character));
        }
    }
    return shown;
}

struct ThrowCase {
    const char* name;
    std::function<void()> plant;
    std::string report;  // the words before the recovery save's
};

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

class UncaughtErrors : public testing::TestWithParam<ThrowCase> {};

TEST_P(UncaughtErrors, SaveTheScriptAndReportIt) {
    const ThrowCase& c = GetParam();
    EditorProgram run(1025, 2, false);
    typeThenThrow(run, c.plant);
    EXPECT_EQ(app::runProgram(*run.program), 1);
    EXPECT_EQ(run.dir.read("RECOV001.SRL"), "keep" + std::string(28, ' ') + "\r\n");
    const std::string expected = c.report + " The script was saved as RECOV001.SRL.";
    EXPECT_EQ(firstRows(*run.machine).substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Thrown, UncaughtErrors,
    testing::Values(ThrowCase{"dos_error", [] { throw machine::DosError(21); }, "Error 21: the program has to stop."},
                    ThrowCase{"out_of_range", [] { throw std::out_of_range("planted"); },
                              "Internal error (planted): the program has to stop."},
                    ThrowCase{"length_error", [] { throw std::length_error("SORTST: count outside the array"); },
                              "Internal error (SORTST: count outside the array): the program has to stop."},
                    ThrowCase{"bad_alloc", [] { throw std::bad_alloc(); },
                              "Internal error (std::bad_alloc): the program has to stop."}),
    [](const auto& info) { return std::string(info.param.name); });

// The host switching the machine off is no error of the program's: it
// reaches the host, which saves the script itself when it must.
TEST(UncaughtErrors, TheHostsEndPassesThrough) {
    EditorProgram run(1025, 2, false);
    typeThenThrow(run, [] { throw machine::PowerOff{0, {}}; });
    EXPECT_THROW(app::runProgram(*run.program), machine::PowerOff);
    EXPECT_FALSE(std::filesystem::exists(run.dir.path() / "RECOV001.SRL"));
}

}  // namespace
