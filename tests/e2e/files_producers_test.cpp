// One text as the programs people write scripts with save it, imported
// with F5 and saved again: every producer's file gives the same words.
// The documents are made by LibreOffice and pandoc here, once per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "e2e/files_tapes.h"
#include "support/document_builder.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;
using test::files::driveC;
using test::files::erased;
using test::files::typed;

// The text has a heading of each level, a list, a paragraph longer than a script line, and
// characters outside ASCII that the import spells out, such as the euro sign that becomes EUR. Its
// words must stay in step with sourceText and expectedWords: a word changed in one of the three
// has to change in the others.
const std::string sourceMarkdown =
    "# The Opening\n\n"
    "Good evening, everyone. It\u2019s a pleasure to be here in the caf\u00E9 tonight \u2014 truly.\n\n"
    "We will talk about \u201Cprompters\u201D, the machines that let a speaker look the audience in the eye while "
    "reading every word of a long script without a pause, at \u20AC5 a seat.\n\n"
    "## Three Things\n\n"
    "- First, speak slowly.\n"
    "- Second, look up often, and smile at the people in the back row.\n"
    "- Third, rehearse.\n\n"
    "Na\u00EFve fa\u00E7ades aside, the last paragraph ends here.\n";

// The same without its marks, as a plain text file holds it.
const std::string sourceText =
    "The Opening\r\n\r\n"
    "Good evening, everyone. It\u2019s a pleasure to be here in the caf\u00E9 tonight \u2014 truly.\r\n\r\n"
    "We will talk about \u201Cprompters\u201D, the machines that let a speaker look the audience in the eye while "
    "reading every word of a long script without a pause, at \u20AC5 a seat.\r\n\r\n"
    "Three Things\r\n\r\n"
    "First, speak slowly.\r\n"
    "Second, look up often, and smile at the people in the back row.\r\n"
    "Third, rehearse.\r\n\r\n"
    "Na\u00EFve fa\u00E7ades aside, the last paragraph ends here.\r\n";

// What the large letters show of it, word for word.
const std::string expectedWords =
    "The Opening Good evening, everyone. It's a pleasure to be here in the cafe tonight - truly. We will talk "
    "about \"prompters\", the machines that let a speaker look the audience in the eye while reading every word of "
    "a long script without a pause, at EUR5 a seat. Three Things First, speak slowly. Second, look up often, and "
    "smile at the people in the back row. Third, rehearse. Naive facades aside, the last paragraph ends here.";

// Inside single quotes the shell takes spaces, braces and double quotes literally, which the PDF
// export options further down rely on. The word itself must hold no single quote, as that would
// end the quoting early.
std::string shellWord(const std::string& word) { return "'" + word + "'"; }
std::string shellWord(const fs::path& path) { return shellWord(path.string()); }

// LibreOffice converting one file, with a profile of its own that goes with it.
void libreOffice(const fs::path& folder, const std::string& format, const fs::path& input) {
    // The process number keeps test processes that run side by side apart, since LibreOffice
    // instances cannot share one profile.
    const fs::path profile = fs::temp_directory_path() / ("scriptroller-office-" + std::to_string(::getpid()));
    test::runCommand("soffice -env:UserInstallation=file://" + profile.string() + " --headless --convert-to " +
                     shellWord(format) + " --outdir " + shellWord(folder) + " " + shellWord(input) +
                     " >/dev/null 2>&1");
    // Calls in one process reuse the same path, so removing it here makes each conversion start
    // from a new profile.
    fs::remove_all(profile);
}

// The shell prints where it finds a command and prints nothing when there is none, so empty output
// means not installed.
bool haveProducers() {
    return !test::runCommand("command -v soffice").empty() && !test::runCommand("command -v pandoc").empty();
}

// The script's words after the file was imported and saved.
std::string importedWords(const test::TempDir& dir, const std::string& name) {
    // OUT.SRL from the producer before would otherwise pass for this one's result, and the save
    // would stop to ask before writing over it.
    fs::remove(dir.path() / "disk" / "OUT.SRL");
    // Both dialogs open with a name already in the field, so it is erased before the new one is
    // typed.
    const auto result = test::runTape(dir,
                                      "key F5\n" + erased(20) + typed(name) +
                                          "key Enter\nwait 5000\nscreen e.txt\n"
                                          "key F10\n" +
                                          erased(20) + typed("OUT") + "key Enter\n",
                                      driveC(dir));
    // A failed run comes back as text that cannot equal the expected words, so the caller's
    // comparison prints the reason.
    if (result.status != 0) return "status " + std::to_string(result.status) + ": " + result.messages();
    std::istringstream script(dir.read("disk/OUT.SRL"));
    // Splitting at white space drops the padding, line breaks and blank lines of the script, so
    // only the words and their order count: "The Opening", a blank line and "Good evening," become
    // "The Opening Good evening,".
    std::string words;
    for (std::string word; script >> word;) words += (words.empty() ? "" : " ") + word;
    // With no words at all, the screen after the import is returned instead, so the failure shows
    // what the program displayed.
    return words.empty() ? dir.read("e.txt") : words;
}

TEST(Producers, EveryProducerGivesTheSameWords) {
    if (!haveProducers()) GTEST_SKIP() << "soffice or pandoc is not installed";
    test::TempDir dir;
    const fs::path disk = dir.path() / "disk";
    fs::create_directories(disk);
    dir.write("disk/source.md", sourceMarkdown);
    // pandoc from the Markdown; LibreOffice from pandoc's documents.
    for (const char* format : {"docx", "odt"}) {
        test::runCommand("pandoc " + shellWord(disk / "source.md") + " -o " +
                         shellWord(disk / ("pandoc." + std::string(format))));
    }
    test::runCommand("pandoc " + shellWord(disk / "source.md") + " -o " + shellWord(disk / "web.html"));
    test::runCommand("pandoc " + shellWord(disk / "source.md") + " -t markdown -o " + shellWord(disk / "pandocmd.md"));
    // LibreOffice keeps the base name, so pandoc.odt converts to pandoc.docx. Written straight to
    // the disk folder, that would replace pandoc's own document, which the next call reads.
    fs::create_directories(dir.path() / "office");
    libreOffice(dir.path() / "office", "docx", disk / "pandoc.odt");
    libreOffice(dir.path() / "office", "odt", disk / "pandoc.docx");
    libreOffice(dir.path() / "office", "pdf", disk / "pandoc.odt");
    for (const char* format : {"docx", "odt", "pdf"}) {
        // With an error code, a conversion that produced nothing does not throw here; the other
        // producers are still compared.
        std::error_code error;
        fs::rename(dir.path() / "office" / ("pandoc." + std::string(format)), disk / ("office." + std::string(format)),
                   error);
    }
    // The byte order mark U+FEFF goes in front by hand, low byte first here and high byte first in
    // the next file.
    dir.write("disk/notepad.txt", "\xFF\xFE" + test::encodedText(sourceText, "UTF-16LE"));
    dir.write("disk/unicodbe.txt", "\xFE\xFF" + test::encodedText(sourceText, "UTF-16BE"));
    dir.write("disk/utf8-bom.txt", "\xEF\xBB\xBF" + sourceText);
    // This file carries no mark, so nothing at its start tells the encoding.
    dir.write("disk/windows.txt", test::encodedText(sourceText, "windows-1252"));

    // The 8.3 names DOS gives them: the listing shows them, F5 takes them.
    const struct {
        const char* producer;
        // A four-letter extension does not fit 8.3, so pandoc.docx becomes PANDOC~1.DOC, while
        // pandoc.odt fits and only turns to capitals.
        const char* dosName;
    } files[] = {
        {"Markdown as written", "SOURCE.MD"},
        {"pandoc .docx", "PANDOC~1.DOC"},
        {"pandoc .odt", "PANDOC.ODT"},
        {"pandoc HTML", "WEB~1.HTM"},
        {"pandoc Markdown", "PANDOCMD.MD"},
        {"LibreOffice .docx", "OFFICE~1.DOC"},
        {"LibreOffice .odt", "OFFICE.ODT"},
        {"LibreOffice PDF", "OFFICE.PDF"},
        {"Notepad's Unicode (UTF-16LE)", "NOTEPAD.TXT"},
        {"UTF-16BE", "UNICODBE.TXT"},
        {"UTF-8 with a BOM", "UTF8-BOM.TXT"},
        {"Windows-1252", "WINDOWS.TXT"},
    };
    for (const auto& file : files) {
        // A mismatch does not end the loop, so one run reports every producer that differs.
        EXPECT_EQ(importedWords(dir, file.dosName), expectedWords) << file.producer << " (" << file.dosName << ")";
    }
}

TEST(Producers, APdfWithAPasswordIsRefused) {
    if (!haveProducers()) GTEST_SKIP() << "soffice or pandoc is not installed";
    test::TempDir dir;
    const fs::path disk = dir.path() / "disk";
    fs::create_directories(disk);
    dir.write("disk/talk.md", sourceMarkdown);
    // The unprotected document stays outside the disk folder, as it is only the input for the PDF.
    test::runCommand("pandoc " + shellWord(disk / "talk.md") + " -o " + shellWord(dir.path() / "talk.odt"));
    libreOffice(disk,
                "pdf:writer_pdf_Export:{\"EncryptFile\":{\"type\":\"boolean\",\"value\":\"true\"},"
                "\"DocumentOpenPassword\":{\"type\":\"string\",\"value\":\"secret\"}}",
                dir.path() / "talk.odt");
    // LibreOffice's messages are discarded, so a failed export is caught here, before the tape
    // looks for the file.
    ASSERT_TRUE(fs::exists(disk / "talk.pdf"));
    const auto result =
        test::runTape(dir, "key F5\n" + erased(20) + typed("TALK.PDF") + "key Enter\nwait 3000\nscreen box.txt\n",
                      driveC(dir));
    // The refusal is a box on the screen and not a failed run, so the status is still 0.
    ASSERT_EQ(result.status, 0) << result.messages();
    EXPECT_NE(dir.read("box.txt").find("This PDF is protected by a password."), std::string::npos)
        << dir.read("box.txt");
}

}  // namespace
