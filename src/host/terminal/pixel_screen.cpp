#include "host/terminal/pixel_screen.h"

#include "host/terminal/marker_overlay.h"

namespace host::terminal {

std::string PixelScreen::show(const Bitmap& framebuffer, TerminalSize size, const GraphicsDetection::Choice& choice,
                              bool mirror, bool flip, bool marker) {
    std::string out;
    const bool same = shown_ && shown_->kind == choice.kind && shown_->size.columns == size.columns &&
                      shown_->size.rows == size.rows && shown_->cellWidthPx == choice.cellWidthPx &&
                      shown_->cellHeightPx == choice.cellHeightPx;
    if (!same) {
        out = leave();
        // No cursor over the picture; the cells around it black, as the text screen's are.
        out += "\x1b[?25l\x1b[0;37;40m\x1b[2J\x1b[0m";
        sixel_.forget();
        kitty_.forget();
        shown_ = Shown{choice.kind, size, choice.cellWidthPx, choice.cellHeightPx};
    }
    const bool sixel = choice.kind == TerminalGraphics::Sixel;
    const PixelArea area = sixel ? sixelPixelArea(size.columns, size.rows, choice.cellWidthPx, choice.cellHeightPx)
                                 : pixelArea(size.columns, size.rows, choice.cellWidthPx, choice.cellHeightPx);
    if (area.widthPx <= 0 || area.heightPx <= 0) return out;
    const Bitmap picture = marker ? pictureWithMarker(framebuffer, area.widthPx, area.heightPx, mirror, flip)
                                  : scaledPicture(framebuffer, area.widthPx, area.heightPx, mirror, flip);
    out += sixel ? sixel_.update(picture, area.leftCell, area.topCell, choice.cellHeightPx)
                 : kitty_.update(picture, area.leftCell, area.topCell, choice.cellHeightPx);
    return out;
}

std::string PixelScreen::leave() {
    std::string out;
    if (shown_ && shown_->kind == TerminalGraphics::Kitty) out = kitty_.clear();
    shown_.reset();
    sixel_.forget();
    kitty_.forget();
    return out;
}

}  // namespace host::terminal
