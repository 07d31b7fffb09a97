#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the terminal says it can show beyond text. The host asks once at
// start: the kitty graphics protocol's query, then the size of a cell in
// pixels, then the largest sixel graphic (XTSMGRAPHICS), then whether it
// knows sixel scrolling (DECRQM for DECSDM), then the primary device
// attributes. Every terminal answers the
// device attributes, and answers in order; one that answers them without
// answering the graphics query first has no kitty graphics. The answers arrive among the keys, so
// the host reads them off its input before the key decoder sees it.
namespace host::terminal {

// The bytes that ask: a kitty query for a 1 x 1 image that is never kept,
// the cell size (CSI 16 t), the sixel graphics' size now and at most
// (CSI ? 2 ; 1 ; 0 S and CSI ? 2 ; 4 ; 0 S: xterm answers only the form with
// all three numbers), the sixel display mode (CSI ? 80 $ p), and the primary
// device attributes (CSI c).
std::string graphicsQueries();
// The image id the kitty query uses, so its answer can be told apart.
inline constexpr std::uint32_t kittyQueryId = 31;

struct TerminalReply {
    enum class Kind : std::uint8_t {
        DeviceAttributes,  // CSI ? Ps ; ... c; attributes holds every Ps
        KittyGraphics,     // APC G keys ; message ST
        CellSize,          // CSI 6 ; height ; width t, in pixels
        WindowSize,        // CSI 4 ; height ; width t, the text area in pixels
        GraphicsGeometry,  // CSI ? 2 ; status ; width ; height S; attributes holds every number
        SixelDisplayMode,  // CSI ? 80 ; state $ y; attributes holds 80 and the state
        Other,             // a device control string (DCS ... ST), which no question of ours asks for
    };
    Kind kind = Kind::DeviceAttributes;
    std::vector<int> attributes;
    std::uint32_t imageId = 0;  // of a kitty answer
    bool ok = false;            // a kitty answer of "OK"
    std::string message;        // a kitty answer's text
    int height = 0;
    int width = 0;
    // Longer than any answer can be: the first longestReply bytes were
    // taken, and the rest of it is still to come.
    bool overlong = false;
};

// No answer to our questions is longer than this; the bytes of a longer
// one are dropped, never held or given to the keys.
inline constexpr std::size_t longestReply = 4096;

enum class ReplyStatus : std::uint8_t {
    Accepted,   // the first `length` bytes are the reply
    NeedMore,   // the bytes so far can only be the start of a reply
    NotAReply,  // leave the bytes to the key decoder
};

struct ReplyResult {
    ReplyStatus status;
    std::size_t length;
    TerminalReply reply;
};

// Decodes the reply at the front of bytes. A sequence that a key could also
// start (CSI and digits) waits for more only while a key would too; one
// that ends as a key is left to the key decoder. ESC _, ESC P and ESC [ ?
// wait for more, since an answer may be cut there: the host holds them for
// the time a lone Esc waits before it takes them for keys.
ReplyResult decodeTerminalReply(std::string_view bytes);

// How much of bytes is the rest of an overlong reply of that kind (its
// parameters, or its string up to and with its terminator), and whether
// the reply ends there.
struct ReplyRest {
    std::size_t length;
    bool ended;
};
ReplyRest restOfOverlongReply(TerminalReply::Kind kind, std::string_view bytes);

// What the terminal has said about itself so far.
struct GraphicsSupport {
    bool answeredAttributes = false;
    bool sixel = false;  // attribute 4 among the device attributes
    bool kitty = false;  // the graphics query answered OK before them
    bool kittyAnswered = false;
    int cellWidthPx = 0;
    int cellHeightPx = 0;
    // The largest sixel graphic the terminal answered it shows (0: no answer).
    int largestGraphicWidthPx = 0;
    int largestGraphicHeightPx = 0;
    // It knows the sixel display mode, and so scrolls its images with the
    // text as a VT340 does.
    bool sixelScrolling = false;
    // What the terminal said that cannot be so (a cell of 100000 pixels), for a notice.
    std::string absurd;
};

// Sizes beyond these are no sizes a terminal can have.
inline constexpr int largestCellPx = 256;
inline constexpr int largestTerminalCells = 2000;
inline constexpr int largestPicturePx = 16384;
bool plausibleCellSize(int widthPx, int heightPx);

// Takes in one reply.
void noteReply(GraphicsSupport& support, const TerminalReply& reply);

enum class TerminalGraphics : std::uint8_t { Braille, Sixel, Kitty };

// The kind of picture to send: kitty where it answered, else sixel, else
// braille dots; pixels only once the size of a cell is known.
TerminalGraphics chooseGraphics(const GraphicsSupport& support);

}  // namespace host::terminal
