// The help and the manual page are made from the option and key tables: every
// option and key of the tables is in both, and neither names an option the
// program does not take.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

// The manual page's source with roff's escapes of the minus taken out, and
// the section from heading to the next.
std::string manualSection(const std::string& heading) {
    std::string page = readFile(SCRIPTROLLER_MANUAL_PAGE);
    for (std::size_t at = 0; (at = page.find("\\-", at)) != std::string::npos;) page.erase(at, 1);
    const std::size_t start = page.find(".SH " + heading + "\n");
    if (start == std::string::npos) return {};
    return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

// The words of a help name ("--tape FILE", "-h, --help") that are options.
std::vector<std::string> spellings(std::string_view helpName) {
    std::vector<std::string> found;
    const std::string text(helpName);
    const std::regex option("(^|[ ,])(--?[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[2]);
    }
    return found;
}

TEST(HelpAndManual, ListEveryOptionOfTheTable) {
    const std::string help = host::helpText();
    const std::string options = manualSection("OPTIONS");
    ASSERT_FALSE(options.empty()) << "no OPTIONS in " SCRIPTROLLER_MANUAL_PAGE;
    for (const host::HostOptionRow& row : host::hostOptionTable()) {
        ASSERT_FALSE(spellings(row.helpName).empty()) << "a row shown as '" << row.helpName << "'";
        if (!row.name.empty()) {
            EXPECT_EQ(spellings(row.helpName).front(), row.name) << "the help names it otherwise";
        }
        EXPECT_NE(help.find("\n  " + std::string(row.helpName) + " "), std::string::npos)
            << row.helpName << " is not in the help";
        for (const std::string& name : spellings(row.helpName)) {
            EXPECT_NE(options.find(name), std::string::npos) << name << " is not in the manual's OPTIONS";
        }
        EXPECT_NE(options.find(host::helpSectionHeading(row.section)), std::string::npos)
            << "the manual has no heading for " << row.helpName;
    }
}

TEST(HelpAndManual, NameNoOptionTheProgramLacks) {
    std::set<std::string> known{"--"};
    for (const host::HostOptionRow& row : host::hostOptionTable()) {
        for (const std::string& name : spellings(row.helpName)) known.insert(name);
    }
    const std::regex option("--[a-z][a-z-]*[a-z]");
    for (const auto& [where, text] : {std::pair{"the help", host::helpText()},
                                      std::pair{"the usage", host::usageText()},
                                      std::pair{"the manual", readFile(SCRIPTROLLER_MANUAL_PAGE)}}) {
        std::string plain = text;
        for (std::size_t at = 0; (at = plain.find("\\-", at)) != std::string::npos;) plain.erase(at, 1);
        for (auto it = std::sregex_iterator(plain.begin(), plain.end(), option); it != std::sregex_iterator(); ++it) {
            EXPECT_TRUE(known.count(it->str())) << where << " names " << it->str() << ", which no row takes";
        }
    }
}

// Text with its line breaks and indents as single spaces, as wrapped lines read.
std::string unwrapped(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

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
    EXPECT_LT(help.find("Keys"), testing);
    EXPECT_GT(help.find("Tape events"), testing);
}

}  // namespace
