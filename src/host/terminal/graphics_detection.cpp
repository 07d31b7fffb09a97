/*
 * Carries the terminal's answers from the start-up query to the choice of picture format. ask
 * starts the waiting window, take gathers replies into support_ as they arrive, and choose can be
 * called repeatedly, since it works from whatever is known by then.
 */
#include "host/terminal/graphics_detection.h"

namespace host::terminal {

std::string GraphicsDetection::ask(std::int64_t nowNs) {
    // asked_ stays false here, so awaiting never reports true.
    if (choice_ == TerminalGraphicsChoice::Braille) return {};
    asked_ = true;
    askedNs_ = nowNs;
    return graphicsQueries();
}

bool GraphicsDetection::awaiting(std::int64_t nowNs) const {
    return asked_ && !support_.answeredAttributes && nowNs - askedNs_ < answerWindowNs;
}

ReplyResult GraphicsDetection::take(std::string_view bytes) {
    ReplyResult result = decodeTerminalReply(bytes);
    if (result.status == ReplyStatus::Accepted) noteReply(support_, result.reply);
    return result;
}

GraphicsDetection::Choice GraphicsDetection::choose(int windowCellWidthPx, int windowCellHeightPx) const {
    // A copy, so a window size passed in once does not overwrite the terminal's own answer.
    GraphicsSupport support = support_;
    // The window's size goes with every resize and change of font; an
    // answer, only with the start.
    if (windowCellWidthPx > 0 && windowCellHeightPx > 0) {
        support.cellWidthPx = windowCellWidthPx;
        support.cellHeightPx = windowCellHeightPx;
    }
    const bool known = support.cellWidthPx > 0 && support.cellHeightPx > 0;
    // The fallback size serves only a forced Sixel or Kitty; under Detect, an unknown cell size
    // makes chooseGraphics return Braille.
    const int width = known ? support.cellWidthPx : fallbackCellWidthPx;
    const int height = known ? support.cellHeightPx : fallbackCellHeightPx;
    switch (choice_) {
    case TerminalGraphicsChoice::Braille: return {};
    case TerminalGraphicsChoice::Sixel: return {TerminalGraphics::Sixel, width, height};
    case TerminalGraphicsChoice::Kitty: return {TerminalGraphics::Kitty, width, height};
    case TerminalGraphicsChoice::Detect: break;
    }
    const TerminalGraphics kind = chooseGraphics(support);
    if (kind == TerminalGraphics::Braille) return {};
    return {kind, support.cellWidthPx, support.cellHeightPx};
}

}  // namespace host::terminal
