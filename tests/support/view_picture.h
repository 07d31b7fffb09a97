#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/common/bitmap.h"
#include "support/chromium.h"
#include "support/xvfb_session.h"

// What a reading screen in the browser shows, against the headless host's
// picture: where the page's canvas stands and the pixels it shows.
namespace test {

// Where the page's canvas stands in the viewport, in CSS pixels.
struct Box {
    double left, top, width, height;
};
std::optional<Box> canvasBox(BrowserPage& page);

// The colour shown for source pixel (x, y) of a picture of width x height
// drawn into the box: sampled at the pixel's centre.
unsigned sample(const RgbImage& shot, const Box& box, int width, int height, int x, int y);

// Pixels of the view that differ from a graphics picture the headless host
// wrote (set pixels white), turned as the view turns it; skip, when given,
// says which source pixels not to look at.
int differingPixels(const host::Bitmap& picture, const RgbImage& shot, const Box& box, bool mirror, bool flip,
                    const std::vector<bool>* skip = nullptr);

}  // namespace test
