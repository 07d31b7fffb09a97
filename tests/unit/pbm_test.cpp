// Binary PBM, as the tape's picture event writes it and the tests read it.
#include <gtest/gtest.h>

#include <string>

#include "host/common/pbm.h"

namespace {

TEST(Pbm, WritesTheHeaderAndThePackedRowsAndReadsThemBack) {
    host::Bitmap picture(10, 2);
    picture.set(0, 0);
    picture.set(9, 0);
    picture.set(4, 1);
    const std::string text = host::pbmText(picture);
    EXPECT_EQ(text, std::string("P4\n10 2\n\x80\x40\x08\x00", 12));
    EXPECT_EQ(host::parsePbm(text), picture);
}

TEST(Pbm, ReadsCommentsAndOtherSpacingOfTheFormat) {
    const auto picture = host::parsePbm(std::string("P4 # made by hand\n8\t1\n\xff", 23));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 8);
    EXPECT_TRUE(picture->pixel(7, 0));
}

TEST(Pbm, RefusesWhatIsNotOne) {
    const std::string cases[] = {
        "",                                   // nothing
        std::string("P1\n8 1\n\xff", 8),      // the plain form
        std::string("P4\n8 2\n\xff", 8),      // a row short
        std::string("P4\n8 1\n\xff\x00", 9),  // a byte too many
        "P4\n0 1\n",                          // no width
        "P4\n8\n",                            // no height
    };
    for (const std::string& text : cases) EXPECT_FALSE(host::parsePbm(text)) << text;
}

}  // namespace
