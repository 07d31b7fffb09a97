/*
 * Checks how the editor's key loop and its save question hand control to another screen. Each test
 * builds a started editor, puts keys into the machine's keyboard buffer, calls one function
 * directly and looks at the screen it returns. What is left in the buffer then shows whether the
 * function read or flushed more than it should. No onIdle is set, so a call that runs out of keys
 * throws NoKeyLeft and fails the test instead of waiting for ever.
 */
#include <gtest/gtest.h>

#include "editor/key_handlers.h"
#include "editor/key_loop.h"
#include "host/common/key_names.h"
#include "services/input.h"
#include "unit/editor_program.h"

namespace {

using editor_test::EditorProgram;
using program::Screen;

// The lookup result is dereferenced unchecked, so each name must be one that keyWordForName knows.
void pushKeys(machine::Machine& machine, std::initializer_list<const char*> names) {
    for (const char* name : names) machine.pushKey(*host::keyWordForName(name));
}

// A held button wins over keys that wait: the editor leaves for the
// display before it reads them. Left starts at the current line, right at
// the first; with both down, left wins.
struct MouseCase {
    const char* name;
    bool left;
    bool right;
    int expectedRow;
};

class MouseButtons : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseButtons, StartTheDisplayBeforeWaitingKeysAreRead) {
    const MouseCase& c = GetParam();
    EditorProgram run;
    program::Program& program = *run.program;
    // Well away from the first text row, 11, so that starting at the current line and starting at
    // the first give different results.
    program.editor.currentRow = 310;
    pushKeys(*run.machine, {"a", "b", "Down"});
    run.machine->setMouseButtons(c.left, c.right);
    EXPECT_EQ(editor::editorKeyLoop(program), Screen::Display);
    EXPECT_EQ(program.editor.currentRow, c.expectedRow);
    // All three waiting keys must still be there: none was read and none was flushed.
    EXPECT_EQ(run.machine->keyboard().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButtons,
                         testing::Values(MouseCase{"left_at_current_line", true, false, 310},
                                         MouseCase{"right_at_first_line", false, true, 11},
                                         MouseCase{"both_left_wins", true, true, 310}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MouseButtons, WithoutADriverTheButtonsReadAsUp) {
    // The second argument sets the number of mouse buttons to 0, which stands for a machine
    // without a driver.
    EditorProgram run(1025, 0);
    pushKeys(*run.machine, {"a"});
    run.machine->setMouseButtons(true, true);
    EXPECT_EQ(editor::editorKeyLoop(*run.program), Screen::RedrawEditor);
    // The buttons are held as in the cases above, yet the key is read and its letter lands at the
    // start of row 11, the first text row.
    EXPECT_EQ(run.program->lines.rowText(11).substr(0, 2), "a ");
}

// The hand-over keys leave at once and leave the keys typed after them for
// the screen they lead to.
struct HandOverCase {
    const char* name;
    const char* key;
    // The screen that the loop must return for the key.
    Screen next;
    int expectedRow;
};

class HandOverKeys : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOverKeys, LeaveWithoutFlushing) {
    const HandOverCase& c = GetParam();
    EditorProgram run;
    run.program->editor.currentRow = 310;
    pushKeys(*run.machine, {c.key, "x", "y"});
    EXPECT_EQ(editor::editorKeyLoop(*run.program), c.next);
    EXPECT_EQ(run.program->editor.currentRow, c.expectedRow);
    // Three keys went in and the loop took the first, so "x" and "y" must remain.
    EXPECT_EQ(run.machine->keyboard().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, HandOverKeys,
                         testing::Values(HandOverCase{"alt_f_find", "Alt+F", Screen::Find, 310},
                                         HandOverCase{"f1_help", "F1", Screen::Help, 310},
                                         HandOverCase{"f2_display_at_current", "F2", Screen::Display, 310},
                                         HandOverCase{"f3_display_at_first", "F3", Screen::Display, 11},
                                         HandOverCase{"f5_load", "F5", Screen::LoadDialog, 310},
                                         HandOverCase{"f10_save", "F10", Screen::SaveDialog, 310},
                                         HandOverCase{"alt_c_configure", "Alt+C", Screen::ConfigDialog, 310}),
                         [](const auto& info) { return std::string(info.param.name); });

// Y, in either case, asks for the save dialog with the end of the run to
// follow a completed save.
class SaveFirstYes : public testing::TestWithParam<const char*> {};

TEST_P(SaveFirstYes, OpensTheSaveDialogToExitAfter) {
    EditorProgram run;
    pushKeys(*run.machine, {GetParam()});
    EXPECT_EQ(editor::saveFirstBox(*run.program), Screen::SaveDialog);
    // The box itself saves nothing; it leaves this flag set for what follows the dialog.
    EXPECT_TRUE(run.program->editor.exitAfterSave);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveFirstYes, testing::Values("y", "Y"));

TEST(SaveFirstBox, NEndsTheProgram) {
    EditorProgram run;
    pushKeys(*run.machine, {"n"});
    EXPECT_EQ(editor::saveFirstBox(*run.program), Screen::Exit);
    // The run ends at once here, so no exit may be left pending on a save.
    EXPECT_FALSE(run.program->editor.exitAfterSave);
}

}  // namespace
