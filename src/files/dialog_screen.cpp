/*
 * Paints the load and save dialog as text cells in a frame on rows 1 to 8, columns 10 to 70, and
 * the boxes that go with it. No state is kept here: the name and path parts are read from the
 * FileDialog at each call, so the key loop calls again after it changes the name. Later printing
 * covers earlier printing, so the order of calls decides what stays visible.
 */
#include "files/dialog_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "machine/code_page_437.h"
#include "services/text_screen.h"
#include "services/warning_box.h"

namespace files {

namespace {

constexpr int page = 0;
constexpr services::TextAttribute frameAttribute = 0x0E;
constexpr services::TextAttribute fieldAttribute = 0x1F;
constexpr services::TextAttribute cursorAttribute = 0x9E;

// For text with frame characters, which take several bytes in UTF-8 but one byte a cell in code
// page 437. Plain ASCII text needs no conversion and goes straight to printAt.
void print(machine::Machine& machine, std::string_view utf8, int row, int column, services::TextAttribute attribute) {
    services::printAt(machine, machine::cp437FromUtf8(utf8), row, column, attribute, page);
}

// Redraws the side walls along with the blanks, so a divider on a cleared row is lost too.
void clearFrameRows(machine::Machine& machine, int from, int to) {
    for (int row = from; row <= to; ++row) {
        print(machine, "║                                                           ║", row, 10, frameAttribute);
    }
}

// Centres label and part on a row; a text too long to centre starts at column 1.
void centredLine(machine::Machine& machine, int row, std::string_view label, std::string_view part) {
    // Counts bytes as cells, so both pieces must already be in a one-byte encoding.
    const int length = static_cast<int>(label.size() + part.size());
    // A label of 10 and a part of 12 make 22 characters, which start at column (80 - 22) / 2 = 29.
    const int column = std::max(1, (80 - length) / 2);
    services::printAt(machine, label, row, column, 0x0F, page);
    services::printAt(machine, part, row, column + static_cast<int>(label.size()), frameAttribute, page);
}

}  // namespace

void drawDialogFrame(machine::Machine& machine, DialogMode mode) {
    services::printAt(machine, std::string(59, ' '), nameRow, 11, fieldAttribute, page);
    print(machine, "╔═══════════════════════════════════════════════════════════╗", 1, 10, frameAttribute);
    clearFrameRows(machine, 2, 7);
    print(machine, "╚═══════════════════════════════════════════════════════════╝", 8, 10, frameAttribute);
    const bool save = mode == DialogMode::Save;
    services::printAt(machine,
                      save ? "                     Save Current File                     "
                           : "                       Load Text File                      ",
                      2, 11, fieldAttribute, page);
    services::printAt(machine,
                      save ? " Enter A File Name To Save This File Under.  You Can Enter "
                           : " Enter A File Name To Load.  You Can Enter A Path Name If  ",
                      4, 11, 0x0F, page);
    services::printAt(machine,
                      save ? " A Path Name If You Want To Save To A Different Directory. "
                           : " You Need To Load From A Different Directory.              ",
                      5, 11, 0x0F, page);
    // The dividers come after clearFrameRows, which would blank them.
    for (const int row : {3, 6}) {
        print(machine, "╟───────────────────────────────────────────────────────────╢", row, 10, frameAttribute);
    }
}

void drawNameField(machine::Machine& machine, const FileDialog& dialog) {
    // Blanks columns 12 to 69 first, so that nothing of an earlier name shows behind a shorter
    // one.
    services::printAt(machine, std::string(58, ' '), nameRow, nameColumn, fieldAttribute, page);
    services::printAt(machine, dialog.nameText, nameRow, nameColumn, fieldAttribute, page);
    services::printAt(machine, "_", nameRow, nameColumn + static_cast<int>(dialog.nameText.size()), cursorAttribute,
                      page);
}

// Good for the loss of one character only, as the rest of the field is not blanked. When ABC
// becomes AB, the new underscore covers the C in column 14 and the space covers the old underscore
// in column 15.
void drawNameAfterErase(machine::Machine& machine, const FileDialog& dialog) {
    services::printAt(machine, dialog.nameText, nameRow, nameColumn, fieldAttribute, page);
    services::printAt(machine, "_ ", nameRow, nameColumn + static_cast<int>(dialog.nameText.size()), cursorAttribute,
                      page);
}

void showProgress(machine::Machine& machine, const FileDialog& dialog, std::string_view label1,
                  std::string_view label2) {
    // Takes the divider on row 6 and the name on row 7 away as well; drawLoadWorking writes on
    // those two rows, so it has to come after this.
    clearFrameRows(machine, 4, 7);
    centredLine(machine, 4, label1, dialog.fileNamePart);
    centredLine(machine, 5, label2, dialog.dirPart);
}

void drawLoadWorking(machine::Machine& machine) {
    services::printAt(machine, "Working:     Press Esc To Exit", 6, 25, 0x0B, page);
    services::printAt(machine, "Converting Line # ", 7, 29, 0x0F, page);
}

void drawOverwriteBox(machine::Machine& machine) {
    services::setCursor(machine, 1, 1, false);
    // The box covers rows 4 to 6, columns 27 to 53. This area is the same size, one row down and
    // one column right, and is recoloured first so that only its right and bottom edges show.
    services::recolourRect(machine, 5, 28, 7, 54, 0x08, page);
    print(machine, "╔═════════════════════════╗", 4, 27, 0x0C);
    print(machine, "║                         ║", 5, 27, 0x0C);
    print(machine, "╚═════════════════════════╝", 6, 27, 0x0C);
    services::printAt(machine, "File Exists, Overwrite?", 5, 29, 0x0F, page);
}

// The first line is 45 characters plus the digits of the number, so four digits make 49, the
// length at which drawRefusalBox cuts its lines.
void drawImportCutBox(machine::Machine& machine, int lines) {
    const std::array<std::string, 2> text{
        "Text too long: the first " + std::to_string(lines) + " lines were imported",
        "Press any key to return to the editor.",
    };
    services::drawWarningBox(machine, 11, 14, 51, text);
}

void drawRefusalBox(machine::Machine& machine, std::string_view reason) {
    std::vector<std::string> text;
    // With <= an empty reason still gives one blank line, and so does a line feed at the end. For
    // "AB\nCD" the starts are 0 and 3, then 6 is past the size of 5 and the loop ends.
    for (std::size_t start = 0; start <= reason.size();) {
        std::size_t end = reason.find('\n', start);
        if (end == std::string_view::npos) end = reason.size();
        // A longer line is cut at 49 characters, not wrapped, so the reason must bring its own
        // line feeds.
        text.emplace_back(reason.substr(start, std::min<std::size_t>(end - start, 49)));
        start = end + 1;
    }
    text.emplace_back("Press any key to return to the editor.");
    services::drawWarningBox(machine, 11, 14, 51, text);
}

void drawDiskErrorText(machine::Machine& machine) {
    // Rows 4 to 7 also hold the overwrite box and its shadow, so an error after that question
    // leaves no trace of it.
    clearFrameRows(machine, 4, 7);
    services::printAt(machine, "               There has been a disk error.                ", 4, 11, 0x0C, page);
    services::printAt(machine, "  Make Sure The Drive Is Ready And The File Name Is Valid. ", 6, 11, 0x0F, page);
}

}  // namespace files
