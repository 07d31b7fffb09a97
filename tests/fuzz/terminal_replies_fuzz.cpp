// Any bytes a terminal may send, cut anywhere, as the terminal host reads
// them: answers taken off first, keys after. Each step takes at least a
// byte, no answer or key is held beyond its longest, and no size the
// terminal reports makes a picture larger than a terminal can show. The
// input's first bytes are the sizes the terminal reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/terminal/graphics_detection.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/pixel_picture.h"

namespace {

using namespace host::terminal;

int number(const std::uint8_t* p) { return p[0] << 8 | p[1]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    // As the session gives it: at most the largest a terminal can be.
    const TerminalSize cells{number(data) % largestTerminalCells + 1, number(data + 2) % largestTerminalCells + 1};
    const int windowCellWidth = number(data + 4);
    const int windowCellHeight = number(data + 6);
    const auto choice = static_cast<host::TerminalGraphicsChoice>(data[8] % 4);
    const std::string_view input(reinterpret_cast<const char*>(data + 9), size - 9);

    GraphicsDetection detection(choice);
    detection.ask(0);
    std::string pending;
    // Pieces of the input's own choosing: a byte's low bits say how long the next piece is.
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t piece = static_cast<unsigned char>(input[at]) % 64 + 1;
        pending.append(input.substr(at, piece));
        at += piece;
        const bool quiet = (piece & 1) != 0;  // the input has been quiet for the Esc timeout
        while (!pending.empty()) {
            const ReplyResult answer = detection.take(pending);
            if (answer.status == ReplyStatus::Accepted) {
                if (answer.length == 0 || answer.length > pending.size()) std::abort();
                pending.erase(0, answer.length);
                continue;
            }
            if (answer.status == ReplyStatus::NeedMore && pending.size() >= longestReply) std::abort();
            if (answer.status == ReplyStatus::NeedMore && !quiet) break;
            DecodeResult key = decodeInput(pending, true);
            if (key.status == DecodeStatus::NeedMore) {
                if (pending.size() > 64) std::abort();
                if (!quiet) break;
                key = decodeInput(pending, false);
                if (key.status == DecodeStatus::NeedMore) std::abort();
            }
            if (key.length > pending.size()) std::abort();
            pending.erase(0, std::max<std::size_t>(key.length, 1));
        }
    }
    const GraphicsDetection::Choice shown = detection.choose(windowCellWidth, windowCellHeight, cells);
    if (shown.kind != TerminalGraphics::Braille) {
        const PixelArea area = GraphicsDetection::pictureArea(shown, cells);
        if (area.widthPx > largestPicturePx || area.heightPx > largestPicturePx) std::abort();
        // Never larger than the terminal said it shows.
        if (shown.limit.widthPx > 0 && area.widthPx > shown.limit.widthPx) std::abort();
        if (shown.limit.heightPx > 0 && area.heightPx > shown.limit.heightPx) std::abort();
        if (shown.cellWidthPx < 1 || shown.cellWidthPx > largestCellPx) std::abort();
    }
    return 0;
}
