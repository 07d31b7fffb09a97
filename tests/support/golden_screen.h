#pragma once

#include <string>

#include "support/expected_screen.h"

// Committed screens: tests/data/screens/NAME.screen and NAME.attrs, in the
// tape's screen and attrs formats. With SCRIPTROLLER_REGENERATE_SCREENS=1
// in the environment every comparison with one writes the screen it was
// given in its place instead (and passes); review the files before they
// are committed.
namespace test {

bool regeneratingScreens();

// The committed screen, as a base that a test changes a few cells of.
ExpectedScreen goldenScreen(const std::string& name);

// Compares a tape's screen and attrs texts with the committed screen, cell
// for cell, naming the first line that differs.
void expectGoldenScreen(const std::string& name, const std::string& screen, const std::string& attrs);

}  // namespace test
