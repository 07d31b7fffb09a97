// Frames as changes: whatever the server sends, a viewer that applies it to
// what it shows ends with exactly the newest frame, and the changes of the
// rolling display and of typing are small.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "host/remote/frame_encoding.h"

namespace {

using namespace host::remote;

// A cell is two bytes, character then attribute, so cell i starts at 2 * i. The running alphabet
// makes neighbouring cells differ, so a run applied one cell off would show.
ScreenFrame textFrame() {
    ScreenFrame frame;
    frame.kind = FrameKind::Text;
    frame.cells.assign(textCells * 2, 0);
    for (int i = 0; i < textCells; ++i) {
        frame.cells[static_cast<std::size_t>(i) * 2] = static_cast<std::uint8_t>('A' + i % 26);
        frame.cells[static_cast<std::size_t>(i) * 2 + 1] = 0x1F;
    }
    frame.cursor = {true, 12, 23, 0, 15};
    return frame;
}

ScreenFrame graphicsFrame(int width, int height) {
    ScreenFrame frame;
    frame.kind = FrameKind::Graphics;
    frame.width = width;
    frame.height = height;
    // Eight pixels to a byte, rounded up to whole bytes: 640 pixels take 80 bytes and 720 take 90.
    frame.bytesPerRow = (width + 7) / 8;
    frame.bits.assign(static_cast<std::size_t>(frame.bytesPerRow * height), 0);
    return frame;
}

// The generator is passed by reference so that each row continues its sequence and gets content of
// its own. That is what lets a moved row be recognised.
void fillRow(ScreenFrame& frame, int y, std::mt19937& random) {
    for (int x = 0; x < frame.bytesPerRow; ++x) {
        frame.bits[static_cast<std::size_t>(y * frame.bytesPerRow + x)] = static_cast<std::uint8_t>(random());
    }
}

// What a band of the rolling display does: everything moves up by step
// rows, and new rows are drawn at the bottom.
ScreenFrame rolled(const ScreenFrame& frame, int step, std::mt19937& random) {
    ScreenFrame next = frame;
    const auto moved = static_cast<std::ptrdiff_t>(step) * frame.bytesPerRow;
    // Reads from the untouched frame and writes to its copy, so the overlap of old and new rows
    // does no harm. With step 2 and 80 bytes per row everything moves by 160 bytes.
    std::copy(frame.bits.begin() + moved, frame.bits.end(), next.bits.begin());
    std::fill(next.bits.end() - moved, next.bits.end(), 0);
    for (int y = frame.height - step; y < frame.height; ++y) fillRow(next, y, random);
    return next;
}

// In a graphics message bytes 8 and 9 hold the scroll, low byte first. Without the cast to
// unsigned char a byte of 0x80 or more could be negative and spoil the result.
int scrollOf(const std::string& message) {
    return static_cast<unsigned char>(message[8]) | (static_cast<unsigned char>(message[9]) << 8);
}

// The place of the run count depends on the kind of frame: byte 6 in a text message, byte 10 in a
// graphics one.
int runsOf(const std::string& message, std::size_t at) {
    return static_cast<unsigned char>(message[at]) | (static_cast<unsigned char>(message[at + 1]) << 8);
}

TEST(RemoteFrames, AKeyFrameMakesTheViewerShowTheFrame) {
    for (const ScreenFrame& frame : {textFrame(), graphicsFrame(640, 480), graphicsFrame(720, 348)}) {
        ScreenFrame shown;
        // A null previous frame means the viewer shows nothing yet, so the message has to carry
        // everything, size included.
        ASSERT_TRUE(applyFrameMessage(shown, encodeFrame(nullptr, frame)));
        EXPECT_EQ(shown, frame);
    }
}

TEST(RemoteFrames, TypingSendsOnlyTheChangedCellsAndTheCursor) {
    const ScreenFrame before = textFrame();
    ScreenFrame after = before;
    // Row 12, column 23 is cell 983, whose character is byte 1966. The next line changes only an
    // attribute, byte 3881 of cell 1940. The two lie far apart and so make two runs.
    after.cells[2 * (12 * 80 + 23)] = 'x';
    after.cells[2 * (24 * 80 + 20) + 1] = 0x1E;
    after.cursor.column = 24;
    const std::string message = encodeFrame(&before, after);
    // All the cells together take 4000 bytes, so this bound rules out sending the whole screen.
    EXPECT_LT(message.size(), 30u);
    EXPECT_EQ(runsOf(message, 6), 2);
    ScreenFrame shown = before;
    ASSERT_TRUE(applyFrameMessage(shown, message));
    EXPECT_EQ(shown, after);
}

TEST(RemoteFrames, ABlinkOrACursorPhaseAloneSendsNoCells) {
    const ScreenFrame before = textFrame();
    ScreenFrame after = before;
    after.charactersOn = false;
    after.cursor = {};
    const std::string message = encodeFrame(&before, after);
    // The run count ends at byte 8, so this size leaves no room for a run: the blink phase and the
    // cursor must fit in the bytes before the count.
    EXPECT_EQ(message.size(), 8u);
    ScreenFrame shown = before;
    ASSERT_TRUE(applyFrameMessage(shown, message));
    EXPECT_EQ(shown, after);
}

TEST(RemoteFrames, ABandOfTheRollingDisplayGoesAsAScrollAndItsNewRows) {
    std::mt19937 random(7);
    for (const int step : {1, 2, 3, 4}) {
        ScreenFrame before = graphicsFrame(640, 480);
        // Every row needs its own content here; blank rows would match each other at any shift.
        for (int y = 0; y < before.height; ++y) fillRow(before, y, random);
        const ScreenFrame after = rolled(before, step, random);
        const std::string message = encodeFrame(&before, after);
        EXPECT_EQ(scrollOf(message), step);
        EXPECT_EQ(runsOf(message, 10), 1);
        // Twelve bytes up to the end of the run count, four to head the run, then 80 for each new
        // row. Step 2 gives 12 + 4 + 160 = 176 bytes, against 38400 for the whole picture.
        EXPECT_EQ(message.size(), 12u + 4u + static_cast<std::size_t>(step) * 80u) << "step " << step;
        ScreenFrame shown = before;
        ASSERT_TRUE(applyFrameMessage(shown, message));
        EXPECT_EQ(shown, after);
    }
}

TEST(RemoteFrames, AClearPictureIsNeverTakenForAScroll) {
    const ScreenFrame before = graphicsFrame(640, 200);
    ScreenFrame after = before;
    // One byte changes in the last row. As all the other rows are blank, they match under any
    // shift, and the change could pass for a scroll with a new row at the bottom.
    after.bits[199 * 80] = 0x80;
    const std::string message = encodeFrame(&before, after);
    EXPECT_EQ(scrollOf(message), 0);
    ScreenFrame shown = before;
    ASSERT_TRUE(applyFrameMessage(shown, message));
    EXPECT_EQ(shown, after);
}

TEST(RemoteFrames, ANewModeOrSizeGoesAsAKeyFrame) {
    const ScreenFrame text = textFrame();
    const ScreenFrame vga = graphicsFrame(640, 480);
    const ScreenFrame hercules = graphicsFrame(720, 348);
    for (const auto& [from, to] : {std::pair{&text, &vga}, std::pair{&vga, &text}, std::pair{&vga, &hercules}}) {
        const std::string message = encodeFrame(from, *to);
        // Bit 0 of the second byte marks a key frame.
        EXPECT_EQ(message[1] & 1, 1);
        // Starts from the old frame, so applying the message must replace kind and size as well as
        // the content.
        ScreenFrame shown = *from;
        ASSERT_TRUE(applyFrameMessage(shown, message));
        EXPECT_EQ(shown, *to);
    }
}

// A viewer that skipped frames gets one message from what it shows to the
// newest; a chain of random changes always ends where the sender is.
TEST(RemoteFrames, AnyChangeFromAnyShownFrameArrivesExactly) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        ScreenFrame sender = graphicsFrame(640, 350);
        ScreenFrame viewer;
        ASSERT_TRUE(applyFrameMessage(viewer, encodeFrame(nullptr, sender)));
        for (int step = 0; step < 200; ++step) {
            const int change = static_cast<int>(random() % 4);
            if (change == 0) sender = rolled(sender, 1 + static_cast<int>(random() % 4), random);
            if (change == 1) fillRow(sender, static_cast<int>(random() % 350), random);
            // Two rolls in one step: the viewer sees a single shift of four rows.
            if (change == 2) sender = rolled(rolled(sender, 2, random), 2, random);
            if (change == 3) std::fill(sender.bits.begin(), sender.bits.end(), 0);
            if (random() % 3 == 0) continue;  // this viewer skips a frame
            // The change is made against what this viewer shows, not against the sender's previous
            // frame. After a skip the two differ, and a change from the wrong base would leave
            // wrong rows standing.
            ASSERT_TRUE(applyFrameMessage(viewer, encodeFrame(&viewer, sender)));
            ASSERT_EQ(viewer, sender) << "seed " << seed << " step " << step;
        }
    }
}

TEST(RemoteFrames, AMalformedMessageIsRefused) {
    const ScreenFrame text = textFrame();
    ScreenFrame changed = text;
    changed.cells[10] = '#';
    std::mt19937 random(5);
    ScreenFrame picture = graphicsFrame(640, 480);
    fillRow(picture, 100, random);
    const ScreenFrame moved = rolled(picture, 2, random);
    using Change = std::pair<const ScreenFrame*, const ScreenFrame*>;
    for (const auto& [from, to] : {Change{&text, &changed}, Change{&picture, &moved}}) {
        const std::string message = encodeFrame(from, *to);
        // Cuts at every length from the empty message to one byte short. Each try gets a fresh
        // copy, so one cannot affect the next.
        for (std::size_t length = 0; length < message.size(); ++length) {
            ScreenFrame shown = *from;
            EXPECT_FALSE(applyFrameMessage(shown, message.substr(0, length))) << "cut at " << length;
        }
        ScreenFrame shown = *from;
        EXPECT_FALSE(applyFrameMessage(shown, message + "x"));
    }
    ScreenFrame shown;
    EXPECT_FALSE(applyFrameMessage(shown, std::string("\x07", 1)));
    // A run past the last cell.
    std::string pastTheEnd = encodeFrame(nullptr, text);
    // Byte 8 follows the run count and is the low byte of the run's first cell. 1 + 2000 reaches
    // one past the 2000 cells.
    pastTheEnd[8] = 1;  // first cell 1, count 2000
    EXPECT_FALSE(applyFrameMessage(shown, pastTheEnd));
}

// The hints ride on a graphics frame, whole or as a change, and a change of
// the hints alone sends no rows; a frame without them goes as before.
TEST(RemoteFrames, TheHintsTravelWithAGraphicsFrame) {
    std::mt19937 random(9);
    ScreenFrame before = graphicsFrame(640, 480);
    fillRow(before, 300, random);
    ScreenFrame plain = rolled(before, 2, random);
    const std::string withoutHints = encodeFrame(&before, plain);
    EXPECT_EQ(withoutHints[1], 0) << "no flag without hints";

    struct Case {
        const char* name;
        GraphicsHints hints;
    };
    // The last two values are times in nanoseconds. 3'250'999 arrives as 3'250'000, for only whole
    // microseconds travel; in the last row the huge period is capped and -5 becomes 0.
    const Case cases[] = {
        {"rolling", {true, false, false, 4'000'000'123u, 2, 118'500'000, 3'250'999}},
        {"standing with the marker", {true, true, true, 77, 3, 50'000'000, 900'000'000}},
        {"marker without glide", {false, true, true, 0, 0, 0, 0}},
        {"times past the field", {true, false, false, 1, 4, std::int64_t{1} << 50, -5}},
    };
    for (const Case& c : cases) {
        ScreenFrame next = plain;
        next.hints = c.hints;
        // The largest time that can be sent: 4'294'967'295 microseconds, a little over 71 minutes,
        // written in nanoseconds.
        const std::int64_t field = std::int64_t{std::numeric_limits<std::uint32_t>::max()} * 1000;
        const std::int64_t period = std::min(c.hints.periodNs / 1000 * 1000, field);
        const std::int64_t since = std::clamp<std::int64_t>(c.hints.sinceStepNs / 1000 * 1000, 0, field);
        // As the viewer gets it: in whole microseconds, within the field.
        ScreenFrame received = next;
        received.hints->periodNs = period;
        received.hints->sinceStepNs = since;
        // Null tests the hints on a key frame, and before, which has none, tests them arriving
        // with a change.
        for (const ScreenFrame* from : std::initializer_list<const ScreenFrame*>{nullptr, &before}) {
            const std::string message = encodeFrame(from, next);
            ScreenFrame shown = from ? *from : ScreenFrame{};
            ASSERT_TRUE(applyFrameMessage(shown, message)) << c.name;
            EXPECT_EQ(shown, received) << c.name;
            ASSERT_TRUE(shown.hints) << c.name;
            EXPECT_EQ(shown.hints->periodNs, period) << c.name;
            EXPECT_EQ(shown.hints->sinceStepNs, since) << c.name;
            for (std::size_t length = 0; length < message.size(); ++length) {
                ScreenFrame cut = from ? *from : ScreenFrame{};
                EXPECT_FALSE(applyFrameMessage(cut, message.substr(0, length))) << c.name << " cut at " << length;
            }
            ScreenFrame longer = from ? *from : ScreenFrame{};
            EXPECT_FALSE(applyFrameMessage(longer, message + "x")) << c.name;
        }
        // The same pixels with new hints: no rows, no scroll.
        ScreenFrame moved = received;
        moved.hints->stands = !moved.hints->stands;
        // Encoded from the received frame, because the viewer holds the rounded times and the base
        // must equal what it shows.
        const std::string change = encodeFrame(&received, moved);
        EXPECT_EQ(scrollOf(change), 0) << c.name;
        EXPECT_EQ(runsOf(change, 10), 0) << c.name;
        ScreenFrame shown = received;
        ASSERT_TRUE(applyFrameMessage(shown, change)) << c.name;
        EXPECT_EQ(shown, moved) << c.name;
    }
    // A frame that drops the hints leaves the viewer without them.
    ScreenFrame hinted = plain;
    hinted.hints = cases[0].hints;
    ScreenFrame shown = hinted;
    // Missing hints must clear the old ones; a viewer that kept them would go on using hints the
    // sender has dropped.
    ASSERT_TRUE(applyFrameMessage(shown, encodeFrame(&hinted, plain)));
    EXPECT_FALSE(shown.hints);
}

TEST(RemoteFrames, TheLookHoldsTheWholeFontAndTheSixteenColours) {
    const std::string look = encodeLook();
    ASSERT_EQ(look.size(), 1u + 4096u + 64u);
    EXPECT_EQ(look[0], 0);
    // Colour 14 is yellow, opaque.
    EXPECT_EQ(look.substr(1 + 4096 + 14 * 4, 4), std::string("\xFF\xFF\x55\xFF", 4));
}

}  // namespace
