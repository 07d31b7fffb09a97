#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace host::sdl {

// The processor time the calling thread has used so far.
std::int64_t threadProcessorNs();

// What the window did, counted for its stats file (host_files.h; the
// benchmarks read it) and written when the run ends.
class WindowStats {
public:
    // The program waits until a deadline; videoGeneration is the machine's now.
    void noteSleep(std::uint64_t videoGeneration);
    void noteWait() { ++waits_; }
    // An idle key poll, in a graphics mode or not, at nowNs.
    void noteIdlePoll(bool graphics, std::int64_t nowNs);
    // Adds the time since the last call to the graphics time when both were in a graphics mode.
    void noteGraphicsTime(bool graphics, std::int64_t nowNs);
    void noteUpload() { ++uploads_; }
    // The glide drew the tall picture its frames are cut from.
    void noteTallPicture() { ++tallPictures_; }
    // A key went into the buffer; the first frame that changes after it shows it.
    void noteKeyPushed(std::int64_t nowNs) {
        if (!keyPushedNs_) keyPushedNs_ = nowNs;
    }
    // A present that took costNs and ended at endNs. showedNothingNew: the
    // picture, the window and the cursor were as at the present before.
    void notePresent(bool graphics, bool pictureChanged, bool showedNothingNew, std::int64_t costNs,
                     std::int64_t endNs);
    // The processor time a present used, drawing the picture included (a
    // present that waits for the display uses less than it takes).
    void notePresentProcessor(bool graphics, std::int64_t cpuNs);

    // A frame of a graphics mode: the scroll steps so far, the rows the last
    // one moved, the glide's shift and the screen pixels per framebuffer row;
    // gliding while the display rolls with the glide on.
    void noteGraphicsFrame(std::int64_t nowNs, std::uint64_t steps, int stepRows, int shiftPx, double pixelsPerRow,
                           bool gliding);
    // Every graphics frame from now on, one line each, into this file
    // (host_files.h): the benchmark measures the glide from it.
    void logFramesTo(const std::string& path);

    // Writes the counts, one "name value" a line. refreshNs: the monitor's
    // frame period the window keeps to.
    void write(std::ostream& out, std::int64_t runNs, std::int64_t refreshNs) const;

private:
    std::int64_t presents_ = 0;
    std::int64_t uploads_ = 0;
    std::int64_t tallPictures_ = 0;
    std::int64_t waits_ = 0;
    std::int64_t idlePolls_ = 0;
    std::int64_t presentNs_ = 0;
    std::int64_t presentCpuNs_ = 0;
    std::int64_t graphicsPresentCpuNs_ = 0;
    std::int64_t sleeps_ = 0;
    std::int64_t changesAtSleeps_ = 0;  // waits that found a picture changed since the last
    std::uint64_t lastSeenGeneration_ = 0;
    std::int64_t keyFrames_ = 0;  // keys that changed the picture, and how soon it was shown
    std::int64_t keyToFrameNs_ = 0;
    std::int64_t keyToFrameMaxNs_ = 0;
    std::optional<std::int64_t> keyPushedNs_;
    // The rolling display on its own: time in a graphics mode, its bands
    // (one idle poll each), its presents, and presents that showed nothing new.
    std::int64_t graphicsNs_ = 0;
    std::int64_t graphicsPolls_ = 0;
    std::int64_t graphicsPresents_ = 0;
    std::int64_t emptyPresents_ = 0;
    std::optional<std::int64_t> lastGraphicsCallNs_;
    std::int64_t glidePresents_ = 0;
    std::unique_ptr<std::ofstream> frameLog_;
};

}  // namespace host::sdl
