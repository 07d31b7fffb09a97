#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/bitmap.h"

// A kitty terminal's screen as pixels, for tests: it takes what the host
// writes (cursor moves, screen clears, and the graphics protocol's
// transmissions, placements and deletions of one-bit PNG images, chunked,
// at pixel offsets within their cells and cut to a rectangle of rows) and
// keeps the images and where each is placed, drawn in order of their layer.
// Everything else written is passed over.
namespace test {

class KittyScreenModel {
public:
    KittyScreenModel(int columns, int rows, int cellWidthPx, int cellHeightPx);

    void apply(std::string_view bytes);

    // The screen's pixels (columns x cellWidthPx by rows x cellHeightPx), drawn now.
    host::Bitmap pixels() const;
    // The pixels from the top left of the cell (leftCell, topCell).
    host::Bitmap area(int leftCell, int topCell, int widthPx, int heightPx) const;
    // The images the terminal holds.
    std::size_t images() const { return images_.size(); }
    // A command the model could not follow ("" when none).
    const std::string& fault() const { return fault_; }

private:
    struct Placement {
        int column = 0;
        int row = 0;
        int offsetX = 0;
        int offsetY = 0;
        int cropTop = 0;
        int cropHeight = 0;  // 0: to the image's end
        int layer = 0;
        std::uint64_t order = 0;
    };
    struct Image {
        host::Bitmap pixels;
        bool placed = false;
        Placement placement;
    };
    void command(const std::map<std::string, std::string>& keys, const std::string& payload);
    void place(Image& image, const std::map<std::string, std::string>& keys);

    int columns_;
    int rows_;
    int cellWidthPx_;
    int cellHeightPx_;
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
    std::map<std::uint32_t, Image> images_;
    std::uint64_t order_ = 0;
    // A transmission in chunks: the first chunk's keys and the payload so far.
    std::map<std::string, std::string> chunkKeys_;
    std::string chunkPayload_;
    bool chunking_ = false;
    std::string fault_;
};

}  // namespace test
