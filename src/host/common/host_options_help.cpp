// The usage and the help of the command line, wrapped to a terminal's 80 columns.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/host_option_table.h"

namespace host {

namespace {

constexpr std::size_t lineWidth = 80;

constexpr std::string_view tapeEventsHelp =
    "Tape events (--tape FILE, one a line, applied when the program waits for a key):\n"
    "  key NAME [NAME ...]  put keys into the 15-key buffer (a character, Space,\n"
    "                       Esc, Enter, Backspace, Tab, F1-F12, Up, Down, Left,\n"
    "                       Right, Home, End, PgUp, PgDn, Ins, Del, Ctrl+Home,\n"
    "                       Ctrl+End, Alt+A-Alt+Z)\n"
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
    "  quit                 end the run\n\n";

std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        if (space != 0) words.push_back(text.substr(0, space));
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
    return words;
}

// Appends words to lines of at most lineWidth columns (a longer word stands
// alone); the first line starts with lead, the others with indent spaces.
void appendWrapped(std::string& out, std::string_view lead, const std::vector<std::string_view>& words,
                   std::size_t indent) {
    std::string line(lead);
    bool wordsOnLine = false;
    for (const std::string_view word : words) {
        if (wordsOnLine && line.size() + 1 + word.size() > lineWidth) {
            out += line + '\n';
            line.assign(indent, ' ');
            wordsOnLine = false;
        }
        if (!line.empty() && line.back() != ' ') line += ' ';
        line += word;
        wordsOnLine = true;
    }
    out += line + '\n';
}

}  // namespace

std::string usageText() {
    // Each option's part stays whole on one line.
    std::vector<std::string_view> words;
    for (const HostOptionRow& option : hostOptionTable()) {
        if (!option.usage.empty()) words.push_back(option.usage);
    }
    words.push_back("[FILE]");
    words.push_back("[--]");
    words.push_back("[COMMAND TAIL]");
    constexpr std::string_view lead = "usage: scriptroller";
    std::string out;
    appendWrapped(out, lead, words, lead.size() + 1);
    out += "       scriptroller -h|--help|--version\n";
    return out;
}

std::string helpText() {
    std::string out = usageText();
    out += "\nHost options:\n";
    constexpr std::size_t textColumn = 22;
    for (const HostOptionRow& option : hostOptionTable()) {
        std::string first = "  " + std::string(option.helpName);
        first.resize(std::max(first.size() + 2, textColumn), ' ');
        appendWrapped(out, first, splitWords(option.help), textColumn);
    }
    out += "\n";
    appendWrapped(out, "",
                  splitWords("A word after the options that names an existing file is opened at start: a script (.SRL) is "
                  "loaded, any other file imported (text in any encoding, .docx, .odt, PDF, HTML, Markdown). The other "
                  "words (and all after --) are the command tail of the DOS program: E, V, C or H in it force the EGA, "
                  "VGA, CGA or Hercules display."),
                  0);
    out += "\n" + std::string(tapeEventsHelp);
    appendWrapped(out, "",
                  splitWords("Without --window, --terminal or --headless the program opens a window when a display is "
                  "named (DISPLAY or WAYLAND_DISPLAY), else runs in this terminal."),
                  0);
    return out;
}

}  // namespace host
