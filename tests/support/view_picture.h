#pragma once

#include <optional>
#include <string>
#include <vector>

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

// A graphics picture the headless host wrote (PBM), set pixels white.
struct Picture {
    int width = 0, height = 0;
    std::vector<bool> set;
    bool at(int x, int y) const { return set[static_cast<std::size_t>(y * width + x)]; }
};
Picture readPbm(const std::string& bytes);

// Pixels of the view that differ from the picture, turned as the view turns
// it; skip, when given, says which source pixels not to look at.
int differingPixels(const Picture& picture, const RgbImage& shot, const Box& box, bool mirror, bool flip,
                    const std::vector<bool>* skip = nullptr);

}  // namespace test
