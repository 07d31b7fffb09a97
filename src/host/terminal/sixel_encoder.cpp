/*
 * Encodes a one-bit bitmap as a sixel image through libsixel. A two-colour dither and an output
 * that appends to a string are set up first; the bitmap is then spread to one palette index a
 * pixel and encoded in one call.
 */
#include "host/terminal/sixel_encoder.h"

#include <sixel.h>

#include <array>
#include <memory>
#include <vector>

namespace host::terminal {

namespace {

constexpr int sixelBandRows = 6;

struct DitherRelease {
    void operator()(sixel_dither_t* dither) const { sixel_dither_unref(dither); }
};
struct OutputRelease {
    void operator()(sixel_output_t* output) const { sixel_output_unref(output); }
};

// libsixel calls this with each piece of output; priv is the string given to sixel_output_new.
int appendTo(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
    return size;
}

}  // namespace

std::string encodeSixel(const Bitmap& picture) {
    std::string out;
    if (picture.width <= 0 || picture.height < sixelBandRows) return out;

    sixel_dither_t* rawDither = nullptr;
    if (SIXEL_FAILED(sixel_dither_new(&rawDither, 2, nullptr))) return {};
    // Owned from here on, so that the early returns below release it.
    const std::unique_ptr<sixel_dither_t, DitherRelease> dither(rawDither);
    // The picture is already two colours: index 0 black, 1 white, taken as
    // they are, with no quantising or diffusion.
    std::array<unsigned char, 6> palette{0, 0, 0, 255, 255, 255};
    sixel_dither_set_palette(dither.get(), palette.data());
    sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
    sixel_dither_set_diffusion_type(dither.get(), SIXEL_DIFFUSE_NONE);

    // The output keeps a pointer to out, which is declared earlier and so outlives it.
    sixel_output_t* rawOutput = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&rawOutput, appendTo, &out, nullptr))) return {};
    const std::unique_ptr<sixel_output_t, OutputRelease> output(rawOutput);
    // Seven-bit controls: an 8-bit DCS breaks in a UTF-8 terminal.
    sixel_output_set_8bit_availability(output.get(), 0);
    sixel_output_set_palette_type(output.get(), SIXEL_PALETTETYPE_RGB);
    sixel_output_set_encode_policy(output.get(), SIXEL_ENCODEPOLICY_SIZE);

    // PAL8 takes a whole byte a pixel, so the packed bits are unpacked here, row after row with no
    // padding.
    std::vector<unsigned char> indices(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            indices[static_cast<std::size_t>(y) * picture.width + x] = picture.pixel(x, y) ? 1 : 0;
        }
    }
    // A failure may come after some pieces were appended; returning an empty string drops the half
    // image.
    if (SIXEL_FAILED(sixel_encode(indices.data(), picture.width, picture.height, 8, dither.get(), output.get()))) {
        return {};
    }
    return out;
}

}  // namespace host::terminal
