/*
 * Replays terminal output into a set of images and draws them as one bitmap on request. apply()
 * splits the bytes into escape sequences, follows the cursor, and joins chunked graphics commands
 * before handing them to command(), which stores, places or deletes images. A placement takes its
 * cell from the cursor at that moment, so the order of moves and commands matters. What cannot be
 * followed is noted in fault_, where a later fault replaces an earlier one. Drawing changes no
 * state, so pixels() and area() can be called between writes.
 */
#include "support/kitty_screen_model.h"

#include <algorithm>
#include <optional>

#include "host/common/base64.h"
#include "support/bitmap_area.h"
#include "support/png_image.h"

namespace test {

namespace {

// An absent key gives the fallback; a value that does not start with a number makes std::stoi
// throw.
int number(const std::map<std::string, std::string>& keys, const std::string& key, int otherwise = 0) {
    const auto found = keys.find(key);
    return found == keys.end() ? otherwise : std::stoi(found->second);
}

// Splits "a=T,f=100,m=1" into a, f and m with their values. A piece without "=" is passed over,
// and the last of repeated keys wins.
std::map<std::string, std::string> keysOf(std::string_view text) {
    std::map<std::string, std::string> keys;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) keys[std::string(pair.substr(0, equals))] = pair.substr(equals + 1);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return keys;
}

}  // namespace

KittyScreenModel::KittyScreenModel(int columns, int rows, int cellWidthPx, int cellHeightPx)
    : columns_(columns), rows_(rows), cellWidthPx_(cellWidthPx), cellHeightPx_(cellHeightPx) {}

void KittyScreenModel::apply(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] != '\x1b' || at + 1 >= bytes.size()) {
            ++at;
            continue;
        }
        if (bytes[at + 1] == '[') {
            std::size_t end = at + 2;
            while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
            // A sequence cut off at the end of the bytes is dropped, not kept for the next call,
            // so callers must pass sequences whole. Chunks of one transmission may be spread over
            // calls, since their state is in members.
            if (end >= bytes.size()) return;
            const std::string_view parameters = bytes.substr(at + 2, end - at - 2);
            if (bytes[end] == 'H') {
                // The terminal counts from 1, the model from 0: "3;5" gives row 2 and column 4.
                // Without a semicolon the whole parameter is the row, and the column is 0.
                const std::size_t semicolon = parameters.find(';');
                cursorRow_ = std::max(std::stoi(std::string(parameters.substr(0, semicolon))) - 1, 0);
                cursorColumn_ = semicolon == std::string_view::npos
                                    ? 0
                                    : std::stoi(std::string(parameters.substr(semicolon + 1))) - 1;
            } else if (bytes[end] == 'J' && parameters == "2") {
                images_.clear();  // kitty's clear takes the images on the screen with it
            }
            at = end + 1;
            continue;
        }
        if (bytes[at + 1] == '_' && at + 2 < bytes.size() && bytes[at + 2] == 'G') {
            const std::size_t end = bytes.find("\x1b\\", at);
            if (end == std::string_view::npos) return;
            const std::string_view body = bytes.substr(at + 3, end - at - 3);
            const std::size_t semicolon = body.find(';');
            auto keys = keysOf(body.substr(0, semicolon));
            const std::string payload(semicolon == std::string_view::npos ? std::string_view()
                                                                          : body.substr(semicolon + 1));
            // Later chunks add only their payload; apart from m, their keys are ignored and the
            // first chunk's keys serve the whole command.
            if (chunking_) {
                chunkPayload_ += payload;
            } else {
                chunkKeys_ = keys;
                chunkPayload_ = payload;
            }
            chunking_ = number(keys, "m") == 1;
            // m=1 announces more to come, so the command runs once, at the first chunk without it.
            if (!chunking_) command(chunkKeys_, chunkPayload_);
            at = end + 2;
            continue;
        }
        ++at;
    }
}

// An image has one placement, so placing it again moves it. The growing order number puts the
// newest placement on top within its layer.
void KittyScreenModel::place(Image& image, const std::map<std::string, std::string>& keys) {
    image.placed = true;
    image.placement = {cursorColumn_,     cursorRow_,        number(keys, "X"), number(keys, "Y"),
                       number(keys, "y"), number(keys, "h"), number(keys, "z"), ++order_};
    // The offset must stay inside the cell: with cells 8 pixels wide, 7 is accepted and 8 is a
    // fault. The placement is recorded either way.
    if (image.placement.offsetX >= cellWidthPx_ || image.placement.offsetY >= cellHeightPx_) {
        fault_ = "an offset of a cell or more";
    }
}

void KittyScreenModel::command(const std::map<std::string, std::string>& keys, const std::string& payload) {
    // A command without an action counts as "t", which ends in the unknown-action fault below;
    // only "T", "p" and "d" are followed.
    const std::string action = keys.count("a") ? keys.at("a") : "t";
    const auto id = static_cast<std::uint32_t>(number(keys, "i"));
    if (action == "T") {
        const auto data = host::fromBase64(payload);
        const auto png = data ? decodePng(*data) : std::nullopt;
        if (!png || number(keys, "f") != 100) {
            fault_ = "a transmission that is no PNG";
            return;
        }
        // An id already in use gets new pixels and a new placement.
        Image& image = images_[id];
        image.pixels = host::Bitmap(png->width, png->height);
        for (int y = 0; y < png->height; ++y) {
            for (int x = 0; x < png->width; ++x) {
                // The colour's lowest byte alone decides: 0x81 and above sets the pixel, 0x80 and
                // below leaves it black.
                if ((png->colour(x, y) & 0xFF) > 0x80) image.pixels.set(x, y);
            }
        }
        place(image, keys);
    } else if (action == "p") {
        const auto found = images_.find(id);
        if (found == images_.end()) {
            fault_ = "a placement of an image the terminal does not have";
            return;
        }
        place(found->second, keys);
    } else if (action == "d") {
        images_.erase(id);
    } else {
        fault_ = "an action the model does not know: " + action;
    }
}

host::Bitmap KittyScreenModel::pixels() const {
    host::Bitmap screen(columns_ * cellWidthPx_, rows_ * cellHeightPx_);
    std::vector<const Image*> placed;
    for (const auto& [id, image] : images_) {
        if (image.placed) placed.push_back(&image);
    }
    // Lower layers are painted first and so end up underneath. Order numbers are unique, so equal
    // layers still have a definite order.
    std::sort(placed.begin(), placed.end(), [](const Image* a, const Image* b) {
        return a->placement.layer != b->placement.layer ? a->placement.layer < b->placement.layer
                                                        : a->placement.order < b->placement.order;
    });
    for (const Image* image : placed) {
        const Placement& p = image->placement;
        // Without a crop height the rest of the image is shown: height 100 with cropTop 20 gives
        // 80 rows.
        const int rows = p.cropHeight > 0 ? p.cropHeight : image->pixels.height - p.cropTop;
        // Column 3 with cells 8 pixels wide and an offset of 5 starts at pixel 29.
        const int left = p.column * cellWidthPx_ + p.offsetX;
        const int top = p.row * cellHeightPx_ + p.offsetY;
        for (int y = 0; y < rows; ++y) {
            const int sy = p.cropTop + y;
            // Rows outside the image or below the screen are skipped, which keeps the bit access
            // within both bitmaps.
            if (sy < 0 || sy >= image->pixels.height || top + y >= screen.height) continue;
            for (int x = 0; x < image->pixels.width && left + x < screen.width; ++x) {
                // The images are opaque: black covers what is below.
                const std::size_t byte = screen.offset(left + x, top + y);
                // The leftmost pixel is the highest bit: x = 29 has 29 % 8 = 5, so the mask is
                // 0x80 >> 5 = 0x04.
                const auto bit = static_cast<std::uint8_t>(0x80 >> ((left + x) % 8));
                if (image->pixels.pixel(x, sy)) {
                    screen.bits[byte] |= bit;
                } else {
                    screen.bits[byte] &= static_cast<std::uint8_t>(~bit);
                }
            }
        }
    }
    return screen;
}

host::Bitmap KittyScreenModel::area(int leftCell, int topCell, int widthPx, int heightPx) const {
    // Draws the whole screen for each call, so several areas of one state are cheaper cut from a
    // single pixels() result.
    return bitmapArea(pixels(), leftCell * cellWidthPx_, topCell * cellHeightPx_, widthPx, heightPx);
}

}  // namespace test
