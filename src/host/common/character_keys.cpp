#include "host/common/character_keys.h"

#include <array>
#include <string_view>

namespace host {

namespace {

// Scan codes of the US layout, by the character on the key, unshifted and shifted.
struct KeyRow {
    std::uint8_t scanCode;
    char normal;
    char shifted;
};

constexpr std::array<KeyRow, 47> layout{{
    {2, '1', '!'},  {3, '2', '@'},  {4, '3', '#'},  {5, '4', '$'},  {6, '5', '%'},   {7, '6', '^'},
    {8, '7', '&'},  {9, '8', '*'},  {10, '9', '('}, {11, '0', ')'}, {12, '-', '_'},  {13, '=', '+'},
    {16, 'q', 'Q'}, {17, 'w', 'W'}, {18, 'e', 'E'}, {19, 'r', 'R'}, {20, 't', 'T'},  {21, 'y', 'Y'},
    {22, 'u', 'U'}, {23, 'i', 'I'}, {24, 'o', 'O'}, {25, 'p', 'P'}, {26, '[', '{'},  {27, ']', '}'},
    {30, 'a', 'A'}, {31, 's', 'S'}, {32, 'd', 'D'}, {33, 'f', 'F'}, {34, 'g', 'G'},  {35, 'h', 'H'},
    {36, 'j', 'J'}, {37, 'k', 'K'}, {38, 'l', 'L'}, {39, ';', ':'}, {40, '\'', '"'}, {41, '`', '~'},
    {43, '\\', '|'}, {44, 'z', 'Z'}, {45, 'x', 'X'}, {46, 'c', 'C'}, {47, 'v', 'V'}, {48, 'b', 'B'},
    {49, 'n', 'N'}, {50, 'm', 'M'}, {51, ',', '<'}, {52, '.', '>'}, {53, '/', '?'},
}};

}  // namespace

std::uint16_t keyWordForCharacter(std::uint8_t character) {
    std::uint8_t scanCode = 0;
    switch (character) {
    case ' ': scanCode = 57; break;
    case 8: scanCode = 14; break;
    case 9: scanCode = 15; break;
    case 13: scanCode = 28; break;
    case 27: scanCode = 1; break;
    default:
        for (const KeyRow& row : layout) {
            if (row.normal == static_cast<char>(character) || row.shifted == static_cast<char>(character)) {
                scanCode = row.scanCode;
                break;
            }
        }
    }
    return static_cast<std::uint16_t>((scanCode << 8) | character);
}

}  // namespace host
