/*
 * Builds the screen that the configuration dialog tests expect. configDialog() draws the dialog,
 * and ScreenCells splits a screen dump into cells so that the dialog's rectangle can be laid over
 * a dump of the editor. The result is turned back into text in the format the constructor reads,
 * ready to compare with a tape's files.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "machine/code_page_437.h"
#include "support/expected_screen.h"

namespace test {

// The configuration dialog as it must look with the given values shown.
inline ExpectedScreen configDialog(const std::string& smoothing, const std::string& drawSize,
                                   const std::string& delay) {
    ExpectedScreen s;
    s.put(3, 24, 15, "╔══════════════════════════════╗");
    // Rows 7 and 9 are left out because they hold the dividers. The frame goes in before the
    // texts, which land on cells it fills with spaces.
    for (const int row : {4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
        s.put(row, 24, 15, "║                              ║");
    }
    s.put(7, 24, 15, "╟──────────────────────────────╢");
    s.put(9, 24, 15, "╠══════════════════════════════╣");
    s.put(23, 24, 15, "╚══════════════════════════════╝");
    s.put(10, 25, 14, "To make a change, press one of");
    s.put(11, 25, 14, "the letters next to the entry.");
    s.put(12, 25, 14, "Press S to save or Esc to exit").put(12, 31, 11, "S").put(12, 44, 11, "Esc");
    // The sentence goes in first and its opening words are put again in attribute 11, so the order
    // of the two calls matters.
    s.put(14, 25, 15, "Smoothing Factor: Delay that").put(14, 25, 11, "Smoothing Factor");
    s.put(15, 25, 15, "reduces skipping. Experiment");
    s.put(16, 25, 15, "to find your best setting.");
    s.put(18, 25, 15, "Draw Size: Set to 1 for smooth").put(18, 25, 11, "Draw Size");
    s.put(19, 25, 15, "(slow) display, 3 for fastest.");
    s.put(21, 25, 15, "Default Delay: Display speed.").put(21, 25, 11, "Default Delay");
    s.put(22, 25, 15, "Lower numbers = faster speed.");
    s.put(4, 26, 11, "Smoothing Factor = ").put(5, 26, 11, "       Draw Size = ").put(6, 26, 11, "   Default Delay = ");
    s.put(4, 51, 31, "+-").put(5, 51, 31, "123").put(6, 51, 31, "<>");
    // The labels are 19 characters long and start in column 26, so the values begin in column 26 +
    // 19 = 45.
    s.put(4, 45, 15, smoothing).put(5, 45, 15, drawSize).put(6, 45, 15, delay);
    s.put(8, 28, 14, "Save Setup or Esc to Exit").put(8, 28, 31, "S").put(8, 42, 31, "Esc");
    return s;
}

// A screen as the tape writes it, cell by cell: characters and attributes.
struct ScreenCells {
    std::vector<std::vector<char32_t>> characters;
    std::vector<std::vector<std::string>> attributes;

    // A line that is not valid UTF-8 becomes an empty row, and at() in overlay() then throws if
    // that row is needed.
    ScreenCells(const std::string& screenText, const std::string& attrsText) {
        std::istringstream screen(screenText);
        std::istringstream attrs(attrsText);
        std::string line;
        while (std::getline(screen, line)) characters.push_back(machine::decodeUtf8(line).value_or(std::vector<char32_t>{}));
        while (std::getline(attrs, line)) {
            std::istringstream words(line);
            std::vector<std::string> row;
            for (std::string word; words >> word;) row.push_back(word);
            attributes.push_back(row);
        }
    }

    // Copies the cells of rows row1..row2, columns column1..column2 (from 1) of another screen.
    void overlay(const ScreenCells& top, int row1, int column1, int row2, int column2) {
        // Both ends are included: 3, 24, 23, 55 copies indexes 2 to 22 and 23 to 54, which is 21
        // rows of 32 cells.
        for (int row = row1 - 1; row < row2; ++row) {
            for (int column = column1 - 1; column < column2; ++column) {
                characters.at(row).at(column) = top.characters.at(row).at(column);
                attributes.at(row).at(column) = top.attributes.at(row).at(column);
            }
        }
    }

    std::string screenText() const {
        std::string out;
        for (const auto& row : characters) {
            for (const char32_t c : row) machine::appendUtf8(out, c);
            // getline() dropped the line end, so each row gets one back, the last row too.
            out += '\n';
        }
        return out;
    }

    std::string attrsText() const {
        std::string out;
        for (const auto& row : attributes) {
            for (std::size_t i = 0; i < row.size(); ++i) out += (i ? " " : "") + row[i];
            out += '\n';
        }
        return out;
    }
};

}  // namespace test
