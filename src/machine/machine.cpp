#include "machine/machine.h"

#include <algorithm>

#include "machine/dos/dos.h"

namespace machine {

namespace {

// BIOS data area offsets from 0040:0000.
constexpr std::uint32_t biosData = 0x400;
constexpr std::uint32_t bdaVideoMode = biosData + 0x49;
constexpr std::uint32_t bdaColumns = biosData + 0x4A;
constexpr std::uint32_t bdaPageLength = biosData + 0x4C;
constexpr std::uint32_t bdaCrtPort = biosData + 0x63;
constexpr std::uint32_t bdaTimerTicks = biosData + 0x6C;

// Where an installed mouse driver's handler lives; only the segment matters
// to the program, which checks it for 0 before calling the driver.
constexpr std::uint16_t mouseDriverSegment = 0xC800;

}  // namespace

Machine::Machine(MachineConfig config, Frontend& frontend) : config_(std::move(config)), frontend_(frontend) {
    mouse_.installed = config_.mouseButtons != 0;
    mouse_.buttonCount = config_.mouseButtons;
    const std::uint16_t vectorSegment = mouse_.installed ? mouseDriverSegment : 0;
    memory_.write(0x33 * 4 + 2, static_cast<std::uint8_t>(vectorSegment & 0xFF));
    memory_.write(0x33 * 4 + 3, static_cast<std::uint8_t>(vectorSegment >> 8));
    dos_ = std::make_unique<dos::Dos>(dos::withDefaultDrives(config_.drives), config_.workingDirectory);
    // The machine starts in the text mode of its display, as after the BIOS's power-on.
    biosMode_ = isMonochrome(config_.adapter) ? videoMode::monochromeText : videoMode::colourText;
    clearForMode(biosMode_);
    writeBiosData();
    timelineNs_ = frontend_.nowNs();
}

Machine::~Machine() = default;

bool Machine::grantRows(int capacity) const { return !config_.memoryRows || capacity <= *config_.memoryRows; }

std::optional<std::filesystem::path> Machine::findDataFile(std::string_view name) const {
    const std::filesystem::path bare(name);
    if (name.empty() || bare.filename() != bare || name == "." || name == "..") return std::nullopt;
    for (const std::filesystem::path& directory : config_.dataDirectories) {
        std::error_code error;
        const std::filesystem::path candidate = directory / bare;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

// --- Time -----------------------------------------------------------------

ScanRates Machine::scanRates() const { return scanRatesFor(config_.adapter, biosMode_, herculesGraphics()); }

std::optional<std::int64_t> Machine::runningTimeline(std::int64_t now) const {
    // A run of waits keeps its pace however the host schedules the program:
    // each ends its length after the previous one's place on the timeline.
    // The run ends when the program waited for a person between two waits
    // (it polled for keys more than once), or fell too far behind to make
    // the time up.
    const std::int64_t catchUp = frontend_.timelineCatchUpNs();
    if (catchUp > 0 && idlePollsSinceWait_ <= 1 && now - timelineNs_ <= catchUp) return timelineNs_;
    return std::nullopt;
}

std::int64_t Machine::timelineAt(std::int64_t now) const { return runningTimeline(now).value_or(now); }

void Machine::waitOnTimeline(std::int64_t lengthNs) {
    ++work_;
    const std::int64_t now = frontend_.nowNs();
    const std::int64_t length = std::max<std::int64_t>(lengthNs, 0);
    std::int64_t deadline = now + length;
    if (const auto run = runningTimeline(now)) {
        // Time lost to a late wake-up is made up over the next waits, none
        // shorter than half its length.
        const std::int64_t onTime = *run + length;
        deadline = std::max(onTime, now + length / 2);
        timelineNs_ = onTime;
    } else {
        timelineNs_ = deadline;
    }
    idlePollsSinceWait_ = 0;
    if (deadline > now) frontend_.sleepUntil(*this, deadline);
}

void Machine::waitNs(std::int64_t lengthNs) {
    noteWait(scrollTimeline_, lengthNs);
    waitOnTimeline(lengthNs);
}

void Machine::waitScanLines(std::int64_t lines) { waitNs(scanLinesToNs(lines, scanRates())); }

void Machine::busTransfer(std::uint32_t count) { waitNs(busTransferNs(count)); }

void Machine::blockTransfer(std::uint16_t srcSegment, std::uint16_t srcOffset, std::uint16_t dstSegment,
                            std::uint16_t dstOffset, std::uint32_t count) {
    const std::int64_t busNs = busTransferNs(count);
    const int rows = srcSegment == dstSegment
                         ? pictureRowsMoved(biosMode_, herculesGraphics(), srcSegment, srcOffset, dstOffset)
                         : 0;
    noteBlockCopy(scrollTimeline_, timelineAt(frontend_.nowNs()), rows, busNs);
    waitOnTimeline(busNs);
}

std::uint32_t Machine::timerTicks() {
    const std::uint32_t ticks = timerTicksAt(frontend_.nowNs());
    for (int i = 0; i < 4; ++i) memory_.write(bdaTimerTicks + i, static_cast<std::uint8_t>(ticks >> (8 * i)));
    return ticks;
}

// --- Keyboard and mouse -----------------------------------------------------

std::optional<std::uint16_t> Machine::readKeyWord(bool flushRead) {
    noteKeyPoll(scrollTimeline_);
    const bool idle = keyboard_.empty() && !flushRead;
    if (idle && idlePollsSinceWait_ < 2) ++idlePollsSinceWait_;
    if (idle && handOver_ && ++handOverIdlePolls_ > 2) handOver_.reset();
    frontend_.keyPoll(*this, idle);
    std::optional<std::uint16_t> word = keyboard_.take();
    if (word && keysBeforeHandOver_ > 0) --keysBeforeHandOver_;
    return word;
}

void Machine::offerHandOver(HandOver handOver) {
    handOver_ = std::move(handOver);
    handOverIdlePolls_ = 0;
    keysBeforeHandOver_ = keyboard_.size();
}

std::optional<HandOver> Machine::takeHandOver() {
    if (!handOverWaiting()) return std::nullopt;
    std::optional<HandOver> taken = std::move(handOver_);
    handOver_.reset();
    return taken;
}

std::uint16_t Machine::mouseButtonStatus() {
    frontend_.mousePoll(*this);
    return mouse_.buttonStatus();
}

// --- BIOS data ----------------------------------------------------------------

void Machine::writeBiosData() {
    const bool mono = biosMode_ == videoMode::monochromeText;
    const std::uint16_t crtPort = mono ? 0x3B4 : 0x3D4;
    memory_.write(bdaVideoMode, biosMode_);
    memory_.write(bdaColumns, 80);
    memory_.write(bdaColumns + 1, 0);
    const bool text = biosMode_ == videoMode::colourText || biosMode_ == videoMode::monochromeText;
    const std::uint16_t pageLength = text ? 0x1000 : 0x4000;
    memory_.write(bdaPageLength, static_cast<std::uint8_t>(pageLength & 0xFF));
    memory_.write(bdaPageLength + 1, static_cast<std::uint8_t>(pageLength >> 8));
    memory_.write(bdaCrtPort, static_cast<std::uint8_t>(crtPort & 0xFF));
    memory_.write(bdaCrtPort + 1, static_cast<std::uint8_t>(crtPort >> 8));
}

}  // namespace machine
