#pragma once

#include <poppler/cpp/poppler-document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

// The files of the import benchmarks, made as people make them: prose in
// Markdown, pandoc's OpenDocument of it, LibreOffice's .docx and PDF of
// that, and the same prose as text in UTF-16 and in ASCII.
namespace bench {

// LibreOffice sets pandoc's OpenDocument at about this many words a page.
inline constexpr int wordsPerPage = 620;

// Paragraphs of 40 to 120 words, a blank line between them; typographic
// quotes, apostrophes and an accented word now and then when typographic
// is set.
inline std::string speechProse(std::size_t words, bool typographic, unsigned seed = 1) {
    static const char* vocabulary[] = {"the",  "speaker", "reads", "slowly",    "and",   "clearly", "to",
                                       "a",    "hall",    "of",    "listeners", "who",   "wait",    "for",
                                       "each", "line",    "while", "prompter",  "rolls", "on"};
    std::mt19937 random(seed);
    std::string text;
    std::size_t count = 0;
    while (count < words) {
        const std::size_t length = 40 + random() % 81;
        for (std::size_t k = 0; k < length; ++k) {
            std::string word = vocabulary[random() % 20];
            if (k == 0) word[0] = static_cast<char>(word[0] - 32);
            if (typographic && random() % 17 == 0) word = "\xE2\x80\x9C" + word + "\xE2\x80\x9D";
            if (typographic && random() % 23 == 0) word += "\xE2\x80\x99s";
            if (typographic && random() % 29 == 0) word = "caf\xC3\xA9";
            text += word + (k + 1 < length ? " " : ".\n\n");
        }
        count += length;
    }
    return text;
}

inline bool haveOfficeTools() {
    return std::system("command -v pandoc >/dev/null && command -v soffice >/dev/null") == 0;
}

// pandoc's .odt of the Markdown, then LibreOffice's file of the format
// ("docx", "pdf") of that, at out. False when a tool failed.
inline bool makeOfficeDocument(const std::filesystem::path& work, const std::string& markdown,
                               const std::string& format, const std::filesystem::path& out) {
    namespace fs = std::filesystem;
    fs::create_directories(work);
    std::ofstream(work / "source.md") << markdown;
    const std::string quote = "'";
    if (std::system(("pandoc " + quote + (work / "source.md").string() + quote + " -o " + quote +
                     (work / "source.odt").string() + quote)
                        .c_str()) != 0) {
        return false;
    }
    const fs::path profile = work / "office-profile";
    const std::string command = "soffice -env:UserInstallation=file://" + profile.string() +
                                " --headless --convert-to " + format + " --outdir " + quote + work.string() + quote +
                                " " + quote + (work / "source.odt").string() + quote + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    fs::remove_all(profile);
    std::error_code error;
    fs::rename(work / ("source." + format), out, error);
    return status == 0 && !error;
}

inline int pdfPages(const std::filesystem::path& pdf) {
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(pdf.string()));
    return document ? document->pages() : 0;
}

// The text as Notepad saves it as "Unicode": UTF-16LE after its BOM.
inline std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

}  // namespace bench
