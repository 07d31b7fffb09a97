/*
 * Settles whether pictures go out as braille, sixel or kitty graphics. ask hands out the queries
 * and starts the answer window, take peels answers off the input and folds them into support_, and
 * choose weighs those against the window's cell size and the option given. They share the notice:
 * once take or choose has recorded something impossible, every later choose returns braille.
 */
#include "host/terminal/graphics_detection.h"

namespace host::terminal {

std::string GraphicsDetection::ask(std::int64_t nowNs) {
    if (choice_ == TerminalGraphicsChoice::Braille) return {};
    asked_ = true;
    askedNs_ = nowNs;
    return graphicsQueries();
}

bool GraphicsDetection::awaiting(std::int64_t nowNs) const {
    // The device attributes end the wait early, since they are asked for last.
    return asked_ && !support_.answeredAttributes && nowNs - askedNs_ < answerWindowNs;
}

ReplyResult GraphicsDetection::take(std::string_view bytes) {
    if (overlongRest_) {
        const ReplyRest rest = restOfOverlongReply(*overlongRest_, bytes);
        TerminalReply dropped;
        dropped.kind = *overlongRest_;
        dropped.overlong = true;
        if (rest.ended) overlongRest_.reset();
        if (rest.length > 0) return {ReplyStatus::Accepted, rest.length, dropped};
        // A rest can end with length 0, as when a character other than a digit, semicolon, c or S
        // comes first after cut device attributes; the bytes are then decoded afresh below.
        if (!rest.ended) return {ReplyStatus::NeedMore, 0, {}};
    }
    ReplyResult result = decodeTerminalReply(bytes);
    if (result.status != ReplyStatus::Accepted) return result;
    if (result.reply.overlong) {
        // The kind is kept because it decides how the rest ends: device attributes at the first
        // character that is no digit or semicolon, the others at ST or BEL.
        overlongRest_ = result.reply.kind;
        noteAbsurd("the terminal sent an answer of more than " + std::to_string(longestReply) + " bytes");
        return result;
    }
    noteReply(support_, result.reply);
    if (!support_.absurd.empty()) noteAbsurd(support_.absurd);
    return result;
}

void GraphicsDetection::noteAbsurd(const std::string& what) {
    if (notice_.empty()) notice_ = what;
}

GraphicsDetection::Choice GraphicsDetection::choose(int windowCellWidthPx, int windowCellHeightPx, TerminalSize size) {
    // A copy, so the window's cell size overrides the answered one for this call only.
    GraphicsSupport support = support_;
    // The window's size goes with every resize and change of font; an
    // answer, only with the start.
    if (windowCellWidthPx > 0 && windowCellHeightPx > 0) {
        if (plausibleCellSize(windowCellWidthPx, windowCellHeightPx)) {
            support.cellWidthPx = windowCellWidthPx;
            support.cellHeightPx = windowCellHeightPx;
        } else {
            noteAbsurd("the terminal's window says its cells are " + std::to_string(windowCellWidthPx) + " x " +
                       std::to_string(windowCellHeightPx) + " pixels");
        }
    }
    const bool known = support.cellWidthPx > 0 && support.cellHeightPx > 0;
    const int width = known ? support.cellWidthPx : fallbackCellWidthPx;
    const int height = known ? support.cellHeightPx : fallbackCellHeightPx;
    // A terminal that said what cannot be so is believed no further.
    if (!notice_.empty()) return {};
    Choice chosen;
    switch (choice_) {
    case TerminalGraphicsChoice::Braille: return {};
    case TerminalGraphicsChoice::Sixel: chosen = {TerminalGraphics::Sixel, width, height, {}}; break;
    case TerminalGraphicsChoice::Kitty: chosen = {TerminalGraphics::Kitty, width, height, {}}; break;
    case TerminalGraphicsChoice::Detect: {
        const TerminalGraphics kind = chooseGraphics(support);
        if (kind == TerminalGraphics::Braille) return {};
        // The fallback size is not needed here: chooseGraphics returns braille unless both cell
        // sides are known.
        chosen = {kind, support.cellWidthPx, support.cellHeightPx, {}};
        break;
    }
    }
    // What the cells would take is judged before any limit: a terminal of
    // absurd size is believed no further.
    const PixelArea area = pictureArea(chosen, size);
    if (area.widthPx > largestPicturePx || area.heightPx > largestPicturePx) {
        // The notice is never cleared, so braille stays even if the terminal is later resized to a
        // normal size.
        noteAbsurd("the terminal's size would take a picture of " + std::to_string(area.widthPx) + " x " +
                   std::to_string(area.heightPx) + " pixels");
        return {};
    }
    if (chosen.kind == TerminalGraphics::Sixel) {
        // Both sides must have been answered; otherwise the limit is 1000 x 1000.
        const bool answered = support.largestGraphicWidthPx > 0 && support.largestGraphicHeightPx > 0;
        chosen.limit = answered ? PictureLimit{support.largestGraphicWidthPx, support.largestGraphicHeightPx}
                                : PictureLimit{assumedLargestSixelPx, assumedLargestSixelPx};
        chosen.scrollsImages = support.sixelScrolling;
    }
    return chosen;
}

PixelArea GraphicsDetection::pictureArea(const Choice& choice, TerminalSize size) {
    return choice.kind == TerminalGraphics::Sixel
               ? sixelPixelArea(size.columns, size.rows, choice.cellWidthPx, choice.cellHeightPx, choice.limit)
               : pixelArea(size.columns, size.rows, choice.cellWidthPx, choice.cellHeightPx, choice.limit);
}

}  // namespace host::terminal
