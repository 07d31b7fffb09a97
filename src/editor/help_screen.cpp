#include "editor/help_screen.h"

#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "editor/editor_layout.h"
#include "machine/code_page_437.h"
#include "services/input.h"
#include "services/text_screen.h"

namespace editor {

namespace {

constexpr int visiblePage = 0;
constexpr std::uint8_t keyAttribute = 11;
constexpr std::uint8_t mouseAttribute = 13;
constexpr std::uint8_t textAttribute = 15;

// One row of keys: up to two key names, each followed by its description.
struct KeyRow {
    int row;
    std::uint8_t attribute;  // of the key names
    std::string_view firstKey;
    int firstColumn;
    std::string_view firstText;
    int firstTextColumn;
    std::string_view secondKey;  // empty when the row has one key
    int secondColumn;
    std::string_view secondText;
    int secondTextColumn;
};

constexpr KeyRow keyRows[] = {
    {6, keyAttribute, "↑", 8, " - Moves display up 1 line.", 9, "Ctrl-Home", 41, " - Moves to first text line.", 50},
    {7, keyAttribute, "↓", 8, " - Moves display down 1 line.", 9, "Ctrl-End", 42, " - Moves to last text line.", 50},
    {8, keyAttribute, "Pg Up", 4, " - Moves display up 25 lines.", 9, "Alt-I", 45, " - Inserts a new line.", 50},
    {9, keyAttribute, "Pg Dn", 4, " - Moves display down 25 lines.", 9, "Alt-D", 45, " - Deletes current line.", 50},
    {10, keyAttribute, "Home", 5, " - Moves to start of the line.", 9, "Alt-F", 45, " - Performs a text search.", 50},
    {11, keyAttribute, "End", 6, " - Moves to end of the line.", 9, "F2", 48, " - Begins display at current.", 50},
    {12, keyAttribute, "Ins", 6, " - Toggle Typeover on/off.", 9, "F3", 48, " - Begins display at first.", 50},
    {13, keyAttribute, "Del", 6, " - Delete to right of cursor.", 9, "F5", 48, " - Load text file from disk.", 50},
    {14, keyAttribute, "BackSp", 3, " - Delete to left of cursor.", 9, "F10", 47, " - Save text file to disk.", 50},
    {15, mouseAttribute, "Left Mouse Button (or F2)", 6, " - Begins ScriptRoller display at current line.", 31, "", 0,
     "", 0},
    {16, mouseAttribute, "Right Mouse Button (or F3)", 5, " - Begins ScriptRoller display at first line.", 31, "", 0,
     "", 0},
    {20, keyAttribute, "+/→/↑", 3, " - Speeds up display.", 8, "Home", 46, " - Displays at maximum speed.", 50},
    {21, keyAttribute, "-/←/↓", 3, " - Slows down display.", 8, "End", 47, " - Displays at minimum speed.", 50},
    {22, keyAttribute, "Space", 3, " - Pause display.", 8, "Esc", 47, " - Exits to editor.", 50},
    {23, mouseAttribute, "Left Mouse Button", 3, " - Slows display.", 20, "Right Mouse Button", 40,
     " - Speeds up display.", 58},
    {24, mouseAttribute, "Both Buttons Simultaneously", 6, " - Pause Display (Either button to resume).", 33, "", 0,
     "", 0},
};

std::string repeated(std::string_view utf8, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += utf8;
    return text;
}

std::string padded(int before, std::string_view text, int after) {
    return std::string(static_cast<std::size_t>(before), ' ') + std::string(text) +
           std::string(static_cast<std::size_t>(after), ' ');
}

// The page in painting order, as code page 437.
std::vector<ScreenText> buildHelpPage() {
    std::vector<ScreenText> page;
    auto add = [&page](int row, int column, std::uint8_t attribute, std::string_view utf8) {
        page.push_back({row, column, attribute, machine::cp437FromUtf8(utf8)});
    };
    add(1, 1, textAttribute, "╔" + repeated("═", 78) + "╗");
    for (int row = 2; row <= 24; ++row) add(row, 1, textAttribute, "║" + std::string(78, ' ') + "║");
    add(25, 1, textAttribute, "╚" + repeated("═", 78) + "╝");
    for (const int row : {3, 5, 17, 19}) add(row, 1, textAttribute, "╟" + repeated("─", 78) + "╢");
    add(2, 2, 31, padded(29, "ScriptRoller! Help", 31));
    add(4, 2, 14, padded(7, "When you are inside the editor the following keys will function:", 7));
    add(18, 2, 14, padded(2, "When you are displaying ScriptRoller messages the following keys function:", 2));
    for (const KeyRow& keys : keyRows) {
        // The key names go first as one string, the descriptions over the
        // spaces between them.
        std::string names = machine::cp437FromUtf8(keys.firstKey);
        if (!keys.secondKey.empty()) {
            names.resize(static_cast<std::size_t>(keys.secondColumn - keys.firstColumn), ' ');
            names += machine::cp437FromUtf8(keys.secondKey);
        }
        page.push_back({keys.row, keys.firstColumn, keys.attribute, names});
        add(keys.row, keys.firstTextColumn, textAttribute, keys.firstText);
        if (!keys.secondText.empty()) add(keys.row, keys.secondTextColumn, textAttribute, keys.secondText);
    }
    add(25, 27, textAttribute, "░▒▓");
    add(25, 30, 14, " Press Esc To Exit ");
    add(25, 37, 140, "Esc");
    add(25, 49, textAttribute, "▓▒░");
    return page;
}

const std::vector<ScreenText>& helpPage() {
    static const std::vector<ScreenText> page = buildHelpPage();
    return page;
}

}  // namespace

program::Screen showHelp(program::Program& program) {
    machine::Machine& machine = program.machine;
    services::setCursor(machine, 1, 1, false);
    services::clearScreen(machine);
    for (const ScreenText& text : helpPage()) {
        services::printAt(machine, text.text, text.row, text.column, text.attribute, visiblePage);
    }
    // Only Esc leaves; every other key is read and dropped, and the mouse
    // is not looked at.
    while (services::readKey(machine) != services::keys::escape) {
    }
    return program::Screen::EnterEditor;
}

}  // namespace editor
