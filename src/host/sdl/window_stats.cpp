/*
 * Gathers counts and times while the window runs and writes them out as one name and value per
 * line. The note methods only add to running totals, so they are cheap enough to call around each
 * sleep, poll and present. Two measurements span several calls: time on graphics screens, and the
 * delay from a pushed key to the next changed picture.
 */
#include "host/sdl/window_stats.h"

#include <algorithm>
#include <ctime>
#include <ostream>

namespace host::sdl {

// Counts the calling thread's processor time alone, so a difference makes sense only between two
// calls on the same thread.
std::int64_t threadProcessorNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Counts at most one change per sleep, however many generations have passed since the previous
// one.
void WindowStats::noteSleep(std::uint64_t videoGeneration) {
    ++sleeps_;
    if (videoGeneration != lastSeenGeneration_) {
        lastSeenGeneration_ = videoGeneration;
        ++changesAtSleeps_;
    }
}

void WindowStats::noteIdlePoll(bool graphics, std::int64_t nowNs) {
    ++idlePolls_;
    if (graphics) {
        noteGraphicsTime(true, nowNs);
        ++graphicsPolls_;
    } else {
        lastGraphicsCallNs_.reset();
    }
}

// Sums the gaps between successive graphics calls; a text call breaks the chain. Graphics at 100
// and 150, text at 200, then graphics at 900 and 930 add 50 + 30 = 80.
void WindowStats::noteGraphicsTime(bool graphics, std::int64_t nowNs) {
    if (!graphics) {
        lastGraphicsCallNs_.reset();
        return;
    }
    if (lastGraphicsCallNs_) graphicsNs_ += nowNs - *lastGraphicsCallNs_;
    lastGraphicsCallNs_ = nowNs;
}

void WindowStats::notePresent(bool graphics, bool pictureChanged, bool showedNothingNew, std::int64_t costNs,
                              std::int64_t endNs) {
    ++presents_;
    if (graphics) ++graphicsPresents_;
    if (showedNothingNew) ++emptyPresents_;
    presentNs_ += costNs;
    // The first changed picture after a key uses up the mark, so one push is counted once;
    // presents without a change leave it waiting.
    if (pictureChanged && keyPushedNs_) {
        const std::int64_t latency = endNs - *keyPushedNs_;
        ++keyFrames_;
        keyToFrameNs_ += latency;
        keyToFrameMaxNs_ = std::max(keyToFrameMaxNs_, latency);
        keyPushedNs_.reset();
    }
}

void WindowStats::notePresentProcessor(bool graphics, std::int64_t cpuNs) {
    presentCpuNs_ += cpuNs;
    if (graphics) graphicsPresentCpuNs_ += cpuNs;
}

void WindowStats::noteGraphicsFrame(std::int64_t nowNs, std::uint64_t steps, int stepRows, int shiftPx,
                                    double pixelsPerRow, bool gliding) {
    if (gliding) ++glidePresents_;
    // Without a call to logFramesTo there is no log, and only the glide counter moves.
    if (frameLog_) {
        *frameLog_ << nowNs << ' ' << steps << ' ' << stepRows << ' ' << shiftPx << ' ' << pixelsPerRow << ' '
                   << (gliding ? 1 : 0) << '\n';
    }
}

void WindowStats::logFramesTo(const std::string& path) {
    frameLog_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
}

// Stored nanoseconds become seconds or milliseconds only here. The refresh period is turned into a
// rate: 20,000,000 ns is written as 50.
void WindowStats::write(std::ostream& out, std::int64_t runNs, std::int64_t refreshNs) const {
    out << "seconds " << static_cast<double>(runNs) * 1e-9 << "\npresents " << presents_ << "\nuploads " << uploads_
        << "\ntall_pictures " << tallPictures_ << "\nwaits " << waits_ << "\nidle_polls " << idlePolls_
        << "\npresent_ms " << static_cast<double>(presentNs_) * 1e-6 << "\nsleeps " << sleeps_ << "\nchanges_at_sleeps "
        << changesAtSleeps_ << "\nkey_frames " << keyFrames_ << "\nkey_to_frame_ms_total "
        << static_cast<double>(keyToFrameNs_) * 1e-6 << "\nkey_to_frame_ms_max "
        << static_cast<double>(keyToFrameMaxNs_) * 1e-6 << "\ngraphics_seconds "
        << static_cast<double>(graphicsNs_) * 1e-9 << "\ngraphics_polls " << graphicsPolls_ << "\ngraphics_presents "
        << graphicsPresents_ << "\nempty_presents " << emptyPresents_ << "\nglide_presents " << glidePresents_
        << "\npresent_cpu_ms " << static_cast<double>(presentCpuNs_) * 1e-6 << "\ngraphics_present_cpu_ms "
        << static_cast<double>(graphicsPresentCpuNs_) * 1e-6 << "\nrefresh_hz " << 1e9 / static_cast<double>(refreshNs)
        << '\n';
}

}  // namespace host::sdl
