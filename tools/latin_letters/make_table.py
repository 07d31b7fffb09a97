#!/usr/bin/env python3
"""Writes src/files/latin_letters.cpp: each Latin letter with accents (or a
ligature) and the plain letters the stroke font draws for it, from the
Unicode decompositions of Python's unicodedata and a short list of letters
that do not decompose."""
import sys
import unicodedata

RANGES = [(0x00C0, 0x024F), (0x1E00, 0x1EFF)]
# Letters with no decomposition to a base letter.
OWN = {
    0x00C6: "AE", 0x00E6: "ae", 0x00D0: "D", 0x00F0: "d", 0x00D8: "O", 0x00F8: "o",
    0x00DE: "TH", 0x00FE: "th", 0x00DF: "ss", 0x0110: "D", 0x0111: "d", 0x0126: "H",
    0x0127: "h", 0x0131: "i", 0x0132: "IJ", 0x0133: "ij", 0x0138: "k", 0x013F: "L",
    0x0140: "l", 0x0141: "L", 0x0142: "l", 0x0149: "'n", 0x014A: "N", 0x014B: "n",
    0x0152: "OE", 0x0153: "oe", 0x0166: "T", 0x0167: "t", 0x017F: "s", 0x0180: "b",
    0x0181: "B", 0x0187: "C", 0x0188: "c", 0x0189: "D", 0x018A: "D", 0x0191: "F",
    0x0192: "f", 0x0193: "G", 0x0197: "I", 0x0198: "K", 0x0199: "k", 0x019A: "l",
    0x019D: "N", 0x019E: "n", 0x01A4: "P", 0x01A5: "p", 0x01AB: "t", 0x01AC: "T",
    0x01AD: "t", 0x01AE: "T", 0x01B2: "V", 0x01B3: "Y", 0x01B4: "y", 0x01B5: "Z",
    0x01B6: "z", 0x01C4: "DZ", 0x01C5: "Dz", 0x01C6: "dz", 0x01C7: "LJ", 0x01C8: "Lj",
    0x01C9: "lj", 0x01CA: "NJ", 0x01CB: "Nj", 0x01CC: "nj", 0x01E4: "G", 0x01E5: "g",
    0x01F1: "DZ", 0x01F2: "Dz", 0x01F3: "dz", 0x0221: "d", 0x0234: "l", 0x0235: "n",
    0x0236: "t", 0x0237: "j", 0x023A: "A", 0x023B: "C", 0x023C: "c", 0x023D: "L",
    0x023E: "T", 0x023F: "s", 0x0240: "z", 0x0243: "B", 0x0244: "U", 0x0246: "E",
    0x0247: "e", 0x0248: "J", 0x0249: "j", 0x024C: "R", 0x024D: "r", 0x024E: "Y",
    0x024F: "y", 0x1E9E: "SS",
}


def plain(code):
    if code in OWN:
        return OWN[code]
    base = "".join(c for c in unicodedata.normalize("NFD", chr(code)) if not unicodedata.combining(c))
    if base and all("A" <= c <= "Z" or "a" <= c <= "z" for c in base) and base != chr(code):
        return base
    return None


def main():
    rows = []
    for first, last in RANGES:
        for code in range(first, last + 1):
            letters = plain(code)
            if letters:
                rows.append((code, letters))
    out = sys.stdout
    out.write("// Made by tools/latin_letters/make_table.py (Unicode %s); do not edit.\n" % unicodedata.unidata_version)
    out.write('#include "files/latin_letters.h"\n\n#include <algorithm>\n#include <array>\n\nnamespace files {\n\nnamespace {\n\n')
    out.write("struct LatinLetter {\n    char32_t code;\n    const char* letters;\n};\n\n")
    out.write("constexpr std::array<LatinLetter, %d> latinLetters{{\n" % len(rows))
    for code, letters in rows:
        out.write('    {0x%04X, "%s"},  // %s\n' % (code, letters, unicodedata.name(chr(code), "?").lower()))
    out.write("}};\n\n}  // namespace\n\n")
    out.write("std::string_view plainLatinLetters(char32_t code) {\n")
    out.write("    const auto it = std::lower_bound(latinLetters.begin(), latinLetters.end(), code,\n")
    out.write("                                     [](const LatinLetter& entry, char32_t c) { return entry.code < c; });\n")
    out.write("    if (it == latinLetters.end() || it->code != code) return {};\n    return it->letters;\n}\n\n}  // namespace files\n")


main()
