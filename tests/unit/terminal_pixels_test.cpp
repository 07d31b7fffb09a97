/*
 * Checks how a bitmap is placed, scaled and sent to a terminal as sixel or kitty graphics.
 * Pictures come mostly from a seeded generator, and the encoded streams are read back with
 * libsixel, libpng or zlib and compared with the source, so an encoder is not judged by its own
 * code. Small helpers split a stream into cursor moves, images and chunks, and report malformed
 * parts as test failures. The update tests use one SixelPicture or KittyPicture over several
 * calls, and the order of those calls matters: each expected stream depends on what the object
 * sent before.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <sixel.h>
#include <zlib.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "host/common/base64.h"
#include "host/terminal/kitty_picture.h"
#include "host/terminal/pixel_picture.h"
#include "host/terminal/sixel_encoder.h"
#include "host/terminal/sixel_picture.h"

namespace {

using host::Bitmap;

// A picture like the display's: horizontal strokes of varied lengths, one
// pixel high lines among them, and some noise so that every row differs.
Bitmap strokes(int width, int height, unsigned seed) {
    // mt19937 gives the same numbers for a seed with every standard library, and plain % keeps the
    // picture the same too; the standard distributions may differ between libraries.
    Bitmap picture(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int gap = static_cast<int>(random() % 23);
            // At least 1, so x grows on each pass even when the gap is 0, and the loop ends.
            const int run = static_cast<int>(random() % 17) + 1;
            // The last stroke of a row may run past the right edge; the bound cuts it off there.
            for (int i = x + gap; i < std::min(width, x + gap + run); ++i) picture.set(i, y);
            x += gap + run;
        }
    }
    return picture;
}

// One row of the table for pixelArea. The expected area is written as left cell, top cell, width
// and height: the first two count cells, the last two pixels.
struct AreaCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    int columns, rows, cellWidth, cellHeight;
    host::terminal::PixelArea expected;
    // Cases that leave this out expect the picture to be bounded by the cells alone.
    host::terminal::PictureLimit limit = {};
};

// googletest finds this overload by argument lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }

// Holds no state; it only ties the AreaCase parameter to the tests below. The host type of the
// same name is written with its namespace where it is needed.
class PixelArea : public testing::TestWithParam<AreaCase> {};

TEST_P(PixelArea, FillsTheCellsKeepingFourToThree) {
    const AreaCase& c = GetParam();
    const auto area = host::terminal::pixelArea(c.columns, c.rows, c.cellWidth, c.cellHeight, c.limit);
    EXPECT_EQ(area.leftCell, c.expected.leftCell);
    EXPECT_EQ(area.topCell, c.expected.topCell);
    EXPECT_EQ(area.widthPx, c.expected.widthPx);
    EXPECT_EQ(area.heightPx, c.expected.heightPx);
}

// Worked example: 80 x 24 cells of 10 x 20 are 800 x 480 pixels, the height allows 640 x 480 at
// 4:3, which takes 64 columns, and (80 - 64) / 2 = 8 cells stay free on the left. When a limit
// binds, the same sum runs on the smaller picture: a height of 520 gives 520 * 4 / 3 = 693 pixels,
// rounded down.
INSTANTIATE_TEST_SUITE_P(
    Terminals, PixelArea,
    testing::Values(
        AreaCase{"wide_terminal_full_height", 80, 24, 10, 20, {8, 0, 640, 480}},
        AreaCase{"full_hd_screen", 192, 54, 10, 20, {24, 0, 1440, 1080}},
        AreaCase{"exactly_four_to_three", 80, 60, 10, 10, {0, 0, 800, 600}},
        AreaCase{"tall_terminal_full_width", 40, 50, 10, 20, {0, 17, 400, 300}},
        AreaCase{"odd_cell_sizes", 100, 30, 7, 15, {7, 0, 600, 450}}, AreaCase{"no_cells", 0, 24, 10, 20, {0, 0, 0, 0}},
        AreaCase{"no_cell_size", 80, 24, 0, 20, {0, 0, 0, 0}},
        // A limit smaller than the cells: the largest 4:3 within it, centred.
        AreaCase{"full_hd_within_a_thousand", 192, 54, 10, 20, {46, 8, 1000, 750}, {1000, 1000}},
        AreaCase{"wide_limit_height_bound", 160, 48, 10, 20, {45, 11, 693, 520}, {1000, 520}},
        AreaCase{"a_limit_larger_than_the_cells_changes_nothing", 80, 24, 10, 20, {8, 0, 640, 480}, {1000, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SixelPixelArea, KeepsOffTheLastRow) {
    // 80 x 24 cells of 10 x 20 fill all 24 rows at 4:3; a sixel picture takes 23.
    const auto area = host::terminal::sixelPixelArea(80, 24, 10, 20);
    EXPECT_EQ(area.heightPx, 460);
    // The picture's lower edge must stay within the first 23 rows, wherever its top cell is.
    EXPECT_LE(area.topCell * 20 + area.heightPx, 23 * 20);
    // A single row leaves nothing once the last one is kept free, so the area is empty rather than
    // negative.
    EXPECT_EQ(host::terminal::sixelPixelArea(80, 1, 10, 20).heightPx, 0);
    // xterm's own size at 160 x 48 cells of DejaVu Sans Mono 12 (10 x 20):
    // 1000 pixels wide at most, so 1000 x 750 where the cells take 1253 x 940.
    const auto large = host::terminal::sixelPixelArea(160, 48, 10, 20, {1000, 1000});
    EXPECT_EQ(large.widthPx, 1000);
    EXPECT_EQ(large.heightPx, 750);
    EXPECT_EQ(large.leftCell, 30);
    // Centred in the 47 rows that remain: 750 pixels touch 38 rows of 20, and (47 - 38) / 2 rounds
    // down to 4. With all 48 rows it would be 5.
    EXPECT_EQ(large.topCell, 4);
}

// The factor is 2.25 both ways, so a source pixel becomes two or three output pixels and an error
// in rounding shows, which a whole factor could hide.
TEST(ScaledPicture, GrowingRepeatsEachPixelTurnedAsAsked) {
    const Bitmap picture = strokes(64, 48, 1);
    for (const bool mirror : {false, true}) {
        for (const bool flip : {false, true}) {
            const Bitmap scaled = host::terminal::scaledPicture(picture, 144, 108, mirror, flip);
            ASSERT_EQ(scaled.width, 144);
            ASSERT_EQ(scaled.height, 108);
            for (int y = 0; y < 108; ++y) {
                for (int x = 0; x < 144; ++x) {
                    // The turn is applied to the output coordinate before scaling. Mirrored, x = 0
                    // reads 143 * 64 / 144 = 63, the last source column.
                    const int sx = (mirror ? 143 - x : x) * 64 / 144;
                    const int sy = (flip ? 107 - y : y) * 48 / 108;
                    ASSERT_EQ(scaled.pixel(x, y), picture.pixel(sx, sy)) << x << "," << y << " " << mirror << flip;
                }
            }
        }
    }
}

// The lines lie on odd coordinates, so a halving that took only every even row and column would
// lose both of them.
TEST(ScaledPicture, ShrinkingKeepsOnePixelStrokes) {
    Bitmap picture(640, 480);
    for (int x = 100; x < 300; ++x) picture.set(x, 241);  // one row
    for (int y = 10; y < 50; ++y) picture.set(333, y);    // one column
    const Bitmap small = host::terminal::scaledPicture(picture, 320, 240, false, false);
    // Row 241 falls in output row 120 and column 333 in output column 166. The 200 pixels of the
    // row become 100, the 40 of the column 20. The two lines do not cross, so neither count
    // includes a pixel of the other.
    int row = 0;
    int column = 0;
    for (int x = 0; x < 320; ++x) row += small.pixel(x, 120);
    for (int y = 0; y < 240; ++y) column += small.pixel(166, y);
    EXPECT_EQ(row, 100);
    EXPECT_EQ(column, 20);
}

// Every size, up and down and turned: an output pixel is set exactly when a
// source pixel it covers is (the source pixels [x * w / W, (x + 1) * w / W),
// at least one), on sparse random pictures of odd sizes.
TEST(ScaledPicture, SetsExactlyThePixelsThatCoverASetSourcePixel) {
    std::mt19937 random(7);
    // The half-open range of source pixels under one output pixel. Shrinking 9 to 8, output 7
    // covers [7, 9), two pixels. Growing 37 to 101, output 0 would get the empty range [0, 0), and
    // first + 1 makes it [0, 1).
    const auto span = [](int out, int outs, int pixels) {
        const int first = out * pixels / outs;
        return std::pair{first, std::min(std::max((out + 1) * pixels / outs, first + 1), pixels)};
    };
    struct Size {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    // Growing and shrinking by uneven factors, no change of size, a shrink by a single row and
    // column, and a large picture grown by a little less than one and a half.
    for (const Size size : {Size{37, 29, 101, 77}, Size{64, 48, 96, 72}, Size{101, 77, 37, 29}, Size{50, 40, 50, 40},
                            Size{9, 7, 8, 6}, Size{640, 480, 959, 719}}) {
        Bitmap picture(size.fromWidth, size.fromHeight);
        for (int y = 0; y < size.fromHeight; ++y) {
            for (int x = 0; x < size.fromWidth; ++x) {
                // About one pixel in five is set, so that even when shrinking, some output pixels
                // cover only clear ones and must stay clear.
                if (random() % 5 == 0) picture.set(x, y);
            }
        }
        for (const bool mirror : {false, true}) {
            for (const bool flip : {false, true}) {
                const Bitmap scaled = host::terminal::scaledPicture(picture, size.toWidth, size.toHeight, mirror, flip);
                for (int y = 0; y < size.toHeight; ++y) {
                    // As in the growing test, the turn comes first and the span after it, so a
                    // turned picture must be the exact mirror image of the unturned one, rounding
                    // included.
                    const auto rows = span(flip ? size.toHeight - 1 - y : y, size.toHeight, size.fromHeight);
                    for (int x = 0; x < size.toWidth; ++x) {
                        const auto columns = span(mirror ? size.toWidth - 1 - x : x, size.toWidth, size.fromWidth);
                        bool expected = false;
                        for (int sy = rows.first; sy < rows.second; ++sy) {
                            for (int sx = columns.first; sx < columns.second; ++sx) expected |= picture.pixel(sx, sy);
                        }
                        ASSERT_EQ(scaled.pixel(x, y), expected)
                            << size.fromWidth << "x" << size.fromHeight << " to " << size.toWidth << "x"
                            << size.toHeight << " at " << x << "," << y << (mirror ? " mirrored" : "")
                            << (flip ? " flipped" : "");
                    }
                }
            }
        }
    }
}

// The sixel image read back by libsixel's own decoder.
struct Decoded {
    int width = 0;
    int height = 0;
    // One palette index a pixel, row after row with no padding.
    std::vector<unsigned char> indices;
    std::vector<unsigned char> palette;  // RGB triples
};

// A failed decode returns an empty result with width 0, which the callers' checks of the width or
// height then report.
Decoded decodeSixel(const std::string& sixel) {
    Decoded out;
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int colours = 0;
    // libsixel takes a pointer to non-const bytes, so it gets a copy and the caller's string stays
    // as it is.
    std::string copy = sixel;
    const SIXELSTATUS status =
        sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()), static_cast<int>(copy.size()), &pixels,
                         &out.width, &out.height, &palette, &colours, nullptr);
    if (SIXEL_FAILED(status)) return {};
    // The decoder allocates both buffers and the caller owns them. With no allocator passed they
    // come from malloc, so they are copied into the vectors and then released with free.
    out.indices.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height);
    out.palette.assign(palette, palette + 3 * colours);
    std::free(pixels);
    std::free(palette);
    return out;
}

TEST(SixelEncoder, DecodesBackToEveryPixel) {
    // Sixel data comes in bands of six rows: 480 and 6 are whole bands, while 751 and 13 leave a
    // last band with a single row. The odd widths do not end on a byte of the bitmap.
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1001, 751}, std::pair{7, 6}, std::pair{9, 13}}) {
        const Bitmap picture = strokes(width, height, static_cast<unsigned>(width));
        const std::string sixel = host::terminal::encodeSixel(picture);
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        ASSERT_GE(sixel.size(), 4u);
        EXPECT_EQ(sixel.substr(0, 2), "\x1bP");
        EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
        // The introducer and terminator must be the two-byte ESC forms; in a UTF-8 terminal a
        // single byte of 0x80 or more would not be read as a control.
        for (const char c : sixel) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "an 8-bit control";
        const Decoded decoded = decodeSixel(sixel);
        ASSERT_EQ(decoded.width, width);
        // A decoded image may be taller, since its last band can reach below the picture. Only the
        // picture's own rows are compared.
        ASSERT_GE(decoded.height, height);
        // Two colours of three bytes each, needed before the palette is indexed below.
        ASSERT_GE(decoded.palette.size(), 6u);
        int mismatches = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char index = decoded.indices[static_cast<std::size_t>(y) * decoded.width + x];
                // The red part is enough to tell black from white.
                const bool white = decoded.palette[3 * index] > 128;
                mismatches += white != picture.pixel(x, y);
            }
        }
        EXPECT_EQ(mismatches, 0);
        // Colour 0 is black, 1 white.
        EXPECT_EQ(decoded.palette[0], 0);
        EXPECT_EQ(decoded.palette[3], 255);
    }
}

// Five rows cannot fill a band of six, and the result is an empty string, not an image of height
// 0. The 7 x 6 picture above is the smallest height that must still be encoded.
TEST(SixelEncoder, APictureBelowOneBandIsNoImage) {
    EXPECT_EQ(host::terminal::encodeSixel(Bitmap{}), "");
    EXPECT_EQ(host::terminal::encodeSixel(Bitmap(7, 5)), "");
}

// A sixel update applied to what the terminal showed: the cursor's cell row
// says where the image lands.
void applySixel(Bitmap& screen, const std::string& update, int topCell, int cellHeight) {
    ASSERT_EQ(update.substr(0, 2), "\x1b[");
    // stoi stops at the semicolon before the column. Terminal rows count from 1, cell rows here
    // from 0.
    const int row = std::stoi(update.substr(2)) - 1;
    // Only digits and a semicolon stand before the H that ends the cursor move, so the first H
    // marks where the image begins.
    const Decoded image = decodeSixel(update.substr(update.find('H') + 1));
    ASSERT_EQ(image.width, screen.width);
    const int top = (row - topCell) * cellHeight;
    // Rows of a last band that reach below the screen are dropped.
    for (int y = 0; y < image.height && top + y < screen.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool white = image.palette[3 * image.indices[static_cast<std::size_t>(y) * image.width + x]] > 128;
            // Eight pixels a byte with the leftmost in the highest bit: x = 17 is byte 2, mask
            // 0x40. Black pixels clear their bit, so an update that removes pixels shows as well.
            const std::size_t at = static_cast<std::size_t>((top + y) * screen.bytesPerRow + x / 8);
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            screen.bits[at] = white ? (screen.bits[at] | bit) : (screen.bits[at] & ~bit);
        }
    }
}

// The height the update claims for its image, used to see how much was sent for a change.
int imageHeight(const std::string& update) { return decodeSixel(update.substr(update.find('H') + 1)).height; }

TEST(SixelPicture, SendsTheChangedCellRowsOnly) {
    host::terminal::SixelPicture sixel;
    Bitmap picture = strokes(320, 463, 11);  // cells of 20 rows; the last cell row holds 3
    Bitmap screen(320, 463);
    const std::string first = sixel.update(picture, 4, 2, 20);
    // Top cell 2 and left cell 4 become row 3 and column 5, since the terminal counts from 1.
    EXPECT_EQ(first.substr(0, 6), "\x1b[3;5H");
    applySixel(screen, first, 2, 20);
    EXPECT_EQ(screen.bits, picture.bits);
    // The object remembers what it sent, so the same picture at the same place costs no bytes.
    EXPECT_EQ(sixel.update(picture, 4, 2, 20), "");

    struct Change {
        int row;         // the pixel row that changes
        int cellRow;     // where the update must start, from the picture's top
        int mostHeight;  // the most rows it may carry
    };
    // Row 119 is the last of cell row 5, and four bands, 24 rows, reach it from row 100. Row 401
    // lies in the first band of cell row 20, so six rows must do. Row 462 is in the last cell row,
    // whose 3 rows are less than a band; the update therefore starts one cell row higher, at pixel
    // row 440, and carries the 23 rows to the end.
    for (const Change change : {Change{100, 5, 24}, Change{119, 5, 24}, Change{401, 20, 6}, Change{462, 22, 23}}) {
        // A toggle changes the picture whatever the pixel was. The changes add up over the loop,
        // and the screen is brought along by each update.
        picture.bits[static_cast<std::size_t>(change.row * picture.bytesPerRow + 2)] ^= 0x40;  // pixel 17
        const std::string update = sixel.update(picture, 4, 2, 20);
        SCOPED_TRACE("row " + std::to_string(change.row));
        ASSERT_FALSE(update.empty());
        EXPECT_EQ(std::stoi(update.substr(2)) - 1, 2 + change.cellRow);
        EXPECT_LE(imageHeight(update), change.mostHeight);
        applySixel(screen, update, 2, 20);
        EXPECT_EQ(screen.bits, picture.bits);
    }

    // A picture moved on the screen goes whole.
    const std::string moved = sixel.update(picture, 5, 2, 20);
    EXPECT_EQ(imageHeight(moved), 463);
}

// The commands of a kitty stream: each APC G keys ; payload ST.
struct KittyCommand {
    std::string keys;
    std::string payload;
};

// Cursor moves and other text between the commands are skipped. A command without a semicolon has
// only keys and gets an empty payload.
std::vector<KittyCommand> kittyCommands(const std::string& stream) {
    std::vector<KittyCommand> commands;
    for (std::size_t at = stream.find("\x1b_G"); at != std::string::npos; at = stream.find("\x1b_G", at)) {
        const std::size_t end = stream.find("\x1b\\", at);
        // The 3 skips ESC, underscore and G; the body ends before the terminator.
        const std::string body = stream.substr(at + 3, end - at - 3);
        const std::size_t semicolon = body.find(';');
        commands.push_back(
            {body.substr(0, semicolon), semicolon == std::string::npos ? "" : body.substr(semicolon + 1)});
        // The search goes on from the terminator. If there was none, this is npos, the next find
        // fails and the loop ends.
        at = end;
    }
    return commands;
}

// Every chunk within the limit, m=1 on all but the last; the payload whole.
std::string payloadOf(const std::vector<KittyCommand>& commands) {
    std::string payload;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_LE(commands[i].payload.size(), host::terminal::kittyChunkBytes);
        const bool last = i + 1 == commands.size();
        EXPECT_NE(commands[i].keys.find(last ? "m=0" : "m=1"), std::string::npos) << commands[i].keys;
        if (i > 0) {
            EXPECT_EQ(commands[i].keys.find("a=T"), std::string::npos) << "keys only on the first chunk";
        }
        payload += commands[i].payload;
    }
    const auto bytes = host::fromBase64(payload);
    EXPECT_TRUE(bytes) << "the payload is padded base64";
    // Bad base64 gives an empty string, which the decoders below turn into an empty bitmap that
    // matches no picture.
    return bytes.value_or(std::string());
}

// libpng's simplified reader needs the version set before it begins and the format chosen before
// the size is worked out. Asking for grey gives one byte a pixel however the file stores them. Any
// failure returns an empty bitmap.
Bitmap decodePng(const std::string& data) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return {};
    image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> grey(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return {};
    Bitmap picture(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (grey[static_cast<std::size_t>(y) * picture.width + x] > 128) picture.set(x, y);
        }
    }
    return picture;
}

Bitmap decodeRgb(const std::string& data, int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    uLongf size = static_cast<uLongf>(rgb.size());
    // uncompress takes the buffer's size and gives back the bytes written. Too much data fails
    // with an error, too little leaves size short, so only exactly three bytes a pixel pass.
    if (uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())) !=
            Z_OK ||
        size != rgb.size()) {
        return {};
    }
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rgb[(static_cast<std::size_t>(y) * width + x) * 3] > 128) picture.set(x, y);
        }
    }
    return picture;
}

TEST(KittyTransmit, CarriesThePictureAsPngInChunks) {
    const Bitmap picture = strokes(1440, 90, 7);
    const auto commands = kittyCommands(host::terminal::kittyTransmit(1005, host::terminal::KittyFormat::Png, picture));
    ASSERT_GT(commands.size(), 1u) << "a picture this size needs several chunks";
    const std::string& keys = commands.front().keys;
    // The same image and placement numbers let a resent picture replace the old one, q=2 keeps the
    // terminal from answering into the input, and C=1 leaves the cursor where it was.
    for (const char* key : {"a=T", "i=1005", "p=1", "q=2", "C=1", "f=100"}) {
        EXPECT_NE(keys.find(key), std::string::npos) << key << " in " << keys;
    }
    const Bitmap decoded = decodePng(payloadOf(commands));
    EXPECT_EQ(decoded.width, picture.width);
    EXPECT_EQ(decoded.height, picture.height);
    EXPECT_EQ(decoded.bits, picture.bits);
}

TEST(KittyTransmit, CarriesThePictureAsCompressedRgb) {
    const Bitmap picture = strokes(333, 41, 9);
    const auto commands =
        kittyCommands(host::terminal::kittyTransmit(1001, host::terminal::KittyFormat::CompressedRgb, picture));
    ASSERT_FALSE(commands.empty());
    const std::string& keys = commands.front().keys;
    // Raw RGB has no header, so s and v must give the size; a PNG carries its own.
    for (const char* key : {"a=T", "i=1001", "f=24", "o=z", "s=333", "v=41"}) {
        EXPECT_NE(keys.find(key), std::string::npos) << key << " in " << keys;
    }
    EXPECT_EQ(decodeRgb(payloadOf(commands), 333, 41).bits, picture.bits);
}

// What a kitty terminal would show: the strips placed at their cells.
struct ShownStrip {
    int row;
    int column;
    std::uint32_t id;
};

// Pairs each cursor move with the first image command after it, so the stream must not end in a
// move without an image. Later chunks of a strip have no move of their own and are not counted.
std::vector<ShownStrip> placements(const std::string& stream) {
    std::vector<ShownStrip> shown;
    for (std::size_t at = stream.find("\x1b["); at != std::string::npos; at = stream.find("\x1b[", at + 1)) {
        const std::size_t h = stream.find('H', at);
        const std::string position = stream.substr(at + 2, h - at - 2);
        const std::size_t apc = stream.find("\x1b_G", h);
        const std::size_t id = stream.find("i=", apc);
        // stoi and stoul stop at the first character that is not a digit, and the positions are
        // turned from counting at 1 to counting at 0.
        shown.push_back({std::stoi(position) - 1, std::stoi(position.substr(position.find(';') + 1)) - 1,
                         static_cast<std::uint32_t>(std::stoul(stream.substr(id + 2)))});
    }
    return shown;
}

TEST(KittyPicture, SendsOnlyTheStripsThatChanged) {
    host::terminal::KittyPicture kitty(host::terminal::KittyFormat::Png, 2);
    Bitmap picture = strokes(640, 480, 3);
    // Cells 20 pixels high, strips of two cells: 12 strips of 40 rows.
    const std::string first = kitty.update(picture, 8, 0, 20);
    const auto all = placements(first);
    ASSERT_EQ(all.size(), 12u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].row, static_cast<int>(2 * i));
        EXPECT_EQ(all[i].column, 8);
        EXPECT_EQ(all[i].id, host::terminal::kittyFirstStripId + i);
    }
    EXPECT_EQ(kitty.update(picture, 8, 0, 20), "") << "nothing changed";

    // Row 100 / 40 is strip 2, which starts at cell row 4. The pixel has to be clear in the
    // generated picture, or setting it changes nothing and no strip is sent; keep this in mind
    // when changing the seed.
    picture.set(5, 100);  // in the third strip
    const auto changed = placements(kitty.update(picture, 8, 0, 20));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].row, 4);
    EXPECT_EQ(changed[0].id, host::terminal::kittyFirstStripId + 2);

    // Moved on the screen: every strip again.
    EXPECT_EQ(placements(kitty.update(picture, 9, 1, 20)).size(), 12u);

    // A smaller picture drops the strips it no longer has.
    const Bitmap smaller = strokes(320, 200, 4);
    const std::string shrink = kitty.update(smaller, 0, 0, 20);
    // 200 rows make five strips of 40, so numbers 5 to 11 of the former twelve must be deleted.
    EXPECT_EQ(placements(shrink).size(), 5u);
    for (std::uint32_t id = host::terminal::kittyFirstStripId + 5; id < host::terminal::kittyFirstStripId + 12; ++id) {
        EXPECT_NE(shrink.find(host::terminal::kittyDelete(id)), std::string::npos) << id;
    }

    const std::string cleared = kitty.clear();
    for (std::uint32_t id = host::terminal::kittyFirstStripId; id < host::terminal::kittyFirstStripId + 5; ++id) {
        EXPECT_NE(cleared.find(host::terminal::kittyDelete(id)), std::string::npos) << id;
    }
    // The first clear forgot the strips, so there is nothing left to delete.
    EXPECT_EQ(kitty.clear(), "");
    EXPECT_EQ(placements(kitty.update(smaller, 0, 0, 20)).size(), 5u) << "after clearing, all is sent again";
}

TEST(KittyPicture, TheStripsTogetherAreThePicture) {
    host::terminal::KittyPicture kitty(host::terminal::KittyFormat::Png, 3);
    const Bitmap picture = strokes(200, 150, 5);  // cells of 17 rows: strips of 51, the last of 48
    const std::string stream = kitty.update(picture, 0, 0, 17);
    Bitmap joined(200, 150);
    int top = 0;
    std::vector<KittyCommand> image;
    for (const KittyCommand& command : kittyCommands(stream)) {
        image.push_back(command);
        // Chunks gather until the one marked m=0, which completes a strip.
        if (command.keys.find("m=0") == std::string::npos) continue;
        const Bitmap strip = decodePng(payloadOf(image));
        image.clear();
        ASSERT_EQ(strip.width, 200);
        for (int y = 0; y < strip.height; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (strip.pixel(x, y)) joined.set(x, top + y);
            }
        }
        // Strips are stacked in the order they arrive, so they must come from top to bottom: 51 +
        // 51 + 48 = 150.
        top += strip.height;
    }
    EXPECT_EQ(top, 150);
    EXPECT_EQ(joined.bits, picture.bits);
}

}  // namespace
