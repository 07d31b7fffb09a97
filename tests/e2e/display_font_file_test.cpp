#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "e2e/display_fixture.h"

namespace {

using display_test::Kind;

std::string screenRow(const std::string& screen, int row) {
    std::size_t at = 0;
    for (int r = 1; r < row; ++r) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
}

// Two hex digits of attrs row, column (both from 1).
std::string attrAt(const std::string& attrs, int row, int column) {
    return screenRow(attrs, row).substr(static_cast<std::size_t>(3 * (column - 1)), 2);
}

struct FaultCase {
    const char* name;
    std::string startFile;      // the start directory's 32col.fnt; "" for none, "/dir" a directory, "/empty" empty
    std::string installedFile;  // the data folder's 32col.fnt; "" for none
    const char* fault;          // what the message's first line says
    const char* where;          // what its second line names
};

// Without a usable font the display does not start: a box over the editor
// says so, and a key brings the editor back with the script untouched.
class FontFault : public testing::TestWithParam<FaultCase> {};

TEST_P(FontFault, ShowsTheBoxAndReturnsToTheEditor) {
    const FaultCase& c = GetParam();
    test::TempDir dir;
    test::TempDir data;
    if (c.startFile == "/dir") {
        std::filesystem::create_directory(dir.path() / "32col.fnt");
    } else if (c.startFile == "/empty") {
        dir.write("32col.fnt", "");
    } else if (!c.startFile.empty()) {
        dir.write("32col.fnt", c.startFile);
    }
    if (!c.installedFile.empty()) data.write("32col.fnt", c.installedFile);
    const auto result = display_test::runScript(dir, {{"keep me"}, 11, {}, {data.path()}},
                                                "key F2\nscreen s.txt\nattrs a.txt\nkey x\nscreen t.txt\nmode m.txt\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    const std::string screen = dir.read("s.txt");
    EXPECT_NE(screenRow(screen, 10).find(c.fault), std::string::npos) << screen;
    EXPECT_NE(screenRow(screen, 11).find(c.where), std::string::npos) << screen;
    EXPECT_NE(screenRow(screen, 13).find("Press any key"), std::string::npos) << screen;
    const std::string attrs = dir.read("a.txt");
    EXPECT_EQ(attrAt(attrs, 9, 8), "0c");    // frame corner
    EXPECT_EQ(attrAt(attrs, 12, 8), "0c");   // frame side
    EXPECT_EQ(attrAt(attrs, 10, 10), "0f");  // text
    // After a key: the editor, in text mode, the script as it was.
    const std::string after = dir.read("t.txt");
    EXPECT_EQ(screenRow(after, 10).find(c.fault), std::string::npos);
    EXPECT_NE(screenRow(after, 13).find("keep me"), std::string::npos) << after;
    EXPECT_EQ(dir.read("m.txt"), "03\n");
    EXPECT_EQ(result.bells, 0);
    EXPECT_FALSE(result.fontKept);
}

const std::string goodFont = display_test::fontFileImage(display_test::testFontValues());

INSTANTIATE_TEST_SUITE_P(
    Files, FontFault,
    testing::Values(
        FaultCase{"missing_everywhere", "", "", "is missing", "32col.fnt"},
        FaultCase{"not_marked_fd", display_test::fontFileImage(display_test::testFontValues(), 0xFC), goodFont,
                  "is damaged", "32col.fnt"},
        FaultCase{"shorter_than_its_header", std::string("\xFD\x00\xA0", 3), goodFont, "is damaged", "32col.fnt"},
        FaultCase{"empty_file", "/empty", goodFont, "is damaged", "32col.fnt"},
        FaultCase{"a_directory_of_that_name", "/dir", goodFont, "is damaged", "32col.fnt"},
        FaultCase{"installed_copy_damaged", "", std::string("\x00\x01", 2), "is damaged", "program's data folder"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FoundCase {
    const char* name;
    bool inStartDirectory;
    bool installed;
};

// The start directory's font comes first; the installed copy serves when
// there is none.
class FontFound : public testing::TestWithParam<FoundCase> {};

TEST_P(FontFound, DrawsWithTheFontFound) {
    const FoundCase& c = GetParam();
    test::TempDir dir;
    test::TempDir data;
    const auto font = display_test::testFontValues();
    if (c.inStartDirectory) dir.write("32col.fnt", display_test::fontFileImage(font));
    // An installed font that draws nothing would show if it were taken first.
    if (c.installed) {
        data.write("32col.fnt", c.inStartDirectory ? display_test::fontFileImage(std::vector<std::int16_t>(24510, 0))
                                                   : display_test::fontFileImage(font));
    }
    const std::vector<std::string> script{"Font Test"};
    const auto result =
        display_test::runScript(dir, {script, 11, {}, {data.path()}}, "key F2\nkey Space\npicture p.pbm\nkey Esc\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    EXPECT_EQ(display_test::pictureDifference(display_test::modelPicture(Kind::Vga, 2, font, script, 1, false),
                                              dir.read("p.pbm")),
              "");
}

INSTANTIATE_TEST_SUITE_P(Places, FontFound,
                         testing::Values(FoundCase{"start_directory_before_installed", true, true},
                                         FoundCase{"installed_when_start_directory_has_none", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's own font file, found in the installed data folder, draws
// what its table says.
TEST(ProgramFont, IsFoundAndDrawn) {
    test::TempDir dir;
    const std::filesystem::path data = SCRIPTROLLER_SOURCE_DATA_DIR;
    const std::string image = [&] {
        std::ifstream in(data / "32col.fnt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_GE(image.size(), 7u + 49020u);
    ASSERT_EQ(static_cast<unsigned char>(image[0]), 0xFD);
    std::vector<std::int16_t> font(24510);
    for (std::size_t i = 0; i < font.size(); ++i) {
        font[i] = static_cast<std::int16_t>(static_cast<unsigned char>(image[7 + 2 * i]) |
                                            (static_cast<unsigned char>(image[8 + 2 * i]) << 8));
    }
    const std::vector<std::string> script{"Clear, bold and steady: 0-9 ~!"};
    std::string tape = "key F2\n";
    for (int band = 1; band < 21; ++band) tape += "key Ins\n";
    const auto result =
        display_test::runScript(dir, {script, 11, {}, {data}}, tape + "key Space\npicture p.pbm\nkey Esc\n");
    ASSERT_EQ(result.status, 0) << result.diagnostics;
    const std::string picture = dir.read("p.pbm");
    EXPECT_EQ(display_test::pictureDifference(display_test::modelPicture(Kind::Vga, 2, font, script, 21, false),
                                              picture),
              "");
    EXPECT_NE(picture.find_first_not_of('\0', 15), std::string::npos);  // something is drawn
}

}  // namespace
