/*
 * Decodes in the two steps of libpng's simplified API: the first reads the header and gives the
 * size, the second fills a buffer of that size.
 */
#include "support/png_image.h"

#include <png.h>

namespace test {

std::optional<RgbImage> decodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Must come before PNG_IMAGE_SIZE, which computes from it; libpng converts other colour types
    // to these three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    RgbImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace test
