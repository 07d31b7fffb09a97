#include "host/terminal/rolling_content.h"

#include <algorithm>
#include <cstring>

namespace host::terminal {

namespace {

// Rows at the top and the bottom of the framebuffer that a step may change
// besides moving them: the band drawn at the bottom edge, and the rows CGA
// and Hercules clear at the top before they move.
constexpr int drawnBottomRows = 8;
constexpr int clearedTopRows = 4;

bool sameRows(const Bitmap& a, int aRow, const Bitmap& b, int bRow, int count) {
    if (count <= 0) return true;
    const auto from = static_cast<std::size_t>(a.bytesPerRow);
    return std::memcmp(&a.bits[static_cast<std::size_t>(aRow) * from], &b.bits[static_cast<std::size_t>(bRow) * from],
                       static_cast<std::size_t>(count) * from) == 0;
}

}  // namespace

void RollingContent::anchorAnew(const Bitmap& framebuffer, std::uint64_t steps) {
    if (source_.width != framebuffer.width || rows_ != framebuffer.height) {
        source_ = Bitmap(framebuffer.width, keptRows + framebuffer.height);
        known_ = 0;
    }
    rows_ = framebuffer.height;
    std::copy(framebuffer.bits.begin(), framebuffer.bits.end(),
              source_.bits.begin() + static_cast<std::ptrdiff_t>(keptRows) * source_.bytesPerRow);
    scrolled_ = 0;
    steps_ = steps;
    ++anchor_;
}

void RollingContent::observe(const Bitmap& framebuffer, const Motion& motion) {
    const bool sameSize = source_.width == framebuffer.width && rows_ == framebuffer.height && rows_ > 0;
    if (motion.standing || !sameSize || motion.steps < steps_) {
        anchorAnew(framebuffer, motion.steps);
        return;
    }
    const std::uint64_t steps = motion.steps - steps_;
    const std::int64_t moved = static_cast<std::int64_t>(std::min<std::uint64_t>(steps, rows_)) * motion.stepRows;
    if (moved < 0 || moved >= rows_) {
        anchorAnew(framebuffer, motion.steps);
        return;
    }
    const int k = static_cast<int>(moved);
    // What stayed must have moved up by k rows; anything else was drawn anew.
    const int from = k > 0 ? clearedTopRows : 0;
    if (!sameRows(framebuffer, from, source_, keptRows + k + from, rows_ - k - drawnBottomRows - from)) {
        anchorAnew(framebuffer, motion.steps);
        return;
    }
    if (k > 0) {
        // The rows kept and the framebuffer's top k rows move up by k.
        const auto bytes = static_cast<std::ptrdiff_t>(source_.bytesPerRow);
        std::copy(source_.bits.begin() + k * bytes, source_.bits.begin() + (keptRows + k) * bytes,
                  source_.bits.begin());
        known_ = std::min(known_ + k, keptRows);
        scrolled_ += k;
    }
    std::copy(framebuffer.bits.begin(), framebuffer.bits.end(),
              source_.bits.begin() + static_cast<std::ptrdiff_t>(keptRows) * source_.bytesPerRow);
    steps_ = motion.steps;
}

}  // namespace host::terminal
