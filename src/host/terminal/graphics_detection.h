#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <optional>

#include "host/common/host_options.h"
#include "host/terminal/graphics_replies.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/terminal_session.h"

namespace host::terminal {

// How the terminal host finds what the terminal shows beyond text: it asks
// once at start and reads the answers off its input as they come, never
// waiting for them, so that a terminal that answers nothing costs nothing;
// --terminal-graphics decides instead when given.
class GraphicsDetection {
public:
    // How long after asking the answers are waited for at all: while they
    // may still come, a sequence cut short waits this long for its end.
    static constexpr std::int64_t answerWindowNs = 1'000'000'000;
    // The size of a cell where the terminal tells none and pictures are asked for.
    static constexpr int fallbackCellWidthPx = 10;
    static constexpr int fallbackCellHeightPx = 20;
    // The largest sixel graphic of a terminal that does not say (xterm's own
    // default; it drops a larger image whole).
    static constexpr int assumedLargestSixelPx = 1000;

    explicit GraphicsDetection(TerminalGraphicsChoice choice) : choice_(choice) {}

    // What to write to the terminal at start, taken as asked at nowNs; empty
    // when braille is asked for, since then nothing is to be learnt.
    std::string ask(std::int64_t nowNs);

    // Answers may still come: asked, the device attributes (always the last
    // answer) not yet here, and the window not over.
    bool awaiting(std::int64_t nowNs) const;

    // Reads an answer at the front of the input, as decodeTerminalReply;
    // after an overlong one, takes what is left of it as it comes.
    ReplyResult take(std::string_view bytes);

    struct Choice {
        TerminalGraphics kind = TerminalGraphics::Braille;
        int cellWidthPx = 0;
        int cellHeightPx = 0;
        PictureLimit limit;  // the largest image the terminal shows
        // Its screen scrolls the images with the text, so a picture that
        // moves by whole cell rows need not be sent again.
        bool scrollsImages = false;
        bool operator==(const Choice&) const = default;
    };
    // What the graphics modes are shown as now in a terminal of that size,
    // with the size of a cell to scale them to: the window's own size of a
    // cell where the terminal reports one (TIOCGWINSZ; 0 when not), else what
    // it answered. Once the terminal has said what cannot be so (a cell
    // beyond largestCellPx, a picture beyond largestPicturePx a side, an
    // answer beyond longestReply), braille dots stand in whatever was asked.
    Choice choose(int windowCellWidthPx, int windowCellHeightPx, TerminalSize size = {80, 25});

    // The first thing the terminal said that could not be so, for a notice
    // once the terminal is back (empty when nothing).
    const std::string& notice() const { return notice_; }

    // Where the picture goes in a terminal of that size, as chosen.
    static PixelArea pictureArea(const Choice& choice, TerminalSize size);

private:
    void noteAbsurd(const std::string& what);

    TerminalGraphicsChoice choice_;
    GraphicsSupport support_;
    std::optional<TerminalReply::Kind> overlongRest_;  // the kind of an overlong answer still coming
    std::string notice_;
    bool asked_ = false;
    std::int64_t askedNs_ = 0;
};

}  // namespace host::terminal
