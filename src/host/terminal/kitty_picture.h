#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/terminal/braille_image.h"

// The picture in a terminal that speaks the kitty graphics protocol: cut
// into strips a few cell rows high, each its own image under its own id.
// The strips are anchored to the content, not to the screen: while the
// display rolls, each is moved (placed anew, a few bytes, at a pixel offset
// within its cell and cut at the picture's edges), and only a strip whose
// pixels changed, the one that comes in at the bottom above all, is sent
// again, replacing its earlier self.
namespace host::terminal {

enum class KittyFormat : std::uint8_t {
    Png,            // f=100: a one-bit PNG, the smallest
    CompressedRgb,  // f=24 with o=z: raw RGB bytes through zlib
};

// The first image id the picture's strips use; the rest follow it.
inline constexpr std::uint32_t kittyFirstStripId = 1000;
// The ids the strips take in turn before they start again from the first.
inline constexpr std::uint32_t kittyStripIds = 1'000'000;
// The id of the patch of picture that carries the marker, above the strips.
inline constexpr std::uint32_t kittyMarkerId = kittyFirstStripId - 1;
// The most base64 bytes one command may carry.
inline constexpr std::size_t kittyChunkBytes = 4096;

// Where and how much of an image is shown: at the cell (column, row), from
// 0, moved down within it by offsetYPx (less than a cell) and right by
// offsetXPx; of the image, the rows from cropTopPx, cropHeightPx of them (0:
// the whole image). Placement 1 of the image; the cursor stays (C=1).
struct KittyPlace {
    int column = 0;
    int row = 0;
    int offsetXPx = 0;
    int offsetYPx = 0;
    int cropTopPx = 0;
    int cropHeightPx = 0;
    int layer = 0;  // z: a higher layer covers a lower
    bool operator==(const KittyPlace&) const = default;
};

// One transmit-and-place command (a=T), split into chunks of at most
// kittyChunkBytes of base64: the image under id, placed as given (at the
// cursor's cell, where the caller has put it). No answer is asked for (q=2).
std::string kittyTransmit(std::uint32_t imageId, KittyFormat format, const Bitmap& picture,
                          const KittyPlace& place = {});

// Moves an image already sent: its placement 1 replaced (a=p), at the cell.
std::string kittyPlace(std::uint32_t imageId, const KittyPlace& place);

// Removes an image and frees its data (a=d, d=I).
std::string kittyDelete(std::uint32_t imageId);

class KittyPicture {
public:
    explicit KittyPicture(KittyFormat format = KittyFormat::Png, int stripCellRows = 2);

    // Where the picture stands: the top left cell of its area, the cells'
    // size, whether it is shown upside down (its content then moves down),
    // and where in the area it starts (beside the marker, say).
    struct Frame {
        int leftCell = 0;
        int topCell = 0;
        int cellWidthPx = 1;
        int cellHeightPx = 1;
        bool flip = false;
        int originXPx = 0;
        int originYPx = 0;
    };

    // What brings the terminal to show this picture (already scaled and
    // mirrored, not flipped), whose top row is row contentTopPx of the
    // content's scaled rows: a content row keeps its number as the content
    // moves, so a picture that moved on shows the strips already sent
    // elsewhere. Cursor moves and commands for the strips that came in or
    // changed, moves of the rest, deletions of those gone. Empty when
    // nothing changed.
    std::string update(const Bitmap& picture, std::int64_t contentTopPx, const Frame& frame);
    // The picture standing at the cell (leftCell, topCell).
    std::string update(const Bitmap& picture, int leftCell, int topCell, int cellHeightPx) {
        return update(picture, 0, Frame{leftCell, topCell, 1, cellHeightPx, false});
    }

    // Pixels that go over the strips from (xPx, yPx) of the area (not the
    // picture's origin), as shown: the marker and what is under it. Sent
    // again when they change; an empty patch takes it away.
    std::string updatePatch(const Bitmap& patch, int xPx, int yPx, const Frame& frame);

    // Removes every strip it has shown (leaving a graphics mode).
    std::string clear();

    // Forgets what it has shown without removing it (the terminal was reset).
    void forget() {
        strips_.clear();
        patch_.reset();
    }

private:
    struct Strip {
        std::uint32_t id = 0;
        std::int64_t imageTopPx = 0;  // the content row of the image's first row
        Bitmap pixels;                // as the content stands, not flipped
        KittyPlace place;
    };
    struct Patch {
        Bitmap pixels;
        KittyPlace place;
    };
    KittyFormat format_;
    int stripCellRows_;
    int width_ = 0;
    int stripHeightPx_ = 0;
    std::map<std::int64_t, Strip> strips_;  // by their slot: content rows from slot × stripHeightPx_
    std::optional<Patch> patch_;
};

}  // namespace host::terminal
