/*
 * Checks how bytes from a terminal are told apart as answers or keys, and how the answers select a
 * way to show graphics. decodeTerminalReply judges the start of a byte string; noteReply gathers
 * accepted answers into a support record, from which chooseGraphics picks kitty, sixel or braille.
 * GraphicsDetection wraps these steps and also keeps state between calls, which it needs for
 * answers longer than the limit. The order of answers matters, because the device attributes close
 * the exchange. The tests give raw bytes and compare the decoded fields, the choice made or the
 * bytes left over for the keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/graphics_detection.h"
#include "host/terminal/graphics_replies.h"

namespace {

using host::terminal::ReplyStatus;
using host::terminal::TerminalReply;
using Kind = TerminalReply::Kind;

struct ReplyCase {
    const char* name;
    std::string bytes;
    ReplyStatus status;
    // Bytes to remove from the input, including the introducer and the terminator. It is compared
    // only for accepted answers, as are the fields below it.
    std::size_t length;
    Kind kind;
    std::vector<int> attributes;  // device attributes, or height and width
    bool ok;                      // a kitty answer of OK
};

// GoogleTest calls this to describe a parameter. Printing only the name keeps raw escape sequences
// out of the terminal that shows the test output.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class TerminalReplies : public testing::TestWithParam<ReplyCase> {};

TEST_P(TerminalReplies, DecodeAsTheTerminalMeantThem) {
    const ReplyCase& c = GetParam();
    const auto result = host::terminal::decodeTerminalReply(c.bytes);
    ASSERT_EQ(result.status, c.status);
    // Without an accepted answer the reply holds nothing to compare, so the kind given in such a
    // case is only a filler.
    if (c.status != ReplyStatus::Accepted) return;
    EXPECT_EQ(result.length, c.length);
    EXPECT_EQ(result.reply.kind, c.kind);
    switch (c.kind) {
    case Kind::DeviceAttributes:
    case Kind::GraphicsGeometry:
    case Kind::SixelDisplayMode: EXPECT_EQ(result.reply.attributes, c.attributes); break;
    case Kind::KittyGraphics:
        EXPECT_EQ(result.reply.ok, c.ok);
        // Every kitty answer in the table carries number 31, the one the query is sent with.
        EXPECT_EQ(result.reply.imageId, 31u);
        break;
    case Kind::CellSize:
    case Kind::WindowSize:
        // The terminal reports height before width: "6;20;10" is a cell 20 pixels high and 10
        // wide.
        EXPECT_EQ(result.reply.height, c.attributes[0]);
        EXPECT_EQ(result.reply.width, c.attributes[1]);
        break;
    case Kind::Other: break;
    }
}

const std::string esc = "\x1b";
// Ends the kitty and device control answers. It is two bytes long, so input can break off between
// them; an Esc at the end of an answer therefore has to wait for more.
const std::string st = "\x1b\\";

// The split between NeedMore and NotAReply keeps keys quick. A beginning such as Esc [ ? or Esc _
// G is held until it is complete, but Esc [ 6 ; 2 may also be a key with a modifier and is handed
// to the keys at once. An answer without parameters counts as the single number 0. Bytes after the
// final one are not touched: with a cursor key behind the attributes, the length is 8 of the 11
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TerminalReplies,
    testing::Values(
        ReplyCase{"xterm_as_vt340",
                  esc + "[?63;1;2;4;6;9;15;16;22;28c",
                  ReplyStatus::Accepted,
                  28,
                  Kind::DeviceAttributes,
                  {63, 1, 2, 4, 6, 9, 15, 16, 22, 28},
                  false},
        ReplyCase{"tmux", esc + "[?1;2c", ReplyStatus::Accepted, 7, Kind::DeviceAttributes, {1, 2}, false},
        ReplyCase{"no_parameters", esc + "[?c", ReplyStatus::Accepted, 4, Kind::DeviceAttributes, {0}, false},
        ReplyCase{"keys_after_the_reply_stay",
                  esc + "[?62;4c" + esc + "[A",
                  ReplyStatus::Accepted,
                  8,
                  Kind::DeviceAttributes,
                  {62, 4},
                  false},
        ReplyCase{
            "attributes_cut_short", esc + "[?63;1;2", ReplyStatus::NeedMore, 0, Kind::DeviceAttributes, {}, false},
        ReplyCase{"a_mode_report_is_not_ours",
                  esc + "[?2004;1$y",
                  ReplyStatus::NotAReply,
                  0,
                  Kind::DeviceAttributes,
                  {},
                  false},
        ReplyCase{"xterm_largest_sixel_graphic",
                  esc + "[?2;0;1000;1000S",
                  ReplyStatus::Accepted,
                  17,
                  Kind::GraphicsGeometry,
                  {2, 0, 1000, 1000},
                  false},
        ReplyCase{"graphics_geometry_cut_short",
                  esc + "[?2;0;10",
                  ReplyStatus::NeedMore,
                  0,
                  Kind::GraphicsGeometry,
                  {},
                  false},
        ReplyCase{"xterm_knows_sixel_scrolling",
                  esc + "[?80;2$y",
                  ReplyStatus::Accepted,
                  9,
                  Kind::SixelDisplayMode,
                  {80, 2},
                  false},
        ReplyCase{
            "a_mode_report_cut_short", esc + "[?80;2$", ReplyStatus::NeedMore, 0, Kind::SixelDisplayMode, {}, false},
        ReplyCase{"kitty_ok", esc + "_Gi=31;OK" + st, ReplyStatus::Accepted, 12, Kind::KittyGraphics, {}, true},
        ReplyCase{
            "kitty_ok_ended_by_bel", esc + "_Gi=31;OK\a", ReplyStatus::Accepted, 11, Kind::KittyGraphics, {}, true},
        ReplyCase{"kitty_refuses",
                  esc + "_Gi=31;ENOTSUPPORTED:no such medium" + st,
                  ReplyStatus::Accepted,
                  38,
                  Kind::KittyGraphics,
                  {},
                  false},
        ReplyCase{"kitty_cut_short", esc + "_Gi=31;OK", ReplyStatus::NeedMore, 0, Kind::KittyGraphics, {}, false},
        ReplyCase{"kitty_cut_in_its_terminator",
                  esc + "_Gi=31;OK" + esc,
                  ReplyStatus::NeedMore,
                  0,
                  Kind::KittyGraphics,
                  {},
                  false},
        ReplyCase{"cell_size", esc + "[6;20;10t", ReplyStatus::Accepted, 10, Kind::CellSize, {20, 10}, false},
        ReplyCase{"window_size", esc + "[4;480;800t", ReplyStatus::Accepted, 12, Kind::WindowSize, {480, 800}, false},
        ReplyCase{"page_down_is_a_key", esc + "[6~", ReplyStatus::NotAReply, 0, Kind::CellSize, {}, false},
        ReplyCase{"ctrl_page_down_is_a_key", esc + "[6;5~", ReplyStatus::NotAReply, 0, Kind::CellSize, {}, false},
        ReplyCase{
            "a_key_cut_short_is_left_to_the_keys", esc + "[6;2", ReplyStatus::NotAReply, 0, Kind::CellSize, {}, false},
        ReplyCase{"another_window_report_is_not_ours",
                  esc + "[8;24;80t",
                  ReplyStatus::NotAReply,
                  0,
                  Kind::CellSize,
                  {},
                  false},
        ReplyCase{"cursor_up_is_a_key", esc + "[A", ReplyStatus::NotAReply, 0, Kind::CellSize, {}, false},
        // Cut after two bytes, an answer is held as long as a lone Esc is;
        // the host takes them for Alt and a key when nothing follows.
        ReplyCase{"esc_underscore_waits_for_more", esc + "_", ReplyStatus::NeedMore, 0, Kind::KittyGraphics, {}, false},
        ReplyCase{"esc_p_waits_for_more", esc + "P", ReplyStatus::NeedMore, 0, Kind::Other, {}, false},
        ReplyCase{
            "alt_underscore_then_a_key_is_keys", esc + "_x", ReplyStatus::NotAReply, 0, Kind::CellSize, {}, false},
        ReplyCase{
            "a_device_control_string", esc + "P>|xterm(379)" + st, ReplyStatus::Accepted, 16, Kind::Other, {}, false},
        ReplyCase{
            "a_device_control_string_cut_short", esc + "P1+r544e", ReplyStatus::NeedMore, 0, Kind::Other, {}, false},
        ReplyCase{"esc_alone_is_a_key", esc, ReplyStatus::NotAReply, 0, Kind::CellSize, {}, false},
        ReplyCase{"a_letter_is_a_key", "a", ReplyStatus::NotAReply, 0, Kind::CellSize, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalReplies, AnOverlongGraphicsAnswerIsConsumedWhole) {
    // 8 bytes of introduction and 5000 of filler make 5008 with no terminator.
    const std::string bytes = esc + "_Gi=31;" + std::string(5000, 'x');
    const auto result = host::terminal::decodeTerminalReply(bytes);
    ASSERT_EQ(result.status, ReplyStatus::Accepted);
    // At the limit the decoder stops asking for more and accepts what it has, as a refusal. The
    // other 912 bytes stay in the input; dropping those too takes the state kept by
    // GraphicsDetection.
    EXPECT_EQ(result.length, 4096u);
    EXPECT_FALSE(result.reply.ok);
}

// An answer that never ends, in pieces as a terminal would send it: no more
// than longestReply bytes are ever held for it, none of it reaches the
// keys, and the keys after its end do.
TEST(TerminalReplies, AnEndlessAnswerIsDroppedToItsEndAndHeldNoLongerThanFourKibibytes) {
    struct Row {
        const char* name;
        std::string start;
        std::string filler;
        std::string end;
    };
    for (const Row& row : {Row{"attributes", esc + "[?", "1;", "c"}, Row{"graphics", esc + "_Gi=31;", "x", st},
                           Row{"device_control", esc + "P1$r", "0;", st}}) {
        // One object serves the whole answer, since it must remember between calls that it is
        // inside an answer being dropped. A piece from the middle, such as "1;1;", would otherwise
        // look like typed keys.
        host::terminal::GraphicsDetection detection(host::TerminalGraphicsChoice::Detect);
        std::string input = row.start;
        // The attributes row comes to 3 + 40000 + 1 bytes, about ten times the limit, so dropping
        // has to go on over many pieces.
        for (int i = 0; i < 20000; ++i) input += row.filler;
        // The two letters after the terminator stand for keys typed later and must be all that
        // survives.
        input += row.end + "ab";
        std::string pending;
        std::string keys;
        // Pieces of 1000 bytes do not divide 4096, so the limit is passed in the middle of a
        // piece. The last piece is shorter, which substr allows.
        for (std::size_t at = 0; at < input.size(); at += 1000) {
            pending += input.substr(at, 1000);
            // Takes from the front until the input is empty or more is needed, as one piece can
            // hold the end of an answer and keys behind it.
            for (;;) {
                const auto result = detection.take(pending);
                if (result.status == ReplyStatus::NeedMore) {
                    // Being asked to wait is allowed only below the limit; otherwise the held
                    // bytes could grow as long as the terminal keeps sending.
                    EXPECT_LT(pending.size(), host::terminal::longestReply) << row.name;
                    break;
                }
                if (result.status == ReplyStatus::NotAReply) {
                    // Only one byte is given to the keys before asking again, because an answer
                    // may begin right after it.
                    keys += pending.front();
                    pending.erase(0, 1);
                } else {
                    // An accepted length of 0 would remove nothing and keep this loop running
                    // forever.
                    ASSERT_GT(result.length, 0u) << row.name;
                    pending.erase(0, result.length);
                }
                if (pending.empty()) break;
            }
        }
        // Letters still held at the end are counted too, so the check does not depend on when they
        // are released.
        EXPECT_EQ(keys + pending, "ab") << row.name;
        // The dropped answer must not pass silently: the notice names the limit.
        EXPECT_NE(detection.notice().find("more than 4096 bytes"), std::string::npos) << row.name;
    }
}

// The device attributes come last: once their answer is in, every answer is.
TEST(GraphicsQueries, AskForKittyThenTheCellSizeAndTheLargestGraphicThenTheAttributes) {
    const std::string queries = host::terminal::graphicsQueries();
    // The number must match the one expected in the answers, or the terminal's OK would be
    // ignored.
    const std::size_t kitty = queries.find(esc + "_Gi=31,");
    const std::size_t attributes = queries.find(esc + "[c");
    const std::size_t cell = queries.find(esc + "[16t");
    // The 2 asks about sixel graphics and the 4 for the largest size allowed.
    const std::size_t largest = queries.find(esc + "[?2;4;0S");
    ASSERT_NE(kitty, std::string::npos);
    ASSERT_NE(largest, std::string::npos);
    EXPECT_LT(largest, attributes);
    EXPECT_NE(queries.find("a=q", kitty), std::string::npos);
    // A search that finds nothing gives the largest size_t, which would satisfy the comparisons
    // with attributes as their upper bound. Its presence therefore needs a check of its own.
    ASSERT_NE(attributes, std::string::npos);
    ASSERT_NE(cell, std::string::npos);
    EXPECT_LT(kitty, cell);
    EXPECT_LT(cell, attributes);
}

struct ChoiceCase {
    const char* name;
    std::vector<std::string> replies;  // as the terminal sends them, in order
    host::terminal::TerminalGraphics expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class GraphicsChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(GraphicsChoice, FollowsWhatTheTerminalAnswered) {
    const ChoiceCase& c = GetParam();
    host::terminal::GraphicsSupport support;
    // The answers go in one after another because an earlier one changes what a later one may do:
    // a kitty OK counts only before the device attributes.
    for (const std::string& bytes : c.replies) {
        const auto result = host::terminal::decodeTerminalReply(bytes);
        // The leading Esc is cut from the message so that a failure does not send a live sequence
        // to the terminal.
        ASSERT_EQ(result.status, ReplyStatus::Accepted) << bytes.substr(1);
        host::terminal::noteReply(support, result.reply);
    }
    EXPECT_EQ(host::terminal::chooseGraphics(support), c.expected);
}

using host::terminal::TerminalGraphics;
// Both kitty and sixel need the cell size, so nearly every case includes it; the one without it
// falls back to braille.
const std::string cellSize = esc + "[6;20;10t";

// The first attribute is the terminal's class and the later ones are its features. So 62;4 offers
// sixel, while 4;6 has its 4 in the class position and gives braille. Kitty wins when both are
// offered, and a refusal from kitty leaves sixel open. An OK for number 7 does not answer the
// query with number 31.
INSTANTIATE_TEST_SUITE_P(
    Terminals, GraphicsChoice,
    testing::Values(ChoiceCase{"kitty", {esc + "_Gi=31;OK" + st, esc + "[?62;c", cellSize}, TerminalGraphics::Kitty},
                    ChoiceCase{"kitty_and_sixel_prefer_kitty",
                               {esc + "_Gi=31;OK" + st, esc + "[?62;4;22c", cellSize},
                               TerminalGraphics::Kitty},
                    ChoiceCase{
                        "xterm_as_vt340", {esc + "[?63;1;2;4;6;9;15;16;22;28c", cellSize}, TerminalGraphics::Sixel},
                    ChoiceCase{"kitty_refused_sixel_kept",
                               {esc + "_Gi=31;ENOTSUPPORTED:x" + st, esc + "[?62;4c", cellSize},
                               TerminalGraphics::Sixel},
                    ChoiceCase{"tmux_braille", {esc + "[?1;2c", cellSize}, TerminalGraphics::Braille},
                    ChoiceCase{"a_vt132_is_no_sixel_terminal", {esc + "[?4;6c", cellSize}, TerminalGraphics::Braille},
                    ChoiceCase{"no_cell_size_braille", {esc + "[?63;4c"}, TerminalGraphics::Braille},
                    ChoiceCase{"kitty_answer_after_the_attributes_is_not_trusted",
                               {esc + "[?62c", esc + "_Gi=31;OK" + st, cellSize},
                               TerminalGraphics::Braille},
                    ChoiceCase{"another_images_answer_is_not_the_query",
                               {esc + "_Gi=7;OK" + st, esc + "[?62c", cellSize},
                               TerminalGraphics::Braille}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest sixel graphic: what the terminal answered (the larger of its
// sizes now and at most), 1000 x 1000 where it did not, and never beyond
// what a picture can be; kitty has no such limit.
TEST(GraphicsChoice, LimitsSixelPicturesToTheLargestGraphicTheTerminalShows) {
    struct Row {
        const char* name;
        host::TerminalGraphicsChoice asked;
        std::vector<std::string> replies;
        // Pixels, with 0 in both fields for no limit.
        host::terminal::PictureLimit expected;
    };
    // Attributes with a 4 among the features, enough to choose sixel without a kitty answer.
    const std::string vt340 = esc + "[?63;1;2;4;6;9;15;16;22;28c";
    // Of the answers 600 x 400 and 1000 x 1000 the larger one counts. A status of 3 instead of 0
    // is a failure and leaves the default of 1000 x 1000, while 999999 is cut to 16384. Asking for
    // sixel outright works even when the attributes 1;2 do not offer it, again with the default
    // size.
    const Row rows[] = {
        {"xterm_answers",
         host::TerminalGraphicsChoice::Detect,
         {esc + "[?2;0;600;400S", esc + "[?2;0;1000;1000S", vt340},
         {1000, 1000}},
        {"a_terminal_of_larger_graphics",
         host::TerminalGraphicsChoice::Detect,
         {esc + "[?2;0;4096;2160S", vt340},
         {4096, 2160}},
        {"no_answer", host::TerminalGraphicsChoice::Detect, {vt340}, {1000, 1000}},
        {"a_failure_is_no_answer", host::TerminalGraphicsChoice::Detect, {esc + "[?2;3;0S", vt340}, {1000, 1000}},
        {"an_absurd_size_is_bounded",
         host::TerminalGraphicsChoice::Detect,
         {esc + "[?2;0;999999;999999S", vt340},
         {16384, 16384}},
        {"sixel_asked_for", host::TerminalGraphicsChoice::Sixel, {esc + "[?1;2c"}, {1000, 1000}},
        {"kitty_has_none", host::TerminalGraphicsChoice::Kitty, {esc + "[?2;0;1000;1000S", vt340}, {0, 0}},
    };
    for (const Row& row : rows) {
        host::terminal::GraphicsDetection detection(row.asked);
        detection.ask(0);
        for (const std::string& reply : row.replies) {
            // Each answer is passed whole, so anything but acceptance means the decoder misread
            // it.
            ASSERT_EQ(detection.take(reply).status, ReplyStatus::Accepted) << row.name;
        }
        // Chosen only after all answers are in, as the limit depends on what they left in the
        // detection.
        const auto choice = detection.choose(10, 20, {160, 48});
        EXPECT_EQ(choice.limit.widthPx, row.expected.widthPx) << row.name;
        EXPECT_EQ(choice.limit.heightPx, row.expected.heightPx) << row.name;
        const auto area = host::terminal::GraphicsDetection::pictureArea(choice, {160, 48});
        // A width of 0 means unlimited here, and comparing the area with it would fail for any
        // real picture.
        if (row.expected.widthPx > 0) {
            EXPECT_LE(area.widthPx, row.expected.widthPx) << row.name;
        }
    }
}

}  // namespace
