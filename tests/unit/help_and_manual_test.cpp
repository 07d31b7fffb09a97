// The help and the manual page are made from the option and key tables: every
// option and key of the tables is in both, and neither names an option the
// program does not take.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/host_option_table.h"
#include "host/common/host_options.h"
#include "host/common/key_help_table.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Roff's source with its escapes of the minus taken out.
std::string withoutEscapes(std::string text) {
    for (std::size_t at = 0; (at = text.find("\\-", at)) != std::string::npos;) text.erase(at, 1);
    return text;
}

// The manual page's section from its heading to the next.
std::string manualSection(const std::string& heading) {
    const std::string page = withoutEscapes(readFile(SCRIPTROLLER_MANUAL_PAGE));
    const std::size_t start = page.find(".SH " + heading + "\n");
    if (start == std::string::npos) return {};
    return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

// The options a text names: a dash or two and a word of lower-case letters
// and dashes, at the text's start or after a space, a comma, a bracket or a
// quote ("--tape", "-h").
std::vector<std::string> optionsIn(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool starts = at == 0 || std::string_view(" ,([\"\n").find(text[at - 1]) != std::string_view::npos;
        if (!starts || text[at] != '-') continue;
        std::size_t end = at;
        while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '-')) ++end;
        std::string word(text.substr(at, end - at));
        while (!word.empty() && word.back() == '-') word.pop_back();
        const std::size_t dashes = word.find_first_not_of('-');
        if (dashes == 1 || dashes == 2) found.push_back(word);
        at = end;
    }
    return found;
}

// Text with its line breaks and indents as single spaces, as wrapped lines read.
std::string unwrapped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\n') {
            out += c;
        } else if (out.empty() || out.back() != ' ') {
            out += ' ';
        }
    }
    return out;
}

TEST(HelpAndManual, ListEveryOptionOfTheTable) {
    const std::string help = host::helpText();
    const std::string options = manualSection("OPTIONS");
    ASSERT_FALSE(options.empty()) << "no OPTIONS in " SCRIPTROLLER_MANUAL_PAGE;
    for (const host::HostOptionRow& row : host::hostOptionTable()) {
        const std::vector<std::string> names = optionsIn(row.helpName);
        ASSERT_FALSE(names.empty()) << "a row shown as '" << row.helpName << "'";
        if (!row.name.empty()) {
            EXPECT_EQ(names.front(), row.name) << "the help names it otherwise";
        }
        EXPECT_NE(help.find("\n  " + std::string(row.helpName) + " "), std::string::npos)
            << row.helpName << " is not in the help";
        for (const std::string& name : names) {
            EXPECT_NE(options.find(name), std::string::npos) << name << " is not in the manual's OPTIONS";
        }
        EXPECT_NE(options.find(".SS " + std::string(host::helpSectionHeading(row.section))), std::string::npos)
            << "the manual has no heading for " << row.helpName;
    }
}

TEST(HelpAndManual, NameNoOptionTheProgramLacks) {
    std::set<std::string> known;
    for (const host::HostOptionRow& row : host::hostOptionTable()) {
        for (const std::string& name : optionsIn(row.helpName)) known.insert(name);
    }
    for (const auto& [where, text] :
         {std::pair{"the help", host::helpText()}, std::pair{"the usage", host::usageText()},
          std::pair{"the manual", withoutEscapes(readFile(SCRIPTROLLER_MANUAL_PAGE))}}) {
        for (const std::string& name : optionsIn(text)) {
            EXPECT_TRUE(known.count(name)) << where << " names " << name << ", which no row takes";
        }
    }
}

TEST(HelpAndManual, ListEveryKey) {
    const std::string help = unwrapped(host::helpText());
    const std::string keys = manualSection("KEYS");
    ASSERT_FALSE(keys.empty()) << "no KEYS in " SCRIPTROLLER_MANUAL_PAGE;
    std::set<host::KeyPlace> places;
    for (const host::KeyHelpRow& key : host::keyHelpTable()) {
        EXPECT_NE(keys.find(".B " + std::string(key.keys) + "\n"), std::string::npos)
            << key.keys << " is not in the manual's KEYS";
        if (!key.brief.empty()) {
            EXPECT_NE(help.find(key.brief), std::string::npos) << key.brief << " is not in the help";
        }
        places.insert(key.place);
    }
    for (const host::KeyPlace place : places) {
        EXPECT_NE(keys.find(".SS " + std::string(host::keyPlaceHeading(place))), std::string::npos);
    }
    // The editor, the rolling display, the window and the terminal each have keys of their own.
    EXPECT_EQ(places.size(), 4u);
}

TEST(HelpAndManual, PutTheTestsOptionsLast) {
    const std::string help = host::helpText();
    const std::size_t testing = help.find(std::string(host::helpSectionHeading(host::HelpSection::Testing)) + ":");
    ASSERT_NE(testing, std::string::npos);
    for (const host::HostOptionRow& row : host::hostOptionTable()) {
        const std::size_t at = help.find("\n  " + std::string(row.helpName) + " ");
        if (row.section == host::HelpSection::Testing) {
            EXPECT_GT(at, testing) << row.helpName << " stands among what a person uses";
        } else {
            EXPECT_LT(at, testing) << row.helpName << " stands among the tests' options";
        }
    }
    // The keys come before the tests' options, and the tape's events after them.
    EXPECT_LT(help.find("\nKeys"), testing);
    EXPECT_GT(help.find("\nTape events"), testing);
}

}  // namespace
