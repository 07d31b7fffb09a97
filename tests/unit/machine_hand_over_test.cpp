// The host's hand-overs (a paste, a dropped file) as the machine keeps them
// for the program: in order with the keys, one at a time, and never left
// to land long after.
#include <gtest/gtest.h>

#include "support/virtual_frontend.h"

namespace {

machine::HandOver paste(const char* text) { return {machine::HandOver::Kind::Paste, text}; }

TEST(HandOver, ComesAfterTheKeysTypedBeforeIt) {
    test::TestMachine pc;
    machine::Machine& machine = pc.machine;
    machine.pushKey(0x4800);  // Up, Up: typed before the paste
    machine.pushKey(0x4800);
    machine.offerHandOver(paste("text"));
    machine.pushKey(0x011B);  // Esc: after it
    EXPECT_FALSE(machine.handOverWaiting());
    EXPECT_FALSE(machine.takeHandOver());
    EXPECT_EQ(machine.readKeyWord(false), 0x4800);
    EXPECT_FALSE(machine.handOverWaiting());
    EXPECT_EQ(machine.readKeyWord(false), 0x4800);
    ASSERT_TRUE(machine.handOverWaiting());
    EXPECT_EQ(machine.takeHandOver()->text, "text");
    EXPECT_FALSE(machine.handOverWaiting());
    EXPECT_EQ(machine.readKeyWord(false), 0x011B);
}

TEST(HandOver, ANewerOneReplacesOneNotTaken) {
    test::TestMachine pc;
    pc.machine.offerHandOver(paste("old"));
    pc.machine.offerHandOver({machine::HandOver::Kind::OpenFile, "/talk.docx"});
    const auto taken = pc.machine.takeHandOver();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->kind, machine::HandOver::Kind::OpenFile);
    EXPECT_FALSE(pc.machine.takeHandOver());
}

// Where no one takes it (the display rolls, a dialog waits), it is gone
// after two idle polls; reads that only empty the buffer do not count.
TEST(HandOver, IsDroppedWhenNoOneTakesIt) {
    test::TestMachine pc;
    pc.machine.offerHandOver(paste("late"));
    for (int k = 0; k < 15; ++k) pc.machine.readKeyWord(true);
    pc.machine.readKeyWord(false);
    pc.machine.readKeyWord(false);
    EXPECT_TRUE(pc.machine.handOverWaiting());
    pc.machine.readKeyWord(false);
    EXPECT_FALSE(pc.machine.handOverWaiting());
}

}  // namespace
