// Writes the window's code page 437 font as C++: 256 glyphs of 8 × 16
// pixels, taken from a console font (PSF, uncompressed, on standard input
// or named) by each code's Unicode character, with the regular patterns and
// the pictures that console fonts lack drawn by drawn_glyphs.cpp.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "drawn_glyphs.h"
#include "machine/code_page_437.h"
#include "psf_font.h"

int main(int argc, char** argv) {
    std::string bytes;
    if (argc > 1) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "cp437_font: cannot read '" << argv[1] << "'\n";
            return 2;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    } else {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
    }
    std::string reason;
    const auto font = cp437_font::parsePsf(bytes, reason);
    if (!font) {
        std::cerr << "cp437_font: " << reason << '\n';
        return 2;
    }
    if (font->height != 16) {
        std::cerr << "cp437_font: the font is " << font->height << " pixels high, not 16\n";
        return 2;
    }
    std::ostringstream out;
    out << "// Made by tools/cp437_font from a console font; do not edit by hand.\n"
           "#include \"host/common/cp437_font.h\"\n\n"
           "namespace host {\n\n"
           "const std::array<std::array<std::uint8_t, 16>, 256> cp437Font{{\n";
    std::string drawn;
    for (int code = 0; code < 256; ++code) {
        cp437_font::Glyph glyph{};
        if (const auto own = cp437_font::drawnGlyph(static_cast<std::uint8_t>(code))) {
            glyph = *own;
            if (code != 0 && code != 32 && code != 255) drawn += ' ' + std::to_string(code);
        } else {
            const auto found = font->glyphOf.find(machine::cp437ToUnicode(static_cast<std::uint8_t>(code)));
            if (found == font->glyphOf.end()) {
                std::cerr << "cp437_font: the font has no glyph for code " << code << " and none is drawn\n";
                return 1;
            }
            const auto& rows = font->glyphs[found->second];
            for (std::size_t row = 0; row < glyph.size(); ++row) glyph[row] = rows[row];
        }
        out << "    {{";
        for (std::size_t row = 0; row < glyph.size(); ++row) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", glyph[row]);
            out << (row ? ", " : "") << hex;
        }
        out << "}},  // " << code << '\n';
    }
    out << "}};\n\n}  // namespace host\n";
    std::cout << out.str();
    std::cerr << "cp437_font: drawn here:" << drawn << '\n';
    return 0;
}
