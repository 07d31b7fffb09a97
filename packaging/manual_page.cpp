// Writes the manual page: the hand-written parts from the template, and its
// OPTIONS, KEYS and FILES from the tables the help is made of, so that the
// page lists every option and key the program has.
// Usage: manual_page TEMPLATE OUTPUT
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/common/host_option_table.h"
#include "host/common/key_help_table.h"
#include "voice/voice_engine.h"

namespace {

// Text as roff shows it literally: a backslash and a minus escaped, and a
// line never starting with a control character.
std::string roff(std::string_view text) {
    // Escaping goes character by character, so quotes and spaces pass through as they are; a
    // caller that needs one macro argument adds the quotes itself.
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Only the very first character can turn a line into a request, so one zero-width \& there is
    // enough: ".SRL" becomes "\&.SRL" and prints unchanged. The text must be a single line, as
    // later lines are not looked at.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

// A phrase of the help as a sentence of the manual.
std::string sentence(std::string_view phrase) {
    std::string text(phrase);
    // toupper is undefined for negative values, hence the step through unsigned char.
    if (!text.empty()) text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    if (!text.empty() && text.back() != '.') text += '.';
    // Escaping comes last: done earlier, it could put a backslash at the front and the capital
    // would miss its letter. "its pronouncing dictionary" comes out as "Its pronouncing
    // dictionary."
    return roff(text);
}

// "--tape FILE" as the option in bold and its value in italics.
std::string optionTag(std::string_view helpName) {
    if (helpName.find(", ") != std::string_view::npos) {
        // Spellings of one option: "-h, --help".
        std::string tag = ".BR";
        // .BR sets its arguments in bold and roman by turns, so the names come out bold and the
        // commas between them plain: "-h, --help" gives .BR "\-h" ", " "\-\-help".
        std::size_t start = 0;
        while (start <= helpName.size()) {
            const std::size_t comma = helpName.find(", ", start);
            // On the last name comma is npos; the count is then far too large and substr cuts it
            // to what is left.
            const std::string_view name = helpName.substr(start, comma - start);
            tag += " \"" + roff(name) + "\"" + (comma == std::string_view::npos ? "" : " \", \"");
            if (comma == std::string_view::npos) break;
            start = comma + 2;
        }
        return tag;
    }
    const std::size_t space = helpName.find(' ');
    if (space == std::string_view::npos) return ".B " + roff(helpName);
    // .BI joins its arguments without a space, so the space is carried inside the quoted value:
    // "--tape FILE" gives .BI \-\-tape " FILE". Only the first space splits, and all that follows
    // it is the italic value.
    return ".BI " + roff(helpName.substr(0, space)) + " \" " + roff(helpName.substr(space + 1)) + "\"";
}

std::string optionsSection() {
    std::ostringstream out;
    out << ".SH OPTIONS\n";
    // This list sets the order of the headings on the page, whatever the order of the table. A
    // section not named here would leave its options off the page.
    for (const host::HelpSection section :
         {host::HelpSection::Hosts, host::HelpSection::Display, host::HelpSection::Serving, host::HelpSection::Voice,
          host::HelpSection::Drives, host::HelpSection::About, host::HelpSection::Testing}) {
        bool headed = false;
        for (const host::HostOptionRow& option : host::hostOptionTable()) {
            if (option.section != section) continue;
            // The heading waits for the first matching row, so a section without options leaves no
            // empty heading.
            if (!headed) out << ".SS " << roff(host::helpSectionHeading(section)) << "\n";
            headed = true;
            // .TP takes the next line as the tag and what follows as its indented text, so the tag
            // has to stay on one line.
            out << ".TP\n" << optionTag(option.helpName) << "\n" << sentence(option.help) << "\n";
        }
    }
    // .PP ends the hanging indent of the last option; without it this text would read as part of
    // that option.
    out << ".PP\n" << roff(host::openFileHelp()) << "\n";
    out << ".PP\n" << roff(host::commandTailHelp()) << "\n";
    return out.str();
}

std::string keysSection() {
    std::ostringstream out;
    out << ".SH KEYS\n";
    // Works as in optionsSection: the list gives the order, and a place missing from it would drop
    // its keys from the page.
    for (const host::KeyPlace place :
         {host::KeyPlace::Editor, host::KeyPlace::Display, host::KeyPlace::Window, host::KeyPlace::Terminal}) {
        bool headed = false;
        for (const host::KeyHelpRow& key : host::keyHelpTable()) {
            if (key.place != place) continue;
            if (!headed) out << ".SS " << roff(host::keyPlaceHeading(place)) << "\n";
            headed = true;
            out << ".TP\n.B " << roff(key.keys) << "\n" << sentence(key.help) << "\n";
        }
    }
    return out.str();
}

// The views own nothing, so the text behind each row must outlive the table.
struct FileRow {
    std::string_view name;
    std::string_view help;
};

std::string filesSection() {
    // Unlike the options and keys, these rows are kept by hand here, in the order the page shows
    // them; only the two voice paths come from the program's own constants.
    const FileRow files[] = {
        {"SETUP.DAT",
         "the draw size, smoothing and speed, read from and written to the folder the program was started in"},
        {"NAME.SRL", "a script: a line of 32 characters for each line of text, with CR LF line ends"},
        {"RECOV001.SRL",
         "a script with text is saved under the first free name from RECOV001.SRL to RECOV999.SRL when the program "
         "is ended by a signal or stops on an error: in the start folder, else the home folder, else the temporary "
         "folder"},
        {"PREFIX/share/scriptroller/32col.fnt",
         "the stroke font of the rolling display, found from the program's own folder (PREFIX is where it is "
         "installed, /usr for the package); a 32col.fnt in the start folder is used first"},
        {"PREFIX/lib/scriptroller/modules/",
         "the window and the voice, opened only when a run asks for them"},
        {voice::defaultSpeechModel, "the speech recogniser's acoustic model (Debian: pocketsphinx-en-us)"},
        {voice::defaultDictionary, "its pronouncing dictionary"},
    };
    std::ostringstream out;
    out << ".SH FILES\n";
    for (const FileRow& file : files) {
        out << ".TP\n.I " << roff(file.name) << "\n" << sentence(file.help) << "\n";
    }
    return out.str();
}

}  // namespace

// The exit status tells a build what went wrong: 2 for a wrong number of arguments, 1 for a file
// that cannot be read or written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: manual_page TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "manual_page: cannot read " << argv[1] << "\n";
        return 1;
    }
    // The page is put together in memory and the output opened only afterwards, so a template that
    // cannot be opened leaves an earlier page as it was.
    std::ostringstream page;
    std::string line;
    while (std::getline(in, line)) {
        // The template marks where each generated section goes.
        if (line == ".\\\" OPTIONS") {
            // A marker must match the whole line, so a trailing space makes it ordinary text. It
            // is a roff comment, so one that is copied through prints nothing.
            page << optionsSection();
        } else if (line == ".\\\" KEYS") {
            page << keysSection();
        } else if (line == ".\\\" FILES") {
            page << filesSection();
        } else {
            page << line << "\n";
        }
    }
    std::ofstream out(argv[2]);
    out << page.str();
    // One check covers a failed open, a failed write and data still in the buffer, as the stream
    // keeps its error state until here.
    if (!out.flush()) {
        std::cerr << "manual_page: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
