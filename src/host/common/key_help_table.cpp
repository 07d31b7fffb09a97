/*
 * Keeps the keys as one constant table, each row tagged with the place where its key works, and
 * gives each place its heading. Readers get a view of the whole table and pick out a place's rows
 * themselves, as appendKeys does for --help by walking it once for each place. The order of rows
 * within a place is therefore the order they are printed in, while the order of the places is the
 * reader's choice.
 */
#include "host/common/key_help_table.h"

namespace host {

namespace {

// A row of three values leaves brief empty, and appendKeys passes it over: "Alt+I, Alt+D" is such
// a row. appendKeys prints brief alone, without keys, so brief has to name the key itself; the
// editor's line begins "F1 every key, F2 roll from this line, F3 from the first".
constexpr KeyHelpRow keyRows[] = {
    {KeyPlace::Editor, "F1", "show every key of the editor", "F1 every key"},
    {KeyPlace::Editor, "F2, left button", "roll the script from the current line", "F2 roll from this line"},
    {KeyPlace::Editor, "F3, right button", "roll the script from the first line", "F3 from the first"},
    {KeyPlace::Editor, "F5", "load a script, or import any text file with word wrap", "F5 load"},
    {KeyPlace::Editor, "F10", "save the script as NAME.SRL", "F10 save"},
    {KeyPlace::Editor, "Alt+C", "set the draw size, smoothing and speed, kept in SETUP.DAT", "Alt+C settings"},
    {KeyPlace::Editor, "Alt+F", "find text", "Alt+F find"},
    {KeyPlace::Editor, "Alt+I, Alt+D", "insert a line, delete the current line"},
    {KeyPlace::Editor, "Up, Down, PgUp, PgDn", "move a line or a page up or down"},
    {KeyPlace::Editor, "Left, Right, Home, End", "move along the line; to its first character, past its last"},
    {KeyPlace::Editor, "Ctrl+Home, Ctrl+End", "go to the first or the last line of text"},
    {KeyPlace::Editor, "Ins", "switch between typing over and inserting"},
    {KeyPlace::Editor, "Enter", "go to the next line; when inserting, split the line"},
    {KeyPlace::Editor, "Backspace, Del", "delete to the left or the right of the cursor, joining lines at their ends"},
    {KeyPlace::Editor, "Ctrl+Z",
     "undo the last change of the script (typing in one line, a line put in, taken out, "
     "split or joined, a load, an import)",
     "Ctrl+Z undo"},
    {KeyPlace::Editor, "Ctrl+Y, Ctrl+Shift+Z", "redo what was undone", "Ctrl+Y redo"},
    {KeyPlace::Editor, "Esc", "ask \"Save First? (Y/N/Esc)\" and end the program", "Esc end"},

    {KeyPlace::Display, "+, Up, Right, PgDn, right button", "faster", "+ faster"},
    {KeyPlace::Display, "-, Down, Left, PgUp, left button", "slower", "- slower"},
    {KeyPlace::Display, "Home, End", "fastest, slowest"},
    {KeyPlace::Display, "Space, P, B, .",
     "pause until the next key (B and . are a presentation clicker's blank-screen "
     "keys; its PgDn and PgUp keys speed up and slow down, and at the end of the script they keep it standing)",
     "Space pause"},
    {KeyPlace::Display, "both buttons", "pause until a button is pressed again"},
    {KeyPlace::Display, "Ctrl+Down, Ctrl+Up",
     "jump to the next paragraph, or back to the start of this one (or the "
     "one before), with its first line at the middle of the screen",
     "Ctrl+Down/Up next/this paragraph"},
    {KeyPlace::Display, "Space, Esc in the countdown", "hold the count until the next key; back to the editor"},
    {KeyPlace::Display, "Esc", "back to the editor at the line that was rising", "Esc back to the editor"},

    {KeyPlace::Window, "Alt+Enter", "switch between the window and full screen", "Alt+Enter full screen"},
    {KeyPlace::Window, "closing the window", "asks what Esc asks in the editor; in a dialog it acts as Esc"},

    {KeyPlace::Terminal, "Esc, then a letter",
     "Alt and that letter, when they come within 30 ms (the form the program "
     "asks the terminal to send Alt keys in)"},
    {KeyPlace::Terminal, "Esc", "the Esc key, once nothing follows it for 30 ms"},
};

}  // namespace

// The view stays good for the whole run, since the array is static and its strings are literals.
std::span<const KeyHelpRow> keyHelpTable() { return keyRows; }

// The heading comes without a colon, which appendKeys adds. appendKeys also sizes its column by
// the longest heading, so a longer one moves the text of all places to the right.
std::string_view keyPlaceHeading(KeyPlace place) {
    switch (place) {
    case KeyPlace::Editor: return "In the editor";
    case KeyPlace::Display: return "While the script rolls";
    case KeyPlace::Window: return "In the window";
    case KeyPlace::Terminal: return "In a terminal";
    }
    return {};
}

}  // namespace host
