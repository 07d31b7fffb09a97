#pragma once

#include <memory>
#include <string>
#include <vector>

#include <freetype/freetype.h>

namespace fontgen {

// How one glyph is turned into pixels. The cell is tall and narrow, so the
// outline is squeezed horizontally and then thickened again in x only.
struct RenderStyle {
    double pixelHeight = 41.0;  // em size in pixel rows
    double widthScale = 0.5;    // horizontal squeeze applied after hinting
    double emboldenX = 0.0;     // pixels added to the width of every stroke
    bool hinted = true;         // light (vertical-only) hinting keeps bars crisp
};

// Anti-aliased coverage 0..255, first row at the top.
struct Coverage {
    int width = 0;
    int rows = 0;
    int left = 0;  // pen origin to the first column, in pixels
    int top = 0;   // baseline up to the top edge of the first row, in pixels
    std::vector<unsigned char> values;

    unsigned char at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

struct FreeTypeLibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

struct FontFace {
    std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryCloser> library;
    std::unique_ptr<FT_FaceRec_, FreeTypeFaceCloser> face;
};

// Throws std::runtime_error when the file cannot be opened as a font.
FontFace openFontFace(const std::string& path);

bool hasGlyph(const FontFace& font, char32_t code);

// Throws std::runtime_error when FreeType fails on the glyph.
Coverage renderGlyph(const FontFace& font, char32_t code, const RenderStyle& style);

}  // namespace fontgen
