/*
 * Takes a picture of an X window as packed RGB bytes and compares such a picture with a two-colour
 * bitmap. The Xlib path is tried first; whenever it yields nothing, the import command gets its
 * turn, so an empty result means that both failed or that import did where Xlib is not built in.
 */
#include "support/x_photograph.h"

#ifdef SCRIPTROLLER_TEST_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <memory>

namespace test {

namespace {

std::optional<RgbImage> photographWithImport(const std::string& display, const std::string& window) {
    // The depth of 8 gives the maxval of 255 that parsePpm insists on. A timeout or failure of
    // import comes back as nullopt.
    const auto ppm = runWithDisplay(display, "timeout 10 import -window " + window + " -depth 8 ppm:- 2>/dev/null");
    if (!ppm) return std::nullopt;
    return parsePpm(*ppm);
}

#ifdef SCRIPTROLLER_TEST_HAVE_X11
int ignoreXError(Display*, XErrorEvent*) { return 0; }

std::optional<RgbImage> photographWithXlib(const std::string& displayName, const std::string& window) {
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(displayName.c_str()), XCloseDisplay);
    if (!display) return std::nullopt;
    XSetErrorHandler(ignoreXError);  // a window that has gone gives no picture, not an exit
    const Window id = std::stoul(window);
    XWindowAttributes attributes{};
    // XGetImage needs a viewable window, so an unmapped one, or one with an unmapped ancestor, is
    // turned away here.
    if (!XGetWindowAttributes(display.get(), id, &attributes) || attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    XImage* image = XGetImage(display.get(), id, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    RgbImage picture;
    picture.width = image->width;
    picture.height = image->height;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3);
    std::size_t at = 0;
    // With this layout the bytes can be copied without a call per pixel: 0x00RRGGBB stored low
    // byte first lies in memory as BB GG RR 00.
    const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                       image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    for (int y = 0; y < picture.height; ++y) {
        // Rows are stepped by bytes_per_line because the server may pad them beyond the pixels.
        const auto* row = reinterpret_cast<const unsigned char*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < picture.width; ++x) {
            if (plain) {  // blue, green, red, unused: the usual 24-bit visual
                picture.rgb[at++] = row[4 * x + 2];
                picture.rgb[at++] = row[4 * x + 1];
                picture.rgb[at++] = row[4 * x];
                continue;
            }
            // XGetPixel takes care of the image's byte order and pixel size; the shifts bring
            // masks of 0xFF0000 and 0xFF00 down to one byte.
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.rgb[at++] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            picture.rgb[at++] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            picture.rgb[at++] = static_cast<unsigned char>(pixel & image->blue_mask);
        }
    }
    // Frees the pixel data along with the structure; the picture has its own copy by now.
    XDestroyImage(image);
    return picture;
}
#endif

}  // namespace

std::optional<RgbImage> photographWindow(const std::string& display, const std::string& window) {
#ifdef SCRIPTROLLER_TEST_HAVE_X11
    if (auto picture = photographWithXlib(display, window)) return picture;
#endif
    return photographWithImport(display, window);
}

std::string firstPictureDifference(const RgbImage& image, const host::Bitmap& expected, int leftPx, int topPx) {
    // Keeps every lookup below inside the image. A window larger than needed passes, and what lies
    // outside the bitmap's area is not compared.
    if (image.width < leftPx + expected.width || image.height < topPx + expected.height) return "the window size";
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const bool white = (image.colour(leftPx + x, topPx + y) & 0xFF) > 0x80;
            if (white == expected.pixel(x, y)) continue;
            if (count++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    // The scan goes row by row, so differences at 0,2 and 3,1 give "3,1 (2 pixels)".
    return count == 0 ? "" : first + " (" + std::to_string(count) + " pixels)";
}

}  // namespace test
