/*
 * Feeds command lines to host::parseHostOptions and checks which word becomes the file to open and
 * which words join into the command tail. Each table row runs through one parameterized test that
 * makes a real file, puts its path in place of the word "FILE", parses, and only then compares. A
 * separate test gives two existing paths and expects a usage error instead of options.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <ostream>

#include "host/common/host_options.h"

namespace {

// Words after the options: those that name an existing file (before "--")
// are the file to open, the rest the command tail.
struct WordsCase {
    const char* name;
    std::vector<std::string> arguments;  // "FILE" and "OTHER" stand for two files that exist
    std::string tail;
    std::string startFile;  // "FILE", or empty for none
};

void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }

class StartFileWords : public testing::TestWithParam<WordsCase> {};

TEST_P(StartFileWords, SplitFileAndTail) {
    const WordsCase& c = GetParam();
    // The process id keeps test processes that run side by side from removing each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("scriptroller-words-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "speech.txt") << "x";
    std::vector<std::string> arguments;
    for (const std::string& word : c.arguments) {
        arguments.push_back(word == "FILE" ? (folder / "speech.txt").string() : word);
    }
    const auto parsed = host::parseHostOptions(arguments);
    std::error_code error;
    // Removal waits until parsing is done, because the parser's choice depends on the file
    // existing, and comes before the ASSERTs, which return early and would leave the folder
    // behind. With the error_code a failed removal does not throw.
    std::filesystem::remove_all(folder, error);
    ASSERT_TRUE(std::holds_alternative<host::HostOptions>(parsed));
    const auto& options = std::get<host::HostOptions>(parsed);
    const std::string path = (folder / "speech.txt").string();
    // A tail of "FILE" means the word stayed in the tail, so the full path is expected there.
    EXPECT_EQ(options.commandTail, c.tail == "FILE" ? path : c.tail);
    if (c.startFile.empty()) {
        EXPECT_FALSE(options.machine.startFile);
    } else {
        ASSERT_TRUE(options.machine.startFile);
        EXPECT_EQ(options.machine.startFile->filename(), "speech.txt");
    }
}

// In the row with "v", "FILE", "/h" the file's word drops out and the others join with one space:
// "v /h".
INSTANTIATE_TEST_SUITE_P(CommandLines, StartFileWords,
                         testing::Values(WordsCase{"a_file_alone", {"FILE"}, "", "FILE"},
                                         WordsCase{
                                             "after_the_options", {"--headless", "--mouse", "0", "FILE"}, "", "FILE"},
                                         WordsCase{"tail_words_around_it", {"v", "FILE", "/h"}, "v /h", "FILE"},
                                         WordsCase{"the_separator_after_it", {"FILE", "--", "e"}, "e", "FILE"},
                                         WordsCase{"after_the_separator_it_is_tail", {"--", "FILE"}, "FILE", ""},
                                         WordsCase{"words_that_name_nothing",
                                                   {"speech-that-is-not-there.txt", "e"},
                                                   "speech-that-is-not-there.txt e",
                                                   ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartFileWords, OneFileAtATime) {
    const auto folder = std::filesystem::temp_directory_path();
    // The same existing directory given twice still counts as two files.
    const auto parsed = host::parseHostOptions({folder.string(), folder.string()});
    ASSERT_TRUE(std::holds_alternative<host::UsageError>(parsed));
    EXPECT_NE(std::get<host::UsageError>(parsed).message.find("one file"), std::string::npos);
}

}  // namespace
