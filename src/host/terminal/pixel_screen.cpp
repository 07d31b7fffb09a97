#include "host/terminal/pixel_screen.h"

#include "host/terminal/marker_overlay.h"

namespace host::terminal {

namespace {

std::int64_t floorDivide(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string PixelScreen::show(const Bitmap& framebuffer, TerminalSize size, const GraphicsDetection::Choice& choice,
                              bool mirror, bool flip, bool marker, const Motion& motion) {
    std::string out;
    const bool same = shown_ && shown_->choice == choice && shown_->size.columns == size.columns &&
                      shown_->size.rows == size.rows;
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

    // Only a picture that can move by whole cell rows gains by following the content.
    const bool follows = sixel && choice.scrollsImages;
    Motion seen = motion;
    seen.standing = motion.standing || !follows;
    content_.observe(framebuffer, seen);
    const int rows = content_.framebufferRows();
    const std::int64_t scrolled = content_.scrolledRows();
    std::int64_t top = floorDivide(scrolled * area.heightPx, rows);
    if (follows) {
        // Whole cell rows, as far as the rows kept above the framebuffer reach.
        const std::int64_t cellTop = floorDivide(top, choice.cellHeightPx) * choice.cellHeightPx;
        if (coveredRows(cellTop, area.heightPx, rows).first - scrolled >= -content_.knownAbove()) top = cellTop;
    }
    const ContentRows placement{rows, top, scrolled, content_.firstRow()};
    Bitmap picture = scaledPicture(content_.source(), area.widthPx, area.heightPx, mirror, flip, placement);
    if (marker) drawMarker(picture, mirror, flip);
    if (sixel) {
        if (follows && content_.anchor() == shownAnchor_ && top != shownTopPx_ &&
            (top - shownTopPx_) % choice.cellHeightPx == 0) {
            const auto cells = static_cast<int>((top - shownTopPx_) / choice.cellHeightPx);
            out += sixel_.scroll(flip ? -cells : cells, size.rows);
        }
        out += sixel_.update(picture, area.leftCell, area.topCell, choice.cellHeightPx);
    } else {
        out += kitty_.update(picture, area.leftCell, area.topCell, choice.cellHeightPx);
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
