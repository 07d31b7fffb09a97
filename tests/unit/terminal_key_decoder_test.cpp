/*
 * Feeds raw terminal bytes to decodeInput and checks the status, the number of bytes consumed and
 * the event that comes back. Small builder functions fill the table of rows, and the parameterised
 * test makes one decodeInput call for each row. A second test plays the caller's part over a long
 * generated stream: it asks for a result, asks again as after a pause when more bytes are wanted,
 * and cuts the consumed bytes off the front.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "host/terminal/key_decoder.h"

namespace {

using host::terminal::decodeInput;
using host::terminal::DecodeStatus;
using host::terminal::InputEvent;
using host::terminal::MouseButton;
using Kind = InputEvent::Kind;

// One decodeInput call and its expected result. The builders and the bare table entries fill it by
// position, so a member added or moved in the middle shifts their values; the defaults serve rows
// that expect no such event detail.
struct Row {
    const char* name;
    // A std::string rather than a C string, so that a NUL byte can be an input, as in
    // nul_as_ctrl_2.
    std::string bytes;
    DecodeStatus status;
    // Bytes the decoder must report as consumed from the front: 0 while it waits for more, and
    // less than the input when another key follows.
    std::size_t length;
    Kind kind = Kind::None;
    // Compared for keys only. The low byte is the character where there is one: 'a' is 0x1E61, 'A'
    // 0x1E41 and Ctrl-A 0x1E01, all with the high byte 0x1E. Alt with a letter leaves the low byte
    // 0, and a character beyond ASCII leaves the high byte 0, as 0x0082 does.
    std::uint16_t word = 0;
    MouseButton button = MouseButton::Left;
    bool pressed = false;
    // Handed to decodeInput. While true, an unfinished prefix yields NeedMore; when false the
    // decoder must settle, so a lone Esc becomes 0x011B and a partial CSI sequence is rejected.
    bool moreMayFollow = true;
    int cellRow = 0;  // a mouse report's terminal cell, from 0
    int cellColumn = 0;
};

Row key(const char* name, std::string bytes, std::uint16_t word) {
    // Taken before the move: a braced list is evaluated from left to right, so a size read after
    // std::move(bytes) would be that of a moved-from string.
    const std::size_t length = bytes.size();
    return {name, std::move(bytes), DecodeStatus::Accepted, length, Kind::Key, word};
}
// A key whose bytes are followed by the start of the next key.
Row keyThen(const char* name, std::string bytes, std::size_t length, std::uint16_t word) {
    // The length is given apart from the bytes because only the first key may be consumed: "ab"
    // must report 1 and leave the 'b' for the next call.
    return {name, std::move(bytes), DecodeStatus::Accepted, length, Kind::Key, word};
}
// Wraps the result of another builder and changes only the flag, so the same bytes can be expected
// to wait in one row and to be settled in another.
Row afterPause(Row row) {
    row.moreMayFollow = false;
    return row;
}
// Row and column count from 0 and the row comes first, while an SGR report counts from 1 with the
// column first: "<0;10;5M" is row 4, column 9. The legacy form adds 33 to each: 'y' is 121, so
// column 88, and '+' is 43, so row 10.
Row mouse(const char* name, std::string bytes, MouseButton button, bool pressed, int row, int column) {
    const std::size_t length = bytes.size();
    return {name, std::move(bytes), DecodeStatus::Accepted, length, Kind::Mouse, 0, button, pressed, true, row, column};
}
// Input that is recognised and consumed whole but gives no event, so the kind stays None.
Row nothing(const char* name, std::string bytes) {
    const std::size_t length = bytes.size();
    return {name, std::move(bytes), DecodeStatus::Accepted, length};
}
// Length 0 means nothing was consumed: the caller keeps the bytes and offers them again with what
// arrives next.
Row needMore(const char* name, std::string bytes) { return {name, std::move(bytes), DecodeStatus::NeedMore, 0}; }
Row reject(const char* name, std::string bytes, std::size_t length) {
    // The length can stop short of the input, so that good bytes after a broken start survive:
    // 0xC3 followed by 'a' drops one byte and leaves the 'a'. The endless CSI row is 102 bytes
    // long and must be given up after 64.
    return {name, std::move(bytes), DecodeStatus::Rejected, length};
}

std::string printable(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        // Plain char may be signed; 0xC3 would then be negative, pass for a control byte below
        // 0x20 and print with leading f digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x1b) {
            out += "\\e";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace;
// otherwise a failing row prints as a dump of the object's memory.
void PrintTo(const Row& row, std::ostream* out) { *out << printable(row.bytes); }

// Some literals are split after "\x1b" because a hex escape swallows every hex digit that follows:
// "\x1bd" would be a single escape too large for a char, not Esc and 'd'.
const Row rows[] = {
    // Function keys in every form a terminal sends them.
    key("f1_ss3", "\x1bOP", 0x3B00),
    key("f2_ss3", "\x1bOQ", 0x3C00),
    key("f3_ss3", "\x1bOR", 0x3D00),
    key("f4_ss3", "\x1bOS", 0x3E00),
    key("f1_tilde", "\x1b[11~", 0x3B00),
    key("f2_tilde", "\x1b[12~", 0x3C00),
    key("f3_tilde", "\x1b[13~", 0x3D00),
    key("f4_tilde", "\x1b[14~", 0x3E00),
    key("f1_linux_console", "\x1b[[A", 0x3B00),
    key("f2_linux_console", "\x1b[[B", 0x3C00),
    key("f3_linux_console", "\x1b[[C", 0x3D00),
    key("f4_linux_console", "\x1b[[D", 0x3E00),
    key("f5_linux_console", "\x1b[[E", 0x3F00),
    key("f5", "\x1b[15~", 0x3F00),
    key("f6", "\x1b[17~", 0x4000),
    key("f7", "\x1b[18~", 0x4100),
    key("f8", "\x1b[19~", 0x4200),
    key("f9", "\x1b[20~", 0x4300),
    key("f10", "\x1b[21~", 0x4400),
    key("f11", "\x1b[23~", 0x8500),
    key("f12", "\x1b[24~", 0x8600),
    key("shift_f1_xterm", "\x1b[1;2P", 0x5400),
    key("ctrl_f5", "\x1b[15;5~", 0x6200),
    key("alt_f10", "\x1b[21;3~", 0x7100),
    key("shift_f2_old_xterm", "\x1bO2Q", 0x5500),
    // Cursor and editing keys.
    key("up_csi", "\x1b[A", 0x4800),
    key("down_csi", "\x1b[B", 0x5000),
    key("right_csi", "\x1b[C", 0x4D00),
    key("left_csi", "\x1b[D", 0x4B00),
    key("up_ss3", "\x1bOA", 0x4800),
    key("down_ss3", "\x1bOB", 0x5000),
    key("right_ss3", "\x1bOC", 0x4D00),
    key("left_ss3", "\x1bOD", 0x4B00),
    key("home_csi_h", "\x1b[H", 0x4700),
    key("end_csi_f", "\x1b[F", 0x4F00),
    key("home_tilde_1", "\x1b[1~", 0x4700),
    key("end_tilde_4", "\x1b[4~", 0x4F00),
    key("home_tilde_7", "\x1b[7~", 0x4700),
    key("end_tilde_8", "\x1b[8~", 0x4F00),
    key("home_ss3", "\x1bOH", 0x4700),
    key("end_ss3", "\x1bOF", 0x4F00),
    key("insert", "\x1b[2~", 0x5200),
    key("delete", "\x1b[3~", 0x5300),
    key("page_up", "\x1b[5~", 0x4900),
    key("page_down", "\x1b[6~", 0x5100),
    // Modifiers as xterm and tmux send them.
    key("ctrl_home", "\x1b[1;5H", 0x7700),
    key("ctrl_end", "\x1b[1;5F", 0x7500),
    key("ctrl_page_up", "\x1b[5;5~", 0x8400),
    key("ctrl_page_down", "\x1b[6;5~", 0x7600),
    key("ctrl_home_tilde", "\x1b[1;5~", 0x7700),
    key("ctrl_end_rxvt", "\x1b[8^", 0x7500),
    key("alt_up", "\x1b[1;3A", 0x9800),
    key("shift_up_is_up", "\x1b[1;2A", 0x4800),
    key("ctrl_left", "\x1b[1;5D", 0x7300),
    key("ctrl_delete", "\x1b[3;5~", 0x9300),
    key("shift_tab", "\x1b[Z", 0x0F00),
    key("keypad_enter_application", "\x1bOM", 0x1C0D),
    // Plain bytes.
    key("backspace_del", "\x7f", 0x0E08),
    key("backspace_bs", "\x08", 0x0E08),
    key("enter_cr", "\r", 0x1C0D),
    key("enter_lf", "\n", 0x1C0D),
    key("tab", "\t", 0x0F09),
    key("space", " ", 0x3920),
    key("letter", "a", 0x1E61),
    key("capital", "A", 0x1E41),
    key("digit", "7", 0x0837),
    key("shifted_symbol", "+", 0x0D2B),
    key("ctrl_a", "\x01", 0x1E01),
    key("ctrl_z", "\x1a", 0x2C1A),
    key("ctrl_backslash", "\x1c", 0x2B1C),
    key("nul_as_ctrl_2", std::string(1, '\0'), 0x0300),
    keyThen("only_the_first_key", "ab", 1, 0x1E61),
    // Alt as the Esc prefix.
    key("alt_i", "\x1bi", 0x1700),
    key("alt_d",
        "\x1b"
        "d",
        0x2000),
    key("alt_f",
        "\x1b"
        "f",
        0x2100),
    key("alt_c",
        "\x1b"
        "c",
        0x2E00),
    key("alt_capital_c",
        "\x1b"
        "C",
        0x2E00),
    key("alt_digit",
        "\x1b"
        "1",
        0x7800),
    key("alt_backspace", "\x1b\x7f", 0x0E00),
    afterPause(key("alt_o_after_a_pause", "\x1bO", 0x1800)),
    afterPause(key("alt_bracket_after_a_pause", "\x1b[", 0x1A00)),
    // A lone Esc waits for the timeout, then is the Esc key.
    needMore("lone_esc_waits", "\x1b"),
    afterPause(key("lone_esc_after_a_pause", "\x1b", 0x011B)),
    keyThen("esc_esc_is_two_escs", "\x1b\x1b", 1, 0x011B),
    keyThen("esc_before_a_sequence", "\x1b\x1b[A", 1, 0x011B),
    // Typed UTF-8 characters become code page 437.
    key("e_acute", "\xc3\xa9", 0x0082),
    key("u_umlaut", "\xc3\xbc", 0x0081),
    key("box_drawing", "\xe2\x94\x80", 0x00C4),
    key("pound", "\xc2\xa3", 0x009C),
    nothing("outside_code_page", "\xe2\x82\xac"),
    needMore("partial_utf8", "\xc3"),
    reject("stray_continuation", "\x80", 1),
    reject("broken_utf8",
           "\xc3"
           "a",
           1),
    afterPause(reject("partial_utf8_after_a_pause", "\xc3", 1)),
    // Mouse buttons in SGR reports.
    mouse("left_press", "\x1b[<0;10;5M", MouseButton::Left, true, 4, 9),
    mouse("left_release", "\x1b[<0;10;5m", MouseButton::Left, false, 4, 9),
    mouse("right_press", "\x1b[<2;1;1M", MouseButton::Right, true, 0, 0),
    mouse("right_release", "\x1b[<2;200;60m", MouseButton::Right, false, 59, 199),
    mouse("left_press_with_ctrl", "\x1b[<16;3;3M", MouseButton::Left, true, 2, 2),
    nothing("middle_button", "\x1b[<1;3;3M"),
    nothing("wheel", "\x1b[<64;3;3M"),
    nothing("motion", "\x1b[<32;3;3M"),
    needMore("partial_mouse_report", "\x1b[<0;10"),
    mouse("legacy_left_press", "\x1b[M !!", MouseButton::Left, true, 0, 0),
    mouse("legacy_right_press_far", "\x1b[M\"y+", MouseButton::Right, true, 10, 88),
    {"legacy_release", "\x1b[M#!!", DecodeStatus::Accepted, 6, Kind::MouseReleaseAll},
    // Bracketed paste marks what was pasted.
    {"paste_start", "\x1b[200~", DecodeStatus::Accepted, 6, Kind::PasteStart},
    {"paste_end", "\x1b[201~", DecodeStatus::Accepted, 6, Kind::PasteEnd},
    needMore("partial_paste_start", "\x1b[200"),
    // Incomplete sequences wait; unknown ones are dropped whole.
    needMore("csi_prefix", "\x1b["),
    needMore("csi_parameters", "\x1b[1;5"),
    needMore("ss3_prefix", "\x1bO"),
    needMore("linux_console_prefix", "\x1b[["),
    nothing("focus_in", "\x1b[I"),
    reject("unknown_tilde", "\x1b[99~", 5),
    reject("unknown_final", "\x1b[5x", 4),
    reject("terminal_report", "\x1b[?1;2c", 7),
    reject("unknown_ss3", "\x1bOz", 3),
    reject("broken_csi", "\x1b[1\x01", 3),
    afterPause(reject("partial_csi_after_a_pause", "\x1b[1;5", 5)),
    reject("endless_csi", "\x1b[" + std::string(100, '1'), 64),
};

class KeyDecoder : public testing::TestWithParam<Row> {};

TEST_P(KeyDecoder, DecodesTheBytes) {
    const Row& row = GetParam();
    SCOPED_TRACE("input " + printable(row.bytes));
    const auto result = decodeInput(row.bytes, row.moreMayFollow);
    // Fatal, since the length and event of a result with the wrong status say nothing useful.
    ASSERT_EQ(result.status, row.status);
    EXPECT_EQ(result.length, row.length);
    // The event is compared only when the input was accepted; for waiting and rejected rows the
    // length above is the last check.
    if (row.status != DecodeStatus::Accepted) return;
    ASSERT_EQ(result.event.kind, row.kind);
    if (row.kind == Kind::Key) {
        EXPECT_EQ(result.event.keyWord, row.word)
            << std::hex << "got 0x" << result.event.keyWord << " want 0x" << row.word;
    }
    if (row.kind == Kind::Mouse) {
        EXPECT_EQ(result.event.button, row.button);
        EXPECT_EQ(result.event.pressed, row.pressed);
        EXPECT_EQ(result.event.row, row.cellRow);
        EXPECT_EQ(result.event.column, row.cellColumn);
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoder, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(KeyDecoderStream, EveryByteStringIsConsumedWithoutALoop) {
    // Any bytes at all, fed as a stream, end in events or dropped bytes:
    // no result may consume nothing (which would hang the host) or more than given.
    std::string bytes;
    // A fixed seed gives the same 20000 bytes on every run, so a failure can be repeated. The
    // arithmetic is unsigned because its overflow is defined to wrap.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Of the eight values, two give Esc, one gives '[' and five give an arbitrary byte.
        // Sequence starts thus come far more often than the one in 256 that even odds would give.
        const unsigned pick = (seed >> 16) % 8;
        bytes += pick < 2 ? '\x1b' : pick < 3 ? '[' : static_cast<char>((seed >> 8) & 0xff);
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        auto result = decodeInput(rest, true);
        // The same bytes are offered again as after a pause. This second answer must be final, or
        // the loop could not go on.
        if (result.status == DecodeStatus::NeedMore) result = decodeInput(rest, false);
        ASSERT_NE(result.status, DecodeStatus::NeedMore) << printable(std::string(rest.substr(0, 16)));
        // At least one byte goes on each turn, which is what ends the loop.
        ASSERT_GE(result.length, 1u) << printable(std::string(rest.substr(0, 16)));
        // Fatal because remove_prefix with more than the view holds is undefined behaviour.
        ASSERT_LE(result.length, rest.size());
        rest.remove_prefix(result.length);
    }
}

}  // namespace
