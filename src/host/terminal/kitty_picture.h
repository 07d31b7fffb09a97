#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/terminal/braille_image.h"

// The picture in a terminal that speaks the kitty graphics protocol: cut
// into strips a few cell rows high, each its own image under its own id, so
// that a strip is sent again only when its pixels change, and replaces its
// earlier self in place.
namespace host::terminal {

enum class KittyFormat : std::uint8_t {
    Png,            // f=100: a one-bit PNG, the smallest
    CompressedRgb,  // f=24 with o=z: raw RGB bytes through zlib
};

// The first image id the picture's strips use; the rest follow it.
inline constexpr std::uint32_t kittyFirstStripId = 1000;
// The most base64 bytes one command may carry.
inline constexpr std::size_t kittyChunkBytes = 4096;

// One transmit-and-place command (a=T), split into chunks of at most
// kittyChunkBytes of base64: the image under id, placement 1, drawn at the
// cursor, which stays where it is (C=1). No answer is asked for (q=2).
std::string kittyTransmit(std::uint32_t imageId, KittyFormat format, const Bitmap& picture);

// Removes an image and frees its data (a=d, d=I).
std::string kittyDelete(std::uint32_t imageId);

class KittyPicture {
public:
    explicit KittyPicture(KittyFormat format = KittyFormat::Png, int stripCellRows = 2);

    // What brings the terminal to show this picture (already scaled to its
    // pixels) with its top left at the cell (leftCell, topCell), from 0:
    // cursor moves and commands for the strips that changed, and deletions
    // of strips it no longer has. Empty when nothing changed.
    std::string update(const Bitmap& picture, int leftCell, int topCell, int cellHeightPx);

    // Removes every strip it has shown (leaving a graphics mode).
    std::string clear();

    // Forgets what it has shown without removing it (the terminal was reset).
    void forget() { shown_.clear(); }

private:
    struct Strip {
        int leftCell;
        int topCell;
        Bitmap pixels;
    };
    KittyFormat format_;
    int stripCellRows_;
    std::vector<Strip> shown_;
};

}  // namespace host::terminal
