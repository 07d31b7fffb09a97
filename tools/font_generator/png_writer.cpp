/*
 * Encodes a greyscale picture in memory with libpng's simplified API, in two calls that share one
 * description and must receive the same pixels and stride. The pixel vector must hold width *
 * height bytes, since libpng reads it through a bare pointer.
 */
#include "png_writer.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace fontgen {

std::vector<std::uint8_t> encodePng(const GreyImage& image) {
    // Zeroing matters: libpng expects its internal pointer to be null at the start.
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_GRAY;

    // The first call measures, the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&description, nullptr, &size, 0, image.pixels.data(), image.width, nullptr)) {
        throw std::runtime_error(std::string("cannot encode the PNG: ") + description.message);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&description, out.data(), &size, 0, image.pixels.data(), image.width, nullptr)) {
        throw std::runtime_error(std::string("cannot encode the PNG: ") + description.message);
    }
    // The second call stores the number of bytes written in size, so the buffer is cut to match.
    out.resize(size);
    png_image_free(&description);
    return out;
}

}  // namespace fontgen
