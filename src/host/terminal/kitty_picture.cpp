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

bool samePixels(const Bitmap& a, const Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.bits == b.bits;
}

}  // namespace

std::string kittyTransmit(std::uint32_t imageId, KittyFormat format, const Bitmap& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const std::string data = format == KittyFormat::Png ? encodePng(picture) : compressedRgb(picture);
    if (data.empty()) return {};
    const std::string payload = base64(data);
    std::string keys = "a=T,i=" + std::to_string(imageId) + ",p=1,q=2,C=1";
    keys += format == KittyFormat::Png
                ? ",f=100"
                : ",f=24,o=z,s=" + std::to_string(picture.width) + ",v=" + std::to_string(picture.height);
    std::string out;
    for (std::size_t at = 0; at < payload.size(); at += kittyChunkBytes) {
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

std::string kittyDelete(std::uint32_t imageId) {
    return "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\";
}

KittyPicture::KittyPicture(KittyFormat format, int stripCellRows)
    : format_(format), stripCellRows_(std::max(stripCellRows, 1)) {}

std::string KittyPicture::update(const Bitmap& picture, int leftCell, int topCell, int cellHeightPx) {
    std::string out;
    const int stripHeight = stripCellRows_ * std::max(cellHeightPx, 1);
    std::size_t count = 0;
    if (picture.width > 0 && picture.height > 0) {
        count = static_cast<std::size_t>((picture.height + stripHeight - 1) / stripHeight);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int top = static_cast<int>(i) * stripHeight;
        Strip strip{leftCell, topCell + static_cast<int>(i) * stripCellRows_,
                    stripOf(picture, top, std::min(stripHeight, picture.height - top))};
        if (i < shown_.size() && shown_[i].leftCell == strip.leftCell && shown_[i].topCell == strip.topCell &&
            samePixels(shown_[i].pixels, strip.pixels)) {
            continue;
        }
        out += cursorTo(strip.topCell, strip.leftCell);
        out += kittyTransmit(kittyFirstStripId + static_cast<std::uint32_t>(i), format_, strip.pixels);
        if (i < shown_.size()) {
            shown_[i] = std::move(strip);
        } else {
            shown_.push_back(std::move(strip));
        }
    }
    for (std::size_t i = count; i < shown_.size(); ++i) out += kittyDelete(kittyFirstStripId + static_cast<std::uint32_t>(i));
    shown_.resize(count);
    return out;
}

std::string KittyPicture::clear() {
    std::string out;
    for (std::size_t i = 0; i < shown_.size(); ++i) out += kittyDelete(kittyFirstStripId + static_cast<std::uint32_t>(i));
    shown_.clear();
    return out;
}

}  // namespace host::terminal
