/*
 * Builds the escape sequences that show a one-bit picture through the kitty graphics protocol and
 * keep it current with few bytes. The picture is cut into strips at fixed heights of the content,
 * not of the screen, so scrolled content can keep its images and only have them placed anew.
 * KittyPicture::update compares each strip with what it sent before and then transmits, moves or
 * leaves it; updatePatch does the same for one small picture on top. The strings must reach the
 * terminal in order, because the stored strips and patch stand for what it now shows.
 */
#include "host/terminal/kitty_picture.h"

#include <zlib.h>

#include <algorithm>

#include "host/common/base64.h"
#include "host/terminal/png_image.h"

namespace host::terminal {

namespace {

std::string compressedRgb(const Bitmap& picture) {
    std::string rgb(static_cast<std::size_t>(picture.width) * picture.height * 3, '\0');
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!picture.pixel(x, y)) continue;
            // Each pixel takes three bytes, so pixel (2, 1) of a picture 10 wide starts at (10 +
            // 2) * 3 = 36. Pixels that are not set stay black.
            const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 3;
            rgb[at] = rgb[at + 1] = rgb[at + 2] = static_cast<char>(0xFF);
        }
    }
    uLongf size = compressBound(static_cast<uLong>(rgb.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(rgb.data()),
                  static_cast<uLong>(rgb.size()), Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    // compress2 has put the true length in size, which began as the upper bound.
    out.resize(size);
    return out;
}

std::string cursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

Bitmap stripOf(const Bitmap& picture, int top, int height) {
    Bitmap strip(picture.width, height);
    const auto from = picture.bits.begin() + static_cast<std::ptrdiff_t>(top) * picture.bytesPerRow;
    std::copy(from, from + static_cast<std::ptrdiff_t>(height) * picture.bytesPerRow, strip.bits.begin());
    return strip;
}

Bitmap flipped(const Bitmap& picture) {
    Bitmap out(picture.width, picture.height);
    const auto bytes = static_cast<std::ptrdiff_t>(picture.bytesPerRow);
    for (int y = 0; y < picture.height; ++y) {
        const auto from = picture.bits.begin() + static_cast<std::ptrdiff_t>(picture.height - 1 - y) * bytes;
        std::copy(from, from + bytes, out.bits.begin() + static_cast<std::ptrdiff_t>(y) * bytes);
    }
    return out;
}

// The ranges are not checked, and both bitmaps must have the same bytes per row; update drops its
// strips when the width changes.
bool sameRows(const Bitmap& a, int aRow, const Bitmap& b, int bRow, int count) {
    const auto bytes = static_cast<std::ptrdiff_t>(a.bytesPerRow);
    const auto from = a.bits.begin() + static_cast<std::ptrdiff_t>(aRow) * bytes;
    return std::equal(from, from + static_cast<std::ptrdiff_t>(count) * bytes,
                      b.bits.begin() + static_cast<std::ptrdiff_t>(bRow) * bytes);
}

// Plain division rounds towards zero, which would put content rows -1 and 1 in the same slot. Here
// -1 / 40 gives -1, and -40 / 40 stays -1.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string placeKeys(const KittyPlace& place) {
    std::string keys;
    if (place.offsetXPx > 0) keys += ",X=" + std::to_string(place.offsetXPx);
    if (place.offsetYPx > 0) keys += ",Y=" + std::to_string(place.offsetYPx);
    if (place.cropHeightPx > 0) {
        keys += ",y=" + std::to_string(place.cropTopPx) + ",h=" + std::to_string(place.cropHeightPx);
    }
    if (place.layer != 0) keys += ",z=" + std::to_string(place.layer);
    return keys;
}

// The place of the area's pixel (xPx, yPx) on the screen: its cell and the offset within it.
KittyPlace placeAt(const KittyPicture::Frame& frame, int xPx, int yPx) {
    // At least 1, so that a cell size of 0 does not divide by zero. With cells 10 wide, x 25 is
    // the third cell from leftCell, offset 5.
    const int cellWidth = std::max(frame.cellWidthPx, 1);
    const int cellHeight = std::max(frame.cellHeightPx, 1);
    KittyPlace place;
    place.column = frame.leftCell + xPx / cellWidth;
    place.offsetXPx = xPx % cellWidth;
    place.row = frame.topCell + yPx / cellHeight;
    place.offsetYPx = yPx % cellHeight;
    return place;
}

// Ids repeat every kittyStripIds slots, and slot -1 gets the last one. Slots shown together must
// therefore span no more than that many.
std::uint32_t stripId(std::int64_t slot) {
    const std::int64_t cycle = kittyStripIds;
    return kittyFirstStripId + static_cast<std::uint32_t>(((slot % cycle) + cycle) % cycle);
}

}  // namespace

std::string kittyTransmit(std::uint32_t imageId, KittyFormat format, const Bitmap& picture, const KittyPlace& place) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const std::string data = format == KittyFormat::Png ? encodePng(picture) : compressedRgb(picture);
    if (data.empty()) return {};
    const std::string payload = base64(data);
    // q=2 keeps the terminal from answering, as an answer would arrive among the keys, and C=1
    // leaves the cursor where it is.
    std::string keys = "a=T,i=" + std::to_string(imageId) + ",p=1,q=2,C=1" + placeKeys(place);
    keys += format == KittyFormat::Png
                ? ",f=100"
                : ",f=24,o=z,s=" + std::to_string(picture.width) + ",v=" + std::to_string(picture.height);
    std::string out;
    for (std::size_t at = 0; at < payload.size(); at += kittyChunkBytes) {
        // A payload of exactly kittyChunkBytes is a single chunk and already the last.
        const bool last = at + kittyChunkBytes >= payload.size();
        out += "\x1b_G";
        // The keys go with the first chunk only; the rest say whether more follow.
        out += at == 0 ? keys + ",m=" : std::string("m=");
        out += last ? '0' : '1';
        out += ';';
        out.append(payload, at, kittyChunkBytes);
        out += "\x1b\\";
    }
    return out;
}

// The image appears at the cursor, so the cursor moves first. Using placement 1 each time moves
// the image instead of adding a second copy.
std::string kittyPlace(std::uint32_t imageId, const KittyPlace& place) {
    return cursorTo(place.row, place.column) + "\x1b_Ga=p,i=" + std::to_string(imageId) + ",p=1,q=2,C=1" +
           placeKeys(place) + "\x1b\\";
}

std::string kittyDelete(std::uint32_t imageId) { return "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\"; }

KittyPicture::KittyPicture(KittyFormat format, int stripCellRows)
    : format_(format), stripCellRows_(std::max(stripCellRows, 1)) {}

std::string KittyPicture::update(const Bitmap& picture, std::int64_t contentTopPx, const Frame& frame) {
    std::string out;
    const int stripHeight = stripCellRows_ * std::max(frame.cellHeightPx, 1);
    if (picture.width != width_ || stripHeight != stripHeightPx_) {
        // Cut anew: nothing shown is of use.
        for (const auto& [slot, strip] : strips_) out += kittyDelete(strip.id);
        strips_.clear();
        width_ = picture.width;
        stripHeightPx_ = stripHeight;
    }
    const int height = picture.width > 0 ? picture.height : 0;
    const std::int64_t top = contentTopPx;
    const std::int64_t bottom = top + height;
    // With strips 40 high, a top of 100 and a height of 100, the slots are 2 to 4, and slot 2
    // shows only rows 100 to 119. An empty picture gives 0 to -1, so all strips go.
    const std::int64_t firstSlot = height > 0 ? floorDivide(top, stripHeight) : 0;
    const std::int64_t lastSlot = height > 0 ? floorDivide(bottom - 1, stripHeight) : -1;
    for (auto it = strips_.begin(); it != strips_.end();) {
        if (it->first >= firstSlot && it->first <= lastSlot) {
            ++it;
            continue;
        }
        // Deletes go out before the new strips, since a new slot may take over the id of an old
        // one.
        out += kittyDelete(it->second.id);
        it = strips_.erase(it);
    }
    for (std::int64_t slot = firstSlot; slot <= lastSlot; ++slot) {
        // The content rows [from, to) of the slot that the picture shows.
        const std::int64_t from = std::max(slot * stripHeight, top);
        const std::int64_t to = std::min((slot + 1) * stripHeight, bottom);
        const int rows = static_cast<int>(to - from);
        const int pictureRow = static_cast<int>(from - top);
        // Upside down, the content's later rows stand higher.
        KittyPlace place =
            placeAt(frame, frame.originXPx, frame.originYPx + (frame.flip ? height - pictureRow - rows : pictureRow));
        Strip& strip = strips_[slot];
        const std::int64_t imageBottom = strip.imageTopPx + strip.pixels.height;
        // The range tests come first because sameRows does not check bounds. An image may hold
        // more rows than are shown now, but never fewer.
        const bool kept = strip.id != 0 && from >= strip.imageTopPx && to <= imageBottom &&
                          sameRows(picture, pictureRow, strip.pixels, static_cast<int>(from - strip.imageTopPx), rows);
        if (!kept) {
            strip.id = stripId(slot);
            strip.imageTopPx = from;
            // The stored pixels stay in content order for the next comparison; only the copy that
            // is sent gets flipped.
            strip.pixels = stripOf(picture, pictureRow, rows);
            strip.place = place;
            out += cursorTo(place.row, place.column);
            out += kittyTransmit(strip.id, format_, frame.flip ? flipped(strip.pixels) : strip.pixels, place);
            continue;
        }
        if (rows < strip.pixels.height) {
            // If the image holds rows 80 to 119 and 100 to 119 show, the crop starts at 20, or at
            // 0 when flipped, where the later rows are on top.
            place.cropTopPx = static_cast<int>(frame.flip ? imageBottom - to : from - strip.imageTopPx);
            place.cropHeightPx = rows;
        }
        if (place == strip.place) continue;
        strip.place = place;
        out += kittyPlace(strip.id, place);
    }
    return out;
}

std::string KittyPicture::updatePatch(const Bitmap& patch, int xPx, int yPx, const Frame& frame) {
    if (patch.width <= 0 || patch.height <= 0) {
        if (!patch_) return {};
        patch_.reset();
        return kittyDelete(kittyMarkerId);
    }
    KittyPlace place = placeAt(frame, xPx, yPx);
    place.layer = 1;
    // Unchanged pixels need at most a new placement, so a patch that only moves is not transmitted
    // again.
    if (patch_ && patch_->pixels == patch) {
        if (patch_->place == place) return {};
        patch_->place = place;
        return kittyPlace(kittyMarkerId, place);
    }
    patch_ = Patch{patch, place};
    return cursorTo(place.row, place.column) + kittyTransmit(kittyMarkerId, format_, patch, place);
}

std::string KittyPicture::clear() {
    std::string out;
    // The ids are read from the strips before forget() is called, as the deletes need them.
    for (const auto& [slot, strip] : strips_) out += kittyDelete(strip.id);
    if (patch_) out += kittyDelete(kittyMarkerId);
    forget();
    return out;
}

}  // namespace host::terminal
