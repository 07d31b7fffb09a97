// Builds the prompter's stroke font: rasterises a bold sans-serif outline font
// into 20 x 42 cells, turns each pixel row into at most three runs and writes
// data/32col.fnt plus a contact sheet to look at.
//
//   font_generator [font.ttf] [output-folder]
//   font_generator --check file.fnt     only verifies an existing font file

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "contact_sheet.h"
#include "font_file.h"
#include "glyph_checks.h"
#include "glyph_design.h"
#include "png_writer.h"

namespace {

using namespace fontgen;

constexpr const char* defaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* defaultOutputFolder = "data";
constexpr int contactSheetScale = 3;

// The search limits keep their defaults: widths go down to 0.58 * 0.7 = 0.406, and emboldening is
// tried at 1.0, 1.5 and 2.0 pixels.
DesignRules designRules() {
    DesignRules rules;
    rules.baseStyle.pixelHeight = 41.0;  // cap height 30 rows, descenders down to row 41
    rules.baseStyle.widthScale = 0.58;   // the cell is less than half as wide as tall
    rules.baseStyle.emboldenX = 1.0;     // squeezed stems come out 4-6 px wide
    rules.baseStyle.hinted = true;
    rules.threshold = 128;
    rules.baselineRow = 32;
    return rules;
}

// Replaces any existing content. A failed open also makes the write fail, so the single test
// afterwards covers both.
void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// An empty file gives an empty vector, not an error; judging the content is left to the decoder.
std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the written file back the way the program will and compares it with
// what was meant to be written.
std::vector<std::string> verifyWrittenFont(const std::filesystem::path& path, const FontTable& expected) {
    const std::vector<unsigned char> bytes = readBytes(path);
    std::string error;
    const std::optional<FontTable> table = decodeFontFile(bytes, error);
    // Without a decoded table there is nothing to compare, so the decoding error is the only
    // problem returned.
    if (!table) return {error};
    std::vector<std::string> problems = checkRunBounds(*table);
    if (table->values != expected.values) problems.push_back("table read back differs from the one written");
    return problems;
}

// Returns 0 when the file passes and 1 when it is rejected. An unreadable file throws instead and
// ends in main with exit code 2.
int checkOnly(const std::filesystem::path& path) {
    const std::vector<unsigned char> bytes = readBytes(path);
    std::string error;
    const std::optional<FontTable> table = decodeFontFile(bytes, error);
    if (!table) {
        std::printf("FAILED: %s: %s\n", path.string().c_str(), error.c_str());
        return 1;
    }
    std::vector<std::string> problems = checkRunBounds(*table);
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        bool inked = false;
        for (int row = 0; row < rowCount; ++row) {
            // Drawable columns start at 2, so a run ending at column 0 cannot be ink and marks an
            // unused slot.
            for (const Run& run : rowAt(*table, glyph, row)) inked = inked || run.endX != 0;
        }
        // Glyph 0 must be blank and each other glyph must have ink, so a mismatch in either
        // direction is reported.
        if (inked != (glyph != 0)) {
            problems.push_back(std::string("'") + static_cast<char>(glyph + firstCode) +
                               (inked ? "' has ink" : "' is blank"));
        }
    }
    for (const std::string& line : problems) std::printf("FAILED: %s\n", line.c_str());
    if (problems.empty())
        std::printf("%s: %d bytes, all runs inside columns %d..%d\n", path.string().c_str(), fontFileSize, drawableLeft,
                    drawableRight);
    return problems.empty() ? 0 : 1;
}

int run(int argc, char** argv) {
    // Check mode needs exactly one path after the flag. With another argument count the first
    // argument is taken as the font path.
    if (argc == 3 && std::string_view(argv[1]) == "--check") return checkOnly(argv[2]);
    const std::string fontPath = argc > 1 ? argv[1] : defaultFontPath;
    const std::filesystem::path outputFolder = argc > 2 ? argv[2] : defaultOutputFolder;
    const DesignRules rules = designRules();

    const FontFace font = openFontFace(fontPath);
    FontDesign design;
    FontTable table;
    std::vector<std::string> missing;
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        const char32_t code = static_cast<char32_t>(glyph + firstCode);
        // A missing character does not stop the loop: the font's substitute glyph is designed in
        // its place, and the names gathered here become failures later, so one run reports them
        // all.
        if (code != U' ' && !hasGlyph(font, code)) missing.push_back(std::string(1, static_cast<char>(code)));
        // The space has no ink to fit, so it skips the search and gets a design with empty rows.
        design[glyph] = code == U' ' ? blankGlyph(code) : designGlyph(font, code, rules);
        for (int row = firstDrawnRow; row <= lastRow; ++row) {
            // Unused slots are copied too, so the table holds exactly what the design holds for
            // these rows.
            for (int k = 0; k < runsPerRow; ++k) setRun(table, glyph, row, k, design[glyph].rows[row].runs[k]);
        }
    }

    std::printf("font %s: %.0f px em, width x%.2f, embolden %.1f px in x, threshold %d/255, %s\n", fontPath.c_str(),
                rules.baseStyle.pixelHeight, rules.baseStyle.widthScale, rules.baseStyle.emboldenX, rules.threshold,
                rules.baseStyle.hinted ? "light hinting" : "unhinted");
    std::string squeezed;
    for (const GlyphDesign& glyph : design) {
        // The tolerance stops rounding in the computed widths from listing a glyph that kept the
        // base style. One step narrower is 0.58 * 0.98 = 0.5684, printed as x0.57.
        const bool narrower = glyph.style.widthScale < rules.baseStyle.widthScale - 1e-9;
        const bool reweighted = std::abs(glyph.style.emboldenX - rules.baseStyle.emboldenX) > 1e-9;
        // The space is skipped because its design carries the default RenderStyle, not the base
        // style, and would be listed as narrower and reweighted.
        if (glyph.code != U' ' && (narrower || reweighted)) {
            char text[48];
            std::snprintf(text, sizeof text, " %c=x%.2f/%.1fpx", static_cast<char>(glyph.code), glyph.style.widthScale,
                          glyph.style.emboldenX);
            squeezed += text;
        }
    }
    std::printf("narrower or reweighted (width/embolden):%s\n", squeezed.empty() ? " none" : squeezed.c_str());
    std::string nudged;
    for (const GlyphDesign& glyph : design) {
        if (glyph.verticalNudge != 0) {
            // A positive nudge moves ink towards higher row numbers, which is down; the sign
            // becomes the word and only the distance is printed.
            nudged += std::string(" ") + static_cast<char>(glyph.code) + (glyph.verticalNudge > 0 ? " down " : " up ") +
                      std::to_string(std::abs(glyph.verticalNudge));
        }
    }
    std::printf("moved to stay inside rows %d..%d:%s\n", rules.highestRow, lastRow,
                nudged.empty() ? " none" : nudged.c_str());

    // The checks take both the designs and the table, so the table must be completely filled
    // before this point.
    CheckReport report = checkFont(design, table, rules.baselineRow);
    // Missing characters join the measured failures, so they block writing in the same way.
    for (const std::string& name : missing) report.failures.push_back("font has no glyph for '" + name + "'");
    for (const std::string& line : report.notes) std::printf("  %s\n", line.c_str());
    for (const std::string& line : report.failures) std::printf("FAILED: %s\n", line.c_str());
    // Leaves before the output folder is touched, so a font that misses its goals does not replace
    // one written earlier.
    if (!report.failures.empty()) return 1;

    // Creates missing parent folders as well and accepts a folder that already exists.
    std::filesystem::create_directories(outputFolder);
    const std::filesystem::path fontFile = outputFolder / "32col.fnt";
    const std::filesystem::path sheetFile = outputFolder / "32col_contact_sheet.png";
    writeBytes(fontFile, encodeFontFile(table));
    writeBytes(sheetFile, encodePng(drawContactSheet(table, rules.baselineRow, contactSheetScale)));

    // The font's output stream was closed when writeBytes returned, so this reads the finished
    // file. On a mismatch both outputs stay on disk and the exit code is 1.
    const std::vector<std::string> problems = verifyWrittenFont(fontFile, table);
    for (const std::string& line : problems) std::printf("FAILED read-back: %s\n", line.c_str());
    if (!problems.empty()) return 1;
    std::printf("wrote %s (%d bytes, verified) and %s\n", fontFile.string().c_str(), fontFileSize,
                sheetFile.string().c_str());
    return 0;
}

}  // namespace

// Exit code 0 means success, 1 a font that failed its checks, and 2 an exception such as an
// unreadable font or an unwritable file.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "font_generator: %s\n", error.what());
        return 2;
    }
}
