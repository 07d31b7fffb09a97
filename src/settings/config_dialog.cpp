/*
 * Shows the setup dialog and changes the program's settings in place as keys arrive. The fixed
 * frame and help are drawn once; then each turn of the loop redraws the values, waits for a key
 * and applies it. S writes the settings to disk, Esc puts back the copy taken at the start, and
 * both end by asking for the editor to be redrawn.
 */
#include "settings/config_dialog.h"

#include <string>

#include "program/program.h"
#include "machine/dos_error.h"
#include "services/adapter_kind.h"
#include "services/graphics.h"
#include "services/input.h"
#include "services/pace.h"
#include "services/placed_text.h"
#include "services/text_screen.h"
#include "settings/number_text.h"
#include "settings/settings_file.h"

namespace settings {

namespace {

constexpr int dialogPage = 0;

using services::PlacedText;

// The frame, then the fixed texts in this order: a later text recolours the
// start of an earlier one.
constexpr PlacedText fixedTexts[] = {
    {3, 24, 15, "╔══════════════════════════════╗"},
    {4, 24, 15, "║                              ║", dialogPage, 6},
    {8, 24, 15, "║                              ║"},
    {10, 24, 15, "║                              ║", dialogPage, 22},
    {7, 24, 15, "╟──────────────────────────────╢"},
    {9, 24, 15, "╠══════════════════════════════╣"},
    {23, 24, 15, "╚══════════════════════════════╝"},
    {10, 25, 14, "To make a change, press one of"},
    {11, 25, 14, "the letters next to the entry."},
    {12, 25, 14, "Press S to save or Esc to exit"},
    {12, 31, 11, "S"},
    {12, 44, 11, "Esc"},
    {14, 25, 15, "Smoothing Factor: Delay that"},
    {15, 25, 15, "reduces skipping. Experiment"},
    {16, 25, 15, "to find your best setting."},
    {14, 25, 11, "Smoothing Factor"},
    {18, 25, 15, "Draw Size: Set to 1 for smooth"},
    {19, 25, 15, "(slow) display, 3 for fastest."},
    {18, 25, 11, "Draw Size"},
    {21, 25, 15, "Default Delay: Display speed."},
    {22, 25, 15, "Lower numbers = faster speed."},
    {21, 25, 11, "Default Delay"},
};

// The three labels are 19 characters long from column 26, so the values start at column 45.
constexpr PlacedText valueLabels[] = {
    {4, 26, 11, "Smoothing Factor = "},
    {5, 26, 11, "       Draw Size = "},
    {6, 26, 11, "   Default Delay = "},
    {4, 51, 31, "+-"},
    {5, 51, 31, "123"},
    {6, 51, 31, "<>"},
};

// Order matters: the key names go over the sentence in their own colour. Esc stands 14 characters
// into it, at 28 + 14 = 42.
constexpr PlacedText saveLine[] = {
    {8, 28, 14, "Save Setup or Esc to Exit"},
    {8, 28, 31, "S"},
    {8, 42, 31, "Esc"},
};

// Takes the settings by reference because it also writes to them: on Hercules a press of 1, 2 or 3
// is turned back to 4 before it shows, and S then saves 4.
void showValues(machine::Machine& machine, services::AdapterKind adapter, program::Settings& values) {
    services::printTexts(machine, valueLabels);
    // Hercules always scrolls by its own fixed step.
    if (adapter == services::AdapterKind::Hercules) values.drawSize = 4;
    // The fixed width covers the old digits: after 100 the value 0 shows as 000.
    services::printAt(machine, threeDigits(values.smoothingFactor), 4, 45, 15, dialogPage);
    // A draw size of 2 comes as " 2"; dropping the sign position leaves "2".
    services::printAt(machine, numberText(values.drawSize).substr(1), 5, 45, 15, dialogPage);
    services::printAt(machine, threeDigits(values.defaultDelay), 6, 45, 15, dialogPage);
    services::printTexts(machine, saveLine);
}

// A failed save keeps the program and its script: the disk error message
// shows over the dialog for a while, and the editor comes back with the
// settings as they were set.
constexpr PlacedText saveFailure[] = {
    {11, 10, 12, "╔═══════════════════════════════════════════════════════════╗"},
    {12, 10, 12, "║                                                           ║", dialogPage, 14},
    {15, 10, 12, "╚═══════════════════════════════════════════════════════════╝"},
    {12, 11, 0x0C, "               There has been a disk error.                "},
    {14, 11, 0x0F, "  Make Sure The Drive Is Ready And The File Name Is Valid. "},
};

// Waits for no key: the box stands for the delay and is not erased here, as the caller asks for a
// redraw afterwards.
void showSaveFailure(machine::Machine& machine) {
    services::printTexts(machine, saveFailure);
    services::RetraceDelay(machine, 3000);
}

}  // namespace

program::Screen runConfigDialog(program::Program& program) {
    machine::Machine& machine = program.machine;
    services::setCursor(machine, 1, 1, false);
    services::printTexts(machine, fixedTexts);
    // A copy, taken before showValues can set the Hercules draw size, so Esc undoes that too.
    const program::Settings remembered = program.settings;
    program::Settings& values = program.settings;
    for (;;) {
        showValues(machine, program.adapter, values);
        services::Key key;
        while (key.none()) key = services::readKey(machine);
        if (key.is('1') || key.is('2') || key.is('3')) {
            values.drawSize = static_cast<std::int16_t>(key.code - '0');
        } else if (key.is('-') || key.is('_')) {
            values.smoothingFactor = static_cast<std::int16_t>(values.smoothingFactor - 1);
            // Stepping wraps at the ends: down from 0 gives 100, and in the next branch up from
            // 100 gives 0.
            if (values.smoothingFactor < 0) values.smoothingFactor = 100;
        } else if (key.is('+') || key.is('=')) {
            values.smoothingFactor = static_cast<std::int16_t>(values.smoothingFactor + 1);
            if (values.smoothingFactor > 100) values.smoothingFactor = 0;
        } else if (key.is('<') || key.is(',')) {
            values.defaultDelay = services::fasterWrapped(values.defaultDelay);
        } else if (key.is('>') || key.is('.')) {
            values.defaultDelay = services::slowerWrapped(values.defaultDelay);
        } else if (services::upperCaseKey(key).is('S')) {
            // Only a DOS error is handled here; after it, as after a good save, the new values
            // stay in the program's settings.
            try {
                saveSettings(program);
            } catch (const machine::DosError&) {
                showSaveFailure(machine);
            }
            return program::Screen::RedrawEditor;
        } else if (key == services::keys::escape) {
            // values refers to program.settings, so this assignment undoes every change made in
            // the dialog.
            values = remembered;
            return program::Screen::RedrawEditor;
        }
    }
}

}  // namespace settings
