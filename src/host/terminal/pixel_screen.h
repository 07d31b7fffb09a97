#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/terminal/graphics_detection.h"
#include "host/terminal/kitty_picture.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/rolling_content.h"
#include "host/terminal/sixel_picture.h"
#include "host/terminal/terminal_session.h"

namespace host::terminal {

// The graphics modes as real pixels in a terminal that shows images: the
// framebuffer scaled to fill the terminal's cells at 4:3, turned as asked,
// the marker over it, sent as sixel or kitty images only as far as it
// changed since the last.
//
// While the display rolls, the picture is anchored to the content rather
// than to the screen, so that it moves by whole pixels; in a sixel terminal
// that scrolls its images it moves by whole cell rows (at most one behind
// the framebuffer), which the terminal's own scrolling does, and only the
// rows that came in are sent; in a kitty terminal it moves at every step,
// its strips placed anew, and only the strip that came in is sent. Whenever the display stands the picture is
// the framebuffer scaled, exactly.
class PixelScreen {
public:
    using Motion = RollingContent::Motion;

    // What brings the terminal to show this framebuffer. The first picture,
    // and one after the kind, the terminal's size or its cells' size changed,
    // clears the screen and goes whole.
    std::string show(const Bitmap& framebuffer, TerminalSize size, const GraphicsDetection::Choice& choice, bool mirror,
                     bool flip, bool marker, const Motion& motion = {});

    // What removes the pictures before the terminal shows text again (the
    // text's own whole redraw clears the screen); forgets them.
    std::string leave();

    bool showing() const { return shown_.has_value(); }

private:
    struct Shown {
        GraphicsDetection::Choice choice;
        TerminalSize size;
    };
    std::optional<Shown> shown_;
    RollingContent content_;
    // Where the picture shown stands among the content's scaled rows, and
    // of which anchor.
    std::int64_t shownTopPx_ = 0;
    std::uint64_t shownAnchor_ = 0;
    // What the kitty strips' content rows add to the anchor's own.
    std::int64_t contentBasePx_ = 0;
    SixelPicture sixel_;
    // Strips of four cell rows: fewer moves at each step than smaller ones,
    // less sent again as the bottom one fills than larger ones.
    KittyPicture kitty_{KittyFormat::Png, 4};
};

}  // namespace host::terminal
