/*
 * Loads a font through FreeType and renders single characters to 8-bit coverage. Rendering sets
 * the size and squeeze on the face, loads the outline, thickens it and only then rasterises,
 * because the weight can no longer be changed that way once it is a bitmap. FreeType errors become
 * exceptions. Although passed as const, the face is modified by each rendering, so one FontFace
 * must not be used from several threads at once.
 */
#include "glyph_raster.h"

#include <cmath>
#include <stdexcept>

#include <freetype/ftoutln.h>

namespace fontgen {

namespace {

void check(FT_Error error, const std::string& what) {
    if (error != 0) throw std::runtime_error(what + " failed (FreeType error " + std::to_string(error) + ")");
}

FT_Pos toFixed26(double pixels) { return static_cast<FT_Pos>(std::lround(pixels * 64.0)); }

}  // namespace

FontFace openFontFace(const std::string& path) {
    FontFace font;
    FT_Library library = nullptr;
    check(FT_Init_FreeType(&library), "FT_Init_FreeType");
    // Owned before the next call, so a failure to open the face still releases the library. The
    // face member is declared last and therefore destroyed first, as FreeType requires.
    font.library.reset(library);
    FT_Face face = nullptr;
    check(FT_New_Face(library, path.c_str(), 0, &face), "opening " + path);
    font.face.reset(face);
    return font;
}

// Index 0 means the character is missing. Loading it would still succeed with the font's
// substitute glyph, so callers must ask here.
bool hasGlyph(const FontFace& font, char32_t code) { return FT_Get_Char_Index(font.face.get(), code) != 0; }

Coverage renderGlyph(const FontFace& font, char32_t code, const RenderStyle& style) {
    FT_Face face = font.face.get();
    // At 72 dpi one point is one pixel, so 41.0 becomes 2624 in 26.6 fixed point; width 0 means
    // the same as the height.
    check(FT_Set_Char_Size(face, 0, toFixed26(style.pixelHeight), 72, 72), "FT_Set_Char_Size");

    // The squeeze is a transform so that the hinter still sees an upright em.
    FT_Matrix squeeze{static_cast<FT_Fixed>(std::lround(style.widthScale * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(face, &squeeze, nullptr);

    const FT_Int32 flags = FT_LOAD_NO_BITMAP | (style.hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
    check(FT_Load_Char(face, code, flags), "loading glyph " + std::to_string(code));
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) throw std::runtime_error("glyph is not an outline");
    // Applied after the squeeze, so the amount is in final pixels and is not scaled down with the
    // width.
    if (style.emboldenX > 0.0) {
        check(FT_Outline_EmboldenXY(&slot->outline, toFixed26(style.emboldenX), 0), "FT_Outline_EmboldenXY");
    }
    check(FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL), "FT_Render_Glyph");

    const FT_Bitmap& bitmap = slot->bitmap;
    Coverage coverage;
    coverage.width = static_cast<int>(bitmap.width);
    coverage.rows = static_cast<int>(bitmap.rows);
    coverage.left = slot->bitmap_left;
    coverage.top = slot->bitmap_top;
    coverage.values.resize(static_cast<std::size_t>(coverage.width) * coverage.rows);
    for (int y = 0; y < coverage.rows; ++y) {
        // Rows are pitch bytes apart, which can differ from the width, so they are copied one by
        // one.
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < coverage.width; ++x)
            coverage.values[static_cast<std::size_t>(y) * coverage.width + x] = line[x];
    }
    FT_Set_Transform(face, nullptr, nullptr);
    return coverage;
}

}  // namespace fontgen
