// A folder of more entries than a count can hold (65535): the picker says
// that its list was cut rather than leaving files out without a word.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/files_tapes.h"
#include "files/picker_list.h"

namespace {

using test::files::driveC;

TEST(PickerList, ACutListEndsItsFilesWithANote) {
    files::Listing listing;
    listing.directories = {"SUB"};
    listing.files = {"B.SRL", "A.SRL"};
    listing.readyDrives = {'C', 'D'};
    listing.cut = true;
    const files::PickerList list = files::makePickerList(listing);
    EXPECT_EQ(list.entries[10], "b.srl       ");
    EXPECT_EQ(list.cutEntry, 11);
    EXPECT_EQ(list.entries[11], "(list cut)  ");
    EXPECT_EQ(list.entries[12], "C:          ");
    EXPECT_EQ(list.entries[13], "D:          ");
    EXPECT_EQ(list.last, 13);
    EXPECT_FALSE(list.isDirectory(11));
    listing.cut = false;
    EXPECT_EQ(files::makePickerList(listing).cutEntry, -1);
    EXPECT_EQ(files::makePickerList(listing).entries[11], "C:          ");
}

TEST(PickerList, AFolderOfMoreThan65535FilesShowsTheListWasCut) {
    test::TempDir dir;
    const auto options = driveC(dir);
    for (int k = 0; k < 65540; ++k) std::ofstream(dir.path() / "disk" / ("F" + std::to_string(k) + ".TXT"));
    const auto result = test::runTape(dir,
                                      "key F5\nkey End\nkey Up\nscreen cut.txt\nkey Enter\nscreen still.txt\n"
                                      "key Down\nscreen drive.txt\n",
                                      options);
    ASSERT_EQ(result.status, 0) << result.messages();
    const std::string cut = dir.read("cut.txt");
    // The note selected on row 17, the files before it, the drive after it;
    // the name field holds the directory alone.
    EXPECT_NE(cut.find("║  (list cut)    ║"), std::string::npos) << cut;
    EXPECT_NE(cut.find("║  C:            ║"), std::string::npos) << cut;
    EXPECT_NE(cut.find("C:\\_"), std::string::npos) << cut;
    // Enter on the note does nothing: the dialog stays as it was.
    EXPECT_EQ(dir.read("still.txt"), cut);
    EXPECT_NE(dir.read("drive.txt").find("C:\\_"), std::string::npos);
}

}  // namespace
