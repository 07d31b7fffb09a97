#include "host/terminal/png_image.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>

namespace host::terminal {

namespace {

void appendData(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// libpng reports a failure by jumping back to the setjmp in writeRows; no
// object with a destructor lives between the two.
bool writeRows(png_structp png, png_infop info, const Bitmap& picture, std::string& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendData, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_BEST_SPEED);
    // Rows of strokes compress as they are; a filter would only cost time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        // A set bit is white in a one-bit grey PNG, as in the picture.
        png_write_row(png, const_cast<png_bytep>(&picture.bits[picture.offset(0, y)]));
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::string encodePng(const Bitmap& picture) {
    std::string out;
    if (picture.width <= 0 || picture.height <= 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && writeRows(png, info, picture, out);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (!written) out.clear();
    return out;
}

}  // namespace host::terminal
