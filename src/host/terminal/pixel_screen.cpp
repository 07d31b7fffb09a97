#include "host/terminal/pixel_screen.h"

#include "host/terminal/marker_overlay.h"

#include <algorithm>
#include <vector>

#include "host/common/reading_marker.h"

namespace host::terminal {

namespace {

std::int64_t floorDivide(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The marker with the content's pixels in its box, as the picture shows
// them turned: the patch that goes over a kitty picture's strips, which
// move under it. Its place is from the area's top left, as the frame's.
struct MarkerPatch {
    Bitmap pixels;
    int xPx = 0;
    int yPx = 0;
};

MarkerPatch markerPatch(const Bitmap& content, const MarkedPicture& marked, bool flip) {
    const std::vector<MarkerSpan> spans = markerSpansOf(marked, flip);
    if (spans.empty()) return {};
    int left = spans.front().x0;
    int right = spans.front().x1;
    for (const MarkerSpan& span : spans) {
        left = std::min(left, span.x0);
        right = std::max(right, span.x1);
    }
    const int top = spans.front().y;
    const int bottom = spans.back().y + 1;
    MarkerPatch patch{Bitmap(right - left, bottom - top), left, top};
    const MarkerBox& box = marked.picture;
    for (int y = top; y < bottom; ++y) {
        const int row = flip ? box.y + box.height - 1 - y : y - box.y;
        if (row < 0 || row >= content.height) continue;
        for (int x = std::max(left, box.x); x < std::min(right, box.x + box.width); ++x) {
            if (content.pixel(x - box.x, row)) patch.pixels.set(x - left, y - top);
        }
    }
    for (const MarkerSpan& span : spans) {
        for (int x = span.x0; x < span.x1; ++x) patch.pixels.set(x - left, span.y - top);
    }
    return patch;
}

}  // namespace

std::string PixelScreen::show(const Bitmap& framebuffer, TerminalSize size, const GraphicsDetection::Choice& choice,
                              bool mirror, bool flip, bool marker, const Motion& motion) {
    std::string out;
    const bool same =
        shown_ && shown_->choice == choice && shown_->size.columns == size.columns && shown_->size.rows == size.rows;
    if (!same) {
        out = leave();
        // No cursor over the picture; the cells around it black, as the text screen's are.
        out += "\x1b[?25l\x1b[0;37;40m\x1b[2J\x1b[0m";
        sixel_.forget();
        kitty_.forget();
        shown_ = Shown{choice, size};
    }
    const bool sixel = choice.kind == TerminalGraphics::Sixel;
    const PixelArea area = GraphicsDetection::pictureArea(choice, size);
    if (area.widthPx <= 0 || area.heightPx <= 0) return out;
    // Where the content goes: the whole area, or beside the marker, which
    // then covers no letter.
    const MarkedPicture marked = marker ? markedPicture(area.widthPx, area.heightPx, framebuffer.width, mirror)
                                        : MarkedPicture{{0, 0, area.widthPx, area.heightPx}, {}, false};
    const MarkerBox box = marked.picture;
    if (box.width <= 0 || box.height <= 0) return out;

    // Only a picture that can move by whole cell rows or pixels gains by
    // following the content: kitty places its strips at any pixel, sixel
    // moves by the terminal's scrolling.
    const bool follows = !sixel || choice.scrollsImages;
    Motion seen = motion;
    seen.standing = motion.standing || !follows;
    content_.observe(framebuffer, seen);
    const int rows = content_.framebufferRows();
    const std::int64_t scrolled = content_.scrolledRows();
    std::int64_t top = floorDivide(scrolled * box.height, rows);
    if (follows && sixel) {
        // Whole cell rows, as far as the rows kept above the framebuffer reach.
        const std::int64_t cellTop = floorDivide(top, choice.cellHeightPx) * choice.cellHeightPx;
        if (coveredRows(cellTop, box.height, rows).first - scrolled >= -content_.knownAbove()) top = cellTop;
    }
    const ContentRows placement{rows, top, scrolled, content_.firstRow()};
    if (sixel) {
        Bitmap picture = scaledPicture(content_.source(), box.width, box.height, mirror, flip, placement);
        if (marker) picture = withMarker(picture, area.widthPx, area.heightPx, marked, flip);
        if (follows && content_.anchor() == shownAnchor_ && top != shownTopPx_ &&
            (top - shownTopPx_) % choice.cellHeightPx == 0) {
            const auto cells = static_cast<int>((top - shownTopPx_) / choice.cellHeightPx);
            out += sixel_.scroll(flip ? -cells : cells, size.rows);
        }
        out += sixel_.update(picture, area.leftCell, area.topCell, choice.cellHeightPx);
    } else {
        // The strips are numbered by content rows that run on from one
        // anchor to the next, so that a picture anchored anew where it stood
        // keeps the strips it had.
        if (content_.anchor() != shownAnchor_) contentBasePx_ += shownTopPx_;
        const Bitmap picture = scaledPicture(content_.source(), box.width, box.height, mirror, false, placement);
        const KittyPicture::Frame frame{area.leftCell, area.topCell, choice.cellWidthPx, choice.cellHeightPx, flip,
                                        box.x,         box.y};
        out += kitty_.update(picture, contentBasePx_ + top, frame);
        const MarkerPatch patch = marker ? markerPatch(picture, marked, flip) : MarkerPatch{};
        out += kitty_.updatePatch(patch.pixels, patch.xPx, patch.yPx, frame);
    }
    shownTopPx_ = top;
    shownAnchor_ = content_.anchor();
    return out;
}

std::string PixelScreen::leave() {
    std::string out;
    if (shown_ && shown_->choice.kind == TerminalGraphics::Kitty) out = kitty_.clear();
    shown_.reset();
    sixel_.forget();
    kitty_.forget();
    return out;
}

}  // namespace host::terminal
