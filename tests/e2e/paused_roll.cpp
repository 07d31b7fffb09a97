/*
 * Writes four lines as tape text, starts the roll and runs the tape headless to get its picture.
 */
#include "e2e/paused_roll.h"

#include "e2e/display_fixture.h"
#include "support/tape_run.h"

namespace display_test {

PausedRoll pausedRoll() {
    PausedRoll roll;
    roll.setup = setupFile(2, 0, 0);
    for (const char* line : {"Four score and seven years ago", "our fathers brought forth on",
                             "this continent, a new nation,", "conceived in Liberty, and"}) {
        roll.tape += std::string("text ") + line + "\nkey Enter\n";
    }
    roll.tape += "key Ctrl+Home\nkey F2\n";
    for (int i = 0; i < 70; ++i) roll.tape += "key Ins\n";
    roll.tape += "key Space\n";
    // Without a picture from the run, the bitmap stays as it was default-made, so a caller has to
    // check it before use.
    if (const auto paused = test::headlessPicture(roll.setup, roll.tape)) roll.picture = *paused;
    return roll;
}

}  // namespace display_test
