// The usage and the help of the command line, wrapped to a terminal's 80 columns.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/host_option_table.h"
#include "host/common/key_help_table.h"

namespace host {

namespace {

constexpr std::size_t lineWidth = 80;

// helpText adds this block as it stands. splitWords would drop the runs of spaces that line up its
// second column, so its lines are broken by hand and have to be kept within 80 columns here.
constexpr std::string_view tapeEventsHelp =
    "Tape events (--tape FILE, one a line, applied when the program waits for a key):\n"
    "  key NAME [NAME ...]  put keys into the 15-key buffer (a character, Space,\n"
    "                       Esc, Enter, Backspace, Tab, F1-F12, Up, Down, Left,\n"
    "                       Right, Home, End, PgUp, PgDn, Ins, Del, Ctrl+Home,\n"
    "                       Ctrl+End, Ctrl+Up, Ctrl+Down, Ctrl+Z, Ctrl+Y,\n"
    "                       Alt+A-Alt+Z)\n"
    "  text REST OF LINE    type the characters of the rest of the line\n"
    "  mouse left|right|both|none  the mouse buttons from now on\n"
    "  wait MS              let the program run for MS milliseconds\n"
    "  until MS             let the program run until MS milliseconds of machine time\n"
    "  screen FILE          write the visible text page as UTF-8, 25 lines of 80\n"
    "  attrs FILE           write its attribute bytes as hex\n"
    "  cursor FILE          write ROW COL visible|hidden START STOP\n"
    "  picture FILE         write the graphics screen as a binary PBM\n"
    "  mode FILE            write the video mode (03, 07, 06, 10, 11, 12 or hgc)\n"
    "  paste FILE           paste the text of FILE, as the window's Ctrl+V pastes\n"
    "  drop FILE            drop FILE on the program, as on the window\n"
    "  state FILE           write the program's state as one JSON object: the fields\n"
    "                       of /api/state and clockMs, the machine's milliseconds\n"
    "  quit                 end the run\n";

// Cuts at each space and drops the empty pieces, so "a  b" gives "a" and "b": after "a" the rest
// is " b", whose space at 0 adds no word and is passed over. The words point into text, which must
// outlive them.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        if (space != 0) words.push_back(text.substr(0, space));
        // Without the test for npos, the + 1 would wrap to 0 and the last word would come round
        // for ever.
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
    return words;
}

// Appends words to lines of at most lineWidth columns (a longer word stands
// alone); the first line starts with lead, the others with indent spaces.
void appendWrapped(std::string& out, std::string_view lead, const std::vector<std::string_view>& words,
                   std::size_t indent) {
    std::string line(lead);
    // True once the line holds a word besides its lead or indent. Only then may the line be
    // broken, so a word too long for any line still goes out after its lead instead of leaving a
    // bare line before it.
    bool wordsOnLine = false;
    for (const std::string_view word : words) {
        // The 1 is the space before the word: on a line of 74, a word of 5 makes 80 and stays, one
        // of 6 makes 81 and starts the next line.
        if (wordsOnLine && line.size() + 1 + word.size() > lineWidth) {
            out += line + '\n';
            line.assign(indent, ' ');
            wordsOnLine = false;
        }
        // A lead or indent that ends in spaces is already at the text column, and an empty line
        // starts at the edge; the lead of usageText ends in a letter and needs the space.
        if (!line.empty() && line.back() != ' ') line += ' ';
        line += word;
        wordsOnLine = true;
    }
    out += line + '\n';
}

}  // namespace

std::string usageText() {
    // What a person uses first; the options for tests are in the help. Each
    // option's part stays whole on one line.
    std::vector<std::string_view> words;
    for (const HostOptionRow& option : hostOptionTable()) {
        if (!option.usage.empty() && option.section != HelpSection::Testing) words.push_back(option.usage);
    }
    words.push_back("[FILE]");
    words.push_back("[--]");
    words.push_back("[e|v|c|h]");
    constexpr std::string_view lead = "usage: scriptroller";
    std::string out;
    // The lead has 19 characters, so the lines after it are indented by 20 and start under the
    // first option.
    appendWrapped(out, lead, words, lead.size() + 1);
    out += "       scriptroller -h|--help|--version\n";
    return out;
}

std::string_view helpSectionHeading(HelpSection section) {
    switch (section) {
    case HelpSection::Hosts: return "Where it shows";
    case HelpSection::Display: return "The rolling display";
    case HelpSection::Serving: return "Reading screens and a remote in a browser";
    case HelpSection::Voice: return "Following a voice";
    case HelpSection::Drives: return "Drives";
    case HelpSection::About: return "This help and the version";
    case HelpSection::Testing: return "For tests and emulation";
    }
    return {};
}

std::string_view openFileHelp() {
    return "A FILE named after the options is opened at start: a script (.SRL) is loaded, any other file imported "
           "(text in any encoding, .docx, .odt, PDF, HTML, Markdown).";
}

std::string_view commandTailHelp() {
    return "A letter e, v, c or h after the options (or after --) starts on the EGA, VGA, CGA or Hercules display.";
}

namespace {

void appendSection(std::string& out, HelpSection section, bool withHeading = true) {
    const auto rows = hostOptionTable();
    // A section without rows adds nothing, not even its heading or the blank line.
    if (std::none_of(rows.begin(), rows.end(), [&](const HostOptionRow& row) { return row.section == section; }))
        return;
    if (withHeading) {
        std::string heading(helpSectionHeading(section));
        if (section == HelpSection::Hosts) {
            heading +=
                " (without one of these: in a window when DISPLAY or WAYLAND_DISPLAY names a display, else in "
                "this terminal)";
        }
        // The joined string is a temporary, but it lives until appendWrapped returns, so the words
        // that point into it hold.
        appendWrapped(out, "", splitWords(heading + ":"), 0);
    }
    constexpr std::size_t textColumn = 22;
    for (const HostOptionRow& option : hostOptionTable()) {
        if (option.section != section) continue;
        std::string first = "  " + std::string(option.helpName);
        // At least two spaces part the name from its text. A name of 10 makes 12 with its indent
        // and is filled to 22; one of 25 makes 27 and grows to 29, so its text starts further
        // right, on the first line only.
        first.resize(std::max(first.size() + 2, textColumn), ' ');
        appendWrapped(out, first, splitWords(option.help), textColumn);
    }
    out += "\n";
}

// The keys a person needs first, a line (or a few) for each place.
void appendKeys(std::string& out) {
    appendWrapped(out, "", splitWords("Keys (F1 in the editor shows the editor's; the manual lists them all):"), 0);
    constexpr KeyPlace places[] = {KeyPlace::Editor, KeyPlace::Display, KeyPlace::Window, KeyPlace::Terminal};
    std::size_t textColumn = 0;
    // The 4 is two spaces of indent, the colon and one space after it. The longest heading, "While
    // the script rolls", has 22 characters, so the words of each place start after 26.
    for (const KeyPlace place : places) textColumn = std::max(textColumn, keyPlaceHeading(place).size() + 4);
    for (const KeyPlace place : places) {
        std::string words;
        for (const KeyHelpRow& key : keyHelpTable()) {
            if (key.place != place || key.brief.empty()) continue;
            if (!words.empty()) words += ", ";
            words += key.brief;
        }
        // A place whose rows all lack brief words gets no line, as with the terminal's rows in
        // keyRows.
        if (words.empty()) continue;
        std::string first = "  " + std::string(keyPlaceHeading(place)) + ":";
        first.resize(textColumn, ' ');
        appendWrapped(out, first, splitWords(words), textColumn);
    }
    out += "\n";
}

}  // namespace

std::string helpText() {
    std::string out = usageText() + "\n";
    appendWrapped(out, "",
                  splitWords("A prompter: write a script in the editor, press F2, and read it as it rolls up the "
                             "screen in large letters."),
                  0);
    out += "\n";
    // About and Testing are not in this list because they come after the keys, About without a
    // heading.
    for (const HelpSection section :
         {HelpSection::Hosts, HelpSection::Display, HelpSection::Serving, HelpSection::Voice, HelpSection::Drives}) {
        appendSection(out, section);
    }
    appendKeys(out);
    appendWrapped(out, "", splitWords(openFileHelp()), 0);
    appendWrapped(out, "", splitWords(commandTailHelp()), 0);
    out += "\n";
    appendSection(out, HelpSection::About, false);
    appendSection(out, HelpSection::Testing);
    out += tapeEventsHelp;
    return out;
}

}  // namespace host
