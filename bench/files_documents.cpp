// Imports of documents and of text in UTF-16 through the real program,
// headless, to the editor: a 300-page .docx and a 100-page PDF that
// LibreOffice made, and a 1 MB UTF-16 file beside the same text in ASCII
// (with and without typographic quotes, which go through ICU). Wall time
// of the whole tape, less that of a tape that only opens and closes the
// dialog; and the conversion alone, for the part of it the script holds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document_files.h"
#include "documents/readers/readers.h"
#include "files/import_source.h"
#include "bench_support.h"
#include "files/text_import.h"
#include "host/common/host_options.h"
#include "host/headless/run_headless.h"

namespace {

namespace fs = std::filesystem;

// The best of three runs of an import of the file, and the rows it made.
std::pair<double, std::uintmax_t> importSeconds(const fs::path& disk, const std::string& name) {
    std::string tape =
        "key F5\nkey Backspace Backspace Backspace Backspace Backspace Backspace Backspace Backspace\n"
        "key Backspace Backspace Backspace Backspace\ntext C:\\" +
        name + "\n";
    // The box of a cut import waits for a key; a save shows how many rows were made.
    tape +=
        "key Enter\nwait 60000\nkey Space\nkey F10\nkey Backspace Backspace Backspace Backspace Backspace Backspace\n"
        "key Backspace Backspace Backspace Backspace Backspace Backspace\ntext C:\\OUT\nkey Enter\nquit\n";
    double best = 1e9;
    std::uintmax_t rows = 0;
    for (int run = 0; run < 3; ++run) {
        fs::remove(disk / "OUT.SRL");
        best = std::min(best, bench::headlessTapeSeconds(disk, tape));
        std::error_code error;
        rows = fs::file_size(disk / "OUT.SRL", error) / 34;
    }
    return {best, rows};
}

// The conversion alone, as the import feeds the word wrap, until the rows are full.
double conversionSeconds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const auto start = std::chrono::steady_clock::now();
    files::TextImport import(5000);
    files::convertForImport(
        [&](std::span<std::uint8_t> buffer) {
            in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
            return static_cast<std::size_t>(in.gcount());
        },
        file.filename().string(),
        [&](std::string_view text) {
            for (const char c : text) {
                if (import.feed(static_cast<std::uint8_t>(c)) == files::TextImport::Step::Stop) return false;
            }
            return true;
        },
        documents::linkedDocumentReaders);
    import.finish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / "scriptroller-bench-documents";
    const fs::path disk = root / "disk";
    fs::remove_all(root);
    fs::create_directories(disk);
    const double baseline = bench::headlessTapeSeconds(disk, "key F5\nkey Esc\nquit\n");
    std::printf("start, F5, Esc and stop only: %.3f s\n", baseline);

    struct File {
        std::string label;
        std::string name;
    };
    std::vector<File> files;
    // 1 MB of UTF-16 and the same text in ASCII, plain and typographic.
    for (const bool typographic : {false, true}) {
        std::string prose = bench::speechProse(100000, typographic);
        std::string ascii = prose;
        if (typographic) {
            // What the import makes of the marks, so that both hold the same text.
            for (const std::string& mark : {std::string("\xE2\x80\x9C"), std::string("\xE2\x80\x9D")}) {
                for (std::size_t at = 0; (at = ascii.find(mark, at)) != std::string::npos;) ascii.replace(at, 3, "\"");
            }
            for (std::size_t at = 0; (at = ascii.find("\xE2\x80\x99", at)) != std::string::npos;)
                ascii.replace(at, 3, "'");
            for (std::size_t at = 0; (at = ascii.find("\xC3\xA9", at)) != std::string::npos;) ascii.replace(at, 2, "e");
        }
        ascii.resize(std::min<std::size_t>(ascii.size(), 512 * 1024));
        const std::string suffix = typographic ? "Q" : "";
        std::ofstream(disk / ("ASCII" + suffix + ".TXT"), std::ios::binary) << ascii;
        files.push_back(
            {"512 KB of ASCII" + std::string(typographic ? " (the same made ASCII)" : ""), "ASCII" + suffix + ".TXT"});
        // UTF-16 of the prose before the marks were made ASCII, cut to 1 MB.
        std::string wide;
        if (typographic) {
            // Characters as UTF-16LE: the marks are one unit each.
            wide = "\xFF\xFE";
            for (std::size_t k = 0; k < prose.size() && wide.size() < (1u << 20);) {
                const auto c = static_cast<unsigned char>(prose[k]);
                if (c == 0xE2) {
                    const auto code =
                        static_cast<std::uint16_t>(0x2000 | ((prose[k + 1] & 0x3F) << 6) | (prose[k + 2] & 0x3F));
                    wide += static_cast<char>(code & 0xFF);
                    wide += static_cast<char>(code >> 8);
                    k += 3;
                } else if (c == 0xC3) {
                    wide += static_cast<char>(0xC0 | (prose[k + 1] & 0x3F));
                    wide += '\0';
                    k += 2;
                } else {
                    wide += static_cast<char>(c);
                    wide += '\0';
                    ++k;
                }
            }
        } else {
            wide = bench::utf16le(ascii);
        }
        wide.resize(std::min<std::size_t>(wide.size(), 1u << 20));
        std::ofstream(disk / ("UTF16" + suffix + ".TXT"), std::ios::binary) << wide;
        files.push_back(
            {"1 MB of UTF-16" + std::string(typographic ? " with quotes and accents" : ""), "UTF16" + suffix + ".TXT"});
    }
    if (bench::haveOfficeTools()) {
        const auto start = std::chrono::steady_clock::now();
        const bool docx = bench::makeOfficeDocument(root / "docx", bench::speechProse(300 * bench::wordsPerPage, true),
                                                    "docx", disk / "TALK.DOCX");
        const bool pdf = bench::makeOfficeDocument(root / "pdf", bench::speechProse(100 * bench::wordsPerPage, true, 2),
                                                   "pdf", disk / "TALK.PDF");
        std::printf(
            "documents made by pandoc and LibreOffice in %.1f s: .docx %s (%ju bytes, %d words), PDF %s (%d pages)\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), docx ? "made" : "FAILED",
            static_cast<std::uintmax_t>(docx ? fs::file_size(disk / "TALK.DOCX") : 0), 300 * bench::wordsPerPage,
            pdf ? "made" : "FAILED", pdf ? bench::pdfPages(disk / "TALK.PDF") : 0);
        if (docx) files.push_back({"300-page .docx", "TALK~1.DOC"});
        if (pdf) files.push_back({"100-page PDF", "TALK.PDF"});
    } else {
        std::printf("pandoc or soffice is missing: the documents are not measured\n");
    }
    for (const File& file : files) {
        const auto [seconds, rows] = importSeconds(disk, file.name);
        fs::path host = disk / file.name;
        if (file.name == "TALK~1.DOC") host = disk / "TALK.DOCX";
        std::printf(
            "%-44s import to the editor: %.3f s wall (%.3f s over the dialog alone); %ju rows; "
            "conversion alone %.4f s\n",
            file.label.c_str(), seconds, seconds - baseline, rows, conversionSeconds(host));
    }
    fs::remove_all(root);
    return 0;
}
