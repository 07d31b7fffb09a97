/*
 * Checks start-up by what it leaves behind in the program or on the screen. A test builds a front
 * end, a machine on top of it and a program on top of that, then runs the start-up and reads the
 * results. The memory rows handed to withRows are the main lever, since they decide how large the
 * line buffer becomes and whether the program can run at all.
 */
#include <gtest/gtest.h>

#include "app/flow.h"
#include "program/program.h"
#include "app/start_up.h"
#include "host/common/screen_capture.h"
#include "support/virtual_frontend.h"

namespace {

machine::MachineConfig withRows(int rows) {
    machine::MachineConfig config;
    config.workingDirectory = "/";
    config.memoryRows = rows;
    return config;
}

TEST(StartUp, TheLineBufferStepsDownToTheLargestCapacityGranted) {
    struct Row {
        int granted;
        int capacity;
    };
    // A grant between two sizes falls to the lower one: 5024 rows miss 5025 by one and give 4025,
    // and 3024 give 2025. A surplus changes nothing, so 100000 still give 5025.
    for (const Row row : {Row{100000, 5025}, Row{5024, 4025}, Row{2025, 2025}, Row{3024, 2025}, Row{1025, 1025}}) {
        test::VirtualFrontend frontend;
        machine::Machine m(withRows(row.granted), frontend);
        program::Program program(m);
        EXPECT_EQ(app::startUp(program), program::Screen::EnterEditor);
        EXPECT_EQ(program.lines.capacity(), row.capacity) << row.granted;
        // Text never gets the whole buffer: 25 lines are held back, so a capacity of 5025 leaves
        // 5000.
        EXPECT_EQ(program.lines.textLineCount(), row.capacity - 25);
    }
}

TEST(StartUp, WithoutRoomForTheSmallestBufferTheProgramStopsWithOutOfMemory) {
    test::VirtualFrontend frontend;
    // One row less than the smallest capacity of 1025.
    machine::Machine m(withRows(1024), frontend);
    program::Program program(m);
    EXPECT_NE(app::runProgram(program), 0);
    EXPECT_EQ(host::captureScreen(m).substr(0, 13), "Out of memory");
}

TEST(StartUp, TheStartDirectoryOfARootHasOneBackslash) {
    test::VirtualFrontend frontend;
    machine::Machine m(withRows(5025), frontend);
    program::Program program(m);
    app::startUp(program);
    EXPECT_EQ(program.startDirectory, "C:\\");
}

TEST(StartUp, HerculesLetterSetsDrawSizeFourEvenWhenALaterLetterWins) {
    test::VirtualFrontend frontend;
    machine::Machine m(withRows(5025), frontend);
    // The letters count in either case. The h sets the draw size, and the e after it selects EGA
    // without undoing that.
    program::Program program(m, "  /hErCuLeS");
    app::startUp(program);
    EXPECT_EQ(program.adapter, services::AdapterKind::Ega);
    EXPECT_EQ(program.settings.drawSize, 4);
}

TEST(StartUp, NoMouseDriverMeansNoMouse) {
    test::VirtualFrontend frontend;
    machine::MachineConfig config = withRows(5025);
    config.mouseButtons = 0;
    machine::Machine m(config, frontend);
    program::Program program(m);
    app::startUp(program);
    EXPECT_EQ(program.mouse.buttons, 0);
    // Both buttons are held down on the machine, so a reading of Up can only come from the button
    // count of 0.
    m.setMouseButtons(true, true);
    const auto buttons = services::readMouseButtons(m, program.mouse);
    EXPECT_EQ(buttons.left, services::Button::Up);
    EXPECT_EQ(buttons.right, services::Button::Up);
}

}  // namespace
