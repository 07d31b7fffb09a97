/*
 * Checks a browser canvas against a bitmap, pixel by pixel. canvasBox asks the page where the
 * canvas stands, sample maps a source pixel into that box on the screenshot, and differingPixels
 * counts the mismatches.
 */
#include "support/view_picture.h"

#include <boost/json.hpp>

namespace test {

namespace json = boost::json;

std::optional<Box> canvasBox(BrowserPage& page) {
    const auto box = page.evaluate(
        "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()");
    if (!box || !box->is_array()) return std::nullopt;
    const auto& a = box->as_array();
    return Box{json::value_to<double>(a[0]), json::value_to<double>(a[1]), json::value_to<double>(a[2]),
               json::value_to<double>(a[3])};
}

unsigned sample(const RgbImage& shot, const Box& box, int width, int height, int x, int y) {
    // With left 10 and a 720-pixel picture shown 1440 wide, x = 3 gives 10 + 3.5 * 2 = 17, inside
    // the two columns that pixel covers.
    const int px = static_cast<int>(box.left + (x + 0.5) * box.width / width);
    const int py = static_cast<int>(box.top + (y + 0.5) * box.height / height);
    return shot.colour(px, py);
}

int differingPixels(const host::Bitmap& picture, const RgbImage& shot, const Box& box, bool mirror, bool flip,
                    const std::vector<bool>* skip) {
    int differing = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (skip && (*skip)[static_cast<std::size_t>(y * picture.width + x)]) continue;
            // Here x and y walk the view, so a mirrored picture 640 wide is read from column 639
            // at x = 0.
            const bool set = picture.pixel(mirror ? picture.width - 1 - x : x, flip ? picture.height - 1 - y : y);
            differing += sample(shot, box, picture.width, picture.height, x, y) != (set ? 0xFFFFFFu : 0u);
        }
    }
    return differing;
}

}  // namespace test
