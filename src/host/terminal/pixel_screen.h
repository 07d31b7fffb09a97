#pragma once

#include <optional>
#include <string>

#include "host/terminal/graphics_detection.h"
#include "host/terminal/kitty_picture.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/sixel_picture.h"
#include "host/terminal/terminal_session.h"

namespace host::terminal {

// The graphics modes as real pixels in a terminal that shows images: the
// framebuffer scaled to fill the terminal's cells at 4:3, turned as asked,
// the marker over it, sent as sixel or kitty images only as far as it
// changed since the last.
class PixelScreen {
public:
    // What brings the terminal to show this framebuffer. The first picture,
    // and one after the kind, the terminal's size or its cells' size changed,
    // clears the screen and goes whole.
    std::string show(const Bitmap& framebuffer, TerminalSize size, const GraphicsDetection::Choice& choice,
                     bool mirror, bool flip, bool marker);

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
    SixelPicture sixel_;
    KittyPicture kitty_;
};

}  // namespace host::terminal
