/*
 * Turns a pair of screen frames into one binary message, and applies such a message to a frame to
 * get the second one back. The encoders write a header and then only the runs that differ, or
 * everything in a key frame; the appliers read the same fields in the same order, so a change to
 * one side needs the same change on the other. A message that is not a key frame only makes sense
 * on top of the exact frame it was encoded against. No state is kept here between calls: the
 * caller holds the shown frame.
 */
#include "host/remote/frame_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "host/common/cp437_font.h"
#include "host/common/text_look.h"

namespace host::remote {

namespace {

// These values go over the wire, and the appliers test the same bits. Bit 2 means charactersOn in
// a text message but hints in a graphics one, so the kind byte must be known first.
enum Flags : std::uint8_t { keyFlag = 1, charactersOnFlag = 2, cursorShownFlag = 4, monochromeFlag = 8 };
// A graphics frame's own flags beside keyFlag.
enum GraphicsFlags : std::uint8_t { hintsFlag = 2 };
enum HintFlags : std::uint8_t { glideHint = 1, standsHint = 2, markerHint = 4 };

// Runs closer than this many unchanged cells are joined: a run's header
// costs as much as two cells.
constexpr int textRunGap = 2;
// The largest upward scroll looked for; the rolling display moves by 1 to 4 rows.
constexpr int longestScroll = 64;

// Low byte first, and only the low 16 bits are kept: 640 (0x0280) goes out as 0x80, 0x02.
void putU16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void putU32(std::string& out, std::uint32_t value) {
    putU16(out, static_cast<int>(value & 0xFFFF));
    putU16(out, static_cast<int>(value >> 16));
}

// Times go as whole microseconds, up to an hour and more.
std::uint32_t microseconds(std::int64_t ns) {
    // Negative times become 0 and long ones stop at 4294967295 microseconds, about 71 minutes,
    // instead of wrapping round to a small value.
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(ns / 1000, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Writes 14 bytes in the order readHints takes them. The step rows have a single byte, so they are
// clamped: 300 arrives as 255.
void putHints(std::string& out, const GraphicsHints& hints) {
    std::uint8_t flags = 0;
    if (hints.glide) flags |= glideHint;
    if (hints.stands) flags |= standsHint;
    if (hints.marker) flags |= markerHint;
    out += static_cast<char>(flags);
    out += static_cast<char>(std::clamp(hints.stepRows, 0, 255));
    putU32(out, hints.step);
    putU32(out, microseconds(hints.periodNs));
    putU32(out, microseconds(hints.sinceStepNs));
}

// A stretch of cells or rows: first is its index and count its length, so first + count is the
// index just past its end.
struct Run {
    int first;
    int count;
};

// Runs of the indices in [0, count) where changed(i) holds, joined across gaps of at most gap.
std::vector<Run> changedRuns(int count, int gap, const std::function<bool(int)>& changed) {
    std::vector<Run> runs;
    for (int i = 0; i < count; ++i) {
        if (!changed(i)) continue;
        // The difference is the number of unchanged items since the last run. With gap 2, changes
        // at 3 and 6 leave 6 - (3 + 1) = 2 between them and become one run of 4 from 3; a change
        // at 7 instead would start a new run. With gap 0 only neighbours join.
        if (!runs.empty() && i - (runs.back().first + runs.back().count) <= gap) {
            runs.back().count = i - runs.back().first + 1;
        } else {
            runs.push_back({i, 1});
        }
    }
    return runs;
}

// Builds a text message. The flags and the cursor go out whole every time, so a frame whose cells
// are unchanged still gives a valid message with zero runs.
std::string encodeText(const ScreenFrame* shown, const ScreenFrame& next) {
    const bool key = !shown || shown->kind != FrameKind::Text || shown->cells.size() != next.cells.size();
    std::uint8_t flags = key ? keyFlag : 0;
    if (next.charactersOn) flags |= charactersOnFlag;
    if (next.cursor.shown) flags |= cursorShownFlag;
    if (next.monochrome) flags |= monochromeFlag;
    std::string out;
    out += static_cast<char>(FrameKind::Text);
    out += static_cast<char>(flags);
    out += static_cast<char>(next.cursor.row);
    out += static_cast<char>(next.cursor.column);
    out += static_cast<char>(next.cursor.firstLine);
    out += static_cast<char>(next.cursor.lastLine);
    // A cell is two bytes, character then attribute, and runs count cells, hence the factors of 2
    // below.
    const int cells = static_cast<int>(next.cells.size() / 2);
    // A key frame is one run over all the cells; otherwise a cell counts as changed when either of
    // its bytes differs.
    const std::vector<Run> runs = key ? std::vector<Run>{{0, cells}} : changedRuns(cells, textRunGap, [&](int i) {
        const auto at = static_cast<std::size_t>(i) * 2;
        return shown->cells[at] != next.cells[at] || shown->cells[at + 1] != next.cells[at + 1];
    });
    putU16(out, static_cast<int>(runs.size()));
    for (const Run& run : runs) {
        putU16(out, run.first);
        putU16(out, run.count);
        out.append(reinterpret_cast<const char*>(next.cells.data()) + run.first * 2,
                   static_cast<std::size_t>(run.count) * 2);
    }
    return out;
}

// Tells whether next can be sent as changes to shown. The hints are left out of the comparison
// because each graphics message carries its own.
bool sameShape(const ScreenFrame& a, const ScreenFrame& b) {
    return a.kind == b.kind && a.width == b.width && a.height == b.height && a.bytesPerRow == b.bytesPerRow &&
           a.bits.size() == b.bits.size();
}

// The upward scroll that explains the most rows of next from the rows of
// shown; 0 when none explains more than leaving the picture where it is.
int bestScroll(const ScreenFrame& shown, const ScreenFrame& next) {
    const int height = next.height;
    const auto rowOf = [](const ScreenFrame& frame, int y) {
        return std::string_view(reinterpret_cast<const char*>(frame.bits.data()) +
                                    static_cast<std::ptrdiff_t>(y) * frame.bytesPerRow,
                                static_cast<std::size_t>(frame.bytesPerRow));
    };
    // Hashing each row once lets every scroll be tried by comparing numbers instead of whole rows.
    // Two different rows with equal hashes could at worst lead to a poorer scroll, since
    // encodeGraphics compares the real bytes before it leaves a row out.
    std::vector<std::size_t> before(static_cast<std::size_t>(height));
    std::vector<std::size_t> after(static_cast<std::size_t>(height));
    const std::hash<std::string_view> hash;
    for (int y = 0; y < height; ++y) {
        before[static_cast<std::size_t>(y)] = hash(rowOf(shown, y));
        after[static_cast<std::size_t>(y)] = hash(rowOf(next, y));
    }
    const std::string clearRow(static_cast<std::size_t>(next.bytesPerRow), '\0');
    const std::size_t clearHash = hash(clearRow);
    int best = 0;
    int bestMatches = -1;
    // The scroll stays below the height because applyGraphics refuses any other. For a height of 0
    // the loop does not run and the result is 0.
    for (int scroll = 0; scroll <= std::min(longestScroll, height - 1); ++scroll) {
        int matches = 0;
        for (int y = 0; y < height; ++y) {
            // Row y should hold what was scroll rows lower, or be clear if that lies below the
            // picture. When rows A B C D become B C D and a clear row, scroll 1 predicts all four.
            const std::size_t predicted =
                y + scroll < height ? before[static_cast<std::size_t>(y + scroll)] : clearHash;
            if (predicted == after[static_cast<std::size_t>(y)]) ++matches;
        }
        // Only a strictly better count wins, so a tie keeps the smaller scroll and a still picture
        // keeps 0.
        if (matches > bestMatches) {
            best = scroll;
            bestMatches = matches;
        }
        if (matches == height) break;
    }
    return best;
}

// Builds a graphics message: picks the scroll first, then sends the rows that the scroll alone
// does not get right.
std::string encodeGraphics(const ScreenFrame* shown, const ScreenFrame& next) {
    const bool key = !shown || !sameShape(*shown, next);
    const int scroll = key ? 0 : bestScroll(*shown, next);
    const int height = next.height;
    const int rowBytes = next.bytesPerRow;
    const auto nextRow = [&](int y) { return next.bits.data() + static_cast<std::ptrdiff_t>(y) * rowBytes; };
    // Rows are compared with the picture as it stands after the scroll, which is what the receiver
    // has when it applies the runs. With height 400 and scroll 2, row 10 is compared with old row
    // 12, while rows 398 and 399 come in clear and are sent only if they have a bit set. The test
    // for those rows also keeps memcmp from reading past the old picture.
    const std::vector<Run> runs = key ? std::vector<Run>{{0, height}} : changedRuns(height, 0, [&](int y) {
        if (y + scroll >= height)
            return std::any_of(nextRow(y), nextRow(y) + rowBytes, [](std::uint8_t b) { return b != 0; });
        return std::memcmp(shown->bits.data() + static_cast<std::ptrdiff_t>(y + scroll) * rowBytes, nextRow(y),
                           static_cast<std::size_t>(rowBytes)) != 0;
    });
    std::string out;
    out += static_cast<char>(FrameKind::Graphics);
    out += static_cast<char>((key ? keyFlag : 0) | (next.hints ? hintsFlag : 0));
    putU16(out, next.width);
    putU16(out, height);
    putU16(out, rowBytes);
    putU16(out, scroll);
    putU16(out, static_cast<int>(runs.size()));
    for (const Run& run : runs) {
        putU16(out, run.first);
        putU16(out, run.count);
        out.append(reinterpret_cast<const char*>(nextRow(run.first)), static_cast<std::size_t>(run.count * rowBytes));
    }
    // The hints come after the runs, where applyGraphics looks for them when hintsFlag is set.
    if (next.hints) putHints(out, *next.hints);
    return out;
}

// Reads a message front to back; every read checks the length first.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool u8(int& value) {
        if (at_ + 1 > bytes_.size()) return false;
        // The cast to unsigned keeps bytes from 0x80 up from turning negative where char is
        // signed.
        value = static_cast<unsigned char>(bytes_[at_++]);
        return true;
    }
    bool u16(int& value) {
        if (at_ + 2 > bytes_.size()) return false;
        value = static_cast<unsigned char>(bytes_[at_]) | (static_cast<unsigned char>(bytes_[at_ + 1]) << 8);
        at_ += 2;
        return true;
    }
    // Hands out a pointer into the message, not a copy, so data is valid only while the message's
    // bytes are.
    bool take(std::size_t count, const std::uint8_t*& data) {
        if (at_ + count > bytes_.size()) return false;
        data = reinterpret_cast<const std::uint8_t*>(bytes_.data() + at_);
        at_ += count;
        return true;
    }
    bool u32(std::uint32_t& value) {
        int low = 0, high = 0;
        if (!u16(low) || !u16(high)) return false;
        value = static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16);
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Applies a text message after the kind byte has been read. The frame is changed as reading goes
// on, so a false result can leave it partly updated.
bool applyText(ScreenFrame& shown, Reader& in) {
    int flags = 0, row = 0, column = 0, first = 0, last = 0, runs = 0;
    if (!in.u8(flags) || !in.u8(row) || !in.u8(column) || !in.u8(first) || !in.u8(last) || !in.u16(runs)) return false;
    // A key frame starts from an empty frame; any other needs a full text frame to build on.
    if (flags & keyFlag) shown = ScreenFrame{};
    else if (shown.kind != FrameKind::Text || shown.cells.size() != textCells * 2) return false;
    shown.kind = FrameKind::Text;
    shown.cells.resize(textCells * 2);
    shown.charactersOn = (flags & charactersOnFlag) != 0;
    shown.monochrome = (flags & monochromeFlag) != 0;
    // A hidden cursor is reset to its defaults, whatever position the message carries.
    shown.cursor = {};
    if (flags & cursorShownFlag) {
        shown.cursor = {true, static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column),
                        static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(last)};
    }
    for (int i = 0; i < runs; ++i) {
        int start = 0, count = 0;
        const std::uint8_t* data = nullptr;
        // Both numbers are at most 65535, so their sum fits an int, and the bound keeps the copy
        // inside the cells.
        if (!in.u16(start) || !in.u16(count) || start + count > textCells) return false;
        if (!in.take(static_cast<std::size_t>(count) * 2, data)) return false;
        std::copy(data, data + count * 2, shown.cells.begin() + start * 2);
    }
    // Bytes left over after the last run make the message malformed, even though its runs have
    // been applied.
    return in.atEnd();
}

bool readHints(Reader& in, GraphicsHints& hints) {
    int flags = 0, rows = 0;
    std::uint32_t period = 0, since = 0;
    if (!in.u8(flags) || !in.u8(rows) || !in.u32(hints.step) || !in.u32(period) || !in.u32(since)) return false;
    hints.glide = (flags & glideHint) != 0;
    hints.stands = (flags & standsHint) != 0;
    hints.marker = (flags & markerHint) != 0;
    hints.stepRows = rows;
    // Widened to 64 bits before multiplying, since the largest period times 1000 does not fit in
    // 32.
    hints.periodNs = std::int64_t{period} * 1000;
    hints.sinceStepNs = std::int64_t{since} * 1000;
    return true;
}

// Applies a graphics message in the order the encoder assumed: shape, scroll, runs, hints.
bool applyGraphics(ScreenFrame& shown, Reader& in) {
    int flags = 0, width = 0, height = 0, rowBytes = 0, scroll = 0, runs = 0;
    if (!in.u8(flags) || !in.u16(width) || !in.u16(height) || !in.u16(rowBytes) || !in.u16(scroll) || !in.u16(runs)) {
        return false;
    }
    // A row is one bit per pixel rounded up to whole bytes, so width 641 needs 81. A scroll below
    // the height keeps the move below inside the bits; with height 0 only scroll 0 passes.
    if (rowBytes != (width + 7) / 8 || scroll >= std::max(height, 1)) return false;
    const auto size = static_cast<std::size_t>(height) * static_cast<std::size_t>(rowBytes);
    if (flags & keyFlag) {
        shown = ScreenFrame{};
        shown.kind = FrameKind::Graphics;
        shown.width = width;
        shown.height = height;
        shown.bytesPerRow = rowBytes;
        shown.bits.assign(size, 0);
    } else if (shown.kind != FrameKind::Graphics || shown.width != width || shown.height != height ||
               shown.bits.size() != size) {
        return false;
    }
    // The scroll must come before the runs, whose row numbers refer to the moved picture. At 80
    // bytes a row, scroll 2 moves everything down by 160 bytes in the buffer and clears the last
    // 160. Copying forwards is right for the overlap because the destination lies before the
    // source.
    if (scroll > 0) {
        const auto moved = static_cast<std::ptrdiff_t>(scroll) * rowBytes;
        std::copy(shown.bits.begin() + moved, shown.bits.end(), shown.bits.begin());
        std::fill(shown.bits.end() - moved, shown.bits.end(), 0);
    }
    for (int i = 0; i < runs; ++i) {
        int start = 0, count = 0;
        const std::uint8_t* data = nullptr;
        if (!in.u16(start) || !in.u16(count) || start + count > height) return false;
        if (!in.take(static_cast<std::size_t>(count) * static_cast<std::size_t>(rowBytes), data)) return false;
        std::copy(data, data + count * rowBytes, shown.bits.begin() + static_cast<std::ptrdiff_t>(start) * rowBytes);
    }
    // Hints hold for one message only: a frame that comes without them drops the earlier ones.
    shown.hints.reset();
    if (flags & hintsFlag) {
        GraphicsHints hints;
        if (!readHints(in, hints)) return false;
        shown.hints = hints;
    }
    return in.atEnd();
}

}  // namespace

std::string encodeLook() {
    std::string out(1, '\0');
    for (const auto& glyph : cp437Font) out.append(reinterpret_cast<const char*>(glyph.data()), glyph.size());
    // A palette entry holds alpha in its top byte, then red, green and blue, while the message
    // wants alpha last: 0xFFAA5500 goes out as AA 55 00 FF.
    for (const std::uint32_t colour : textPalette) {
        out += static_cast<char>((colour >> 16) & 0xFF);
        out += static_cast<char>((colour >> 8) & 0xFF);
        out += static_cast<char>(colour & 0xFF);
        out += static_cast<char>((colour >> 24) & 0xFF);
    }
    return out;
}

// The kind of next alone picks the encoder, which falls back to a key frame when shown is of the
// other kind.
std::string encodeFrame(const ScreenFrame* shown, const ScreenFrame& next) {
    return next.kind == FrameKind::Text ? encodeText(shown, next) : encodeGraphics(shown, next);
}

// Reads the kind byte and leaves the rest to the matching applier. The look message, kind 0, is
// not a frame and gives false.
bool applyFrameMessage(ScreenFrame& shown, std::string_view message) {
    Reader in(message);
    int kind = 0;
    if (!in.u8(kind)) return false;
    if (kind == static_cast<int>(FrameKind::Text)) return applyText(shown, in);
    if (kind == static_cast<int>(FrameKind::Graphics)) return applyGraphics(shown, in);
    return false;
}

}  // namespace host::remote
