#include <gtest/gtest.h>

#include "support/tape_run.h"

namespace {

struct TailCase {
    const char* name;
    std::vector<std::string> options;
    const char* mode;    // the text mode the editor comes up in
    const char* cursor;  // the editor's block cursor shows the kind chosen
};

// The kind the program settles on shows in the editor's text mode and
// block cursor: Vga 0-16, Ega 1-8, Cga 0-7, Hercules 0-12 in mode 07.
class CommandTail : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, SettlesTheAdapterKind) {
    const TailCase& c = GetParam();
    test::TempDir dir;
    const auto result = test::runTape(dir, "mode m.txt\ncursor c.txt\n", c.options);
    EXPECT_EQ(result.status, 0) << result.messages();
    EXPECT_EQ(dir.read("m.txt"), std::string(c.mode) + "\n");
    EXPECT_EQ(dir.read("c.txt"), std::string("13 24 visible ") + c.cursor + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tails, CommandTail,
    testing::Values(
        TailCase{"vga_detected", {}, "03", "0 16"}, TailCase{"ega_detected", {"--adapter", "ega"}, "03", "1 8"},
        TailCase{"cga_detected", {"--adapter", "cga"}, "03", "0 7"},
        TailCase{"hercules_detected", {"--adapter", "hercules"}, "07", "0 12"},
        TailCase{"mda_falls_to_hercules", {"--adapter", "mda"}, "07", "0 12"},
        TailCase{"letters_one_by_one", {"--", "HERCULES"}, "03", "1 8"},
        TailCase{"cga_forced_on_vga", {"--", "cga"}, "03", "0 7"},
        TailCase{"vga_refused_falls_to_ega", {"--refuse-mode", "12", "--", "v"}, "03", "1 8"},
        TailCase{"vga_and_ega_refused", {"--refuse-mode", "12", "--refuse-mode", "10", "--", "v"}, "03", "0 7"},
        TailCase{"all_refused_reaches_hercules",
                 {"--refuse-mode", "12", "--refuse-mode", "10", "--refuse-mode", "06", "--", "v"},
                 "07",
                 "0 12"},
        TailCase{"vga_forced_on_ega_falls_back", {"--adapter", "ega", "--", "/v"}, "03", "1 8"},
        TailCase{"ega_forced_on_cga_falls_back", {"--adapter", "cga", "--", "e"}, "03", "0 7"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
