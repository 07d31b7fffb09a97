/*
 * Turns the bytes at the front of a terminal's input into one event: a key word, a mouse button
 * change or a paste mark. decodeInput picks a decoder by the first byte or two, and that decoder
 * answers with a status and the number of bytes to take off the front. Nothing is remembered
 * between calls, so a sequence cut short is answered with NeedMore and has to be passed in again
 * from its first byte. Once moreMayFollow is false, a cut sequence is settled as a key or dropped.
 */
#include "host/terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "host/common/bios_key_table.h"
#include "host/common/character_keys.h"
#include "machine/code_page_437.h"

namespace host::terminal {

namespace {

constexpr char esc = '\x1b';
// A control sequence longer than this is garbage (or an attack on the
// decoder's memory); it is dropped.
constexpr std::size_t longestSequence = 64;

DecodeResult accepted(std::size_t length, InputEvent event) { return {DecodeStatus::Accepted, length, event}; }
// An ignored sequence counts as Accepted with an event of kind None, so its bytes are used up like
// those of a key.
DecodeResult ignored(std::size_t length) { return {DecodeStatus::Accepted, length, {}}; }
DecodeResult rejected(std::size_t length) { return {DecodeStatus::Rejected, length, {}}; }
// The length is 0 because the next call needs these same bytes again, with more behind them.
DecodeResult needMore() { return {DecodeStatus::NeedMore, 0, {}}; }

InputEvent keyWordEvent(std::uint16_t word) {
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.keyWord = word;
    return event;
}

// A key with modifiers, or nothing when the BIOS gives no word for it.
InputEvent keyEvent(PcKey key, KeyModifiers modifiers) {
    const auto word = biosKeyWord(key, modifiers);
    return word ? keyWordEvent(*word) : InputEvent{};
}

// The xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
KeyModifiers modifiersFromParameter(int parameter) {
    // A parameter of 5 leaves bits 4, which is Ctrl; 6 leaves 5, Shift and Ctrl. Both 0 and 1 mean
    // no modifier, and Meta counts as Alt.
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0 || (bits & 8) != 0};
}

// A single byte typed without Esc before it, as a key on the PC keyboard.
std::optional<std::pair<PcKey, KeyModifiers>> keyForByte(unsigned char byte) {
    // These cases come before the Ctrl+letter range below, so 0x08, 0x09, 0x0a and 0x0d are
    // Backspace, Tab and Enter, not Ctrl with H, I, J and M.
    switch (byte) {
    case 0x00: return std::pair{PcKey::Digit2, KeyModifiers{false, true, false}};  // Ctrl+@ / Ctrl+Space
    case 0x08:
    case 0x7f: return std::pair{PcKey::Backspace, KeyModifiers{}};
    case '\t': return std::pair{PcKey::Tab, KeyModifiers{}};
    case '\r':
    case '\n': return std::pair{PcKey::Enter, KeyModifiers{}};
    case 0x1b: return std::pair{PcKey::Esc, KeyModifiers{}};
    case 0x1c: return std::pair{PcKey::Backslash, KeyModifiers{false, true, false}};
    case 0x1d: return std::pair{PcKey::RightBracket, KeyModifiers{false, true, false}};
    case 0x1e: return std::pair{PcKey::Digit6, KeyModifiers{false, true, false}};
    case 0x1f: return std::pair{PcKey::Minus, KeyModifiers{false, true, false}};
    default: break;
    }
    if (byte >= 0x01 && byte <= 0x1a) {
        // 0x03 gives 'a' + 2, so Ctrl+C. The result is used without a test, which relies on
        // keyForCharacter knowing each lowercase letter.
        const auto typed = keyForCharacter(static_cast<char>('a' + byte - 1));
        return std::pair{typed->key, KeyModifiers{false, true, false}};
    }
    if (byte >= 0x20 && byte < 0x7f) {
        if (const auto typed = keyForCharacter(static_cast<char>(byte))) {
            return std::pair{typed->key, KeyModifiers{typed->shift, false, false}};
        }
    }
    return std::nullopt;
}

// Parameters of a control sequence, as numbers (0 where left out).
struct Parameters {
    std::array<int, 4> values{};
    int count = 0;
    bool privateMarker = false;  // '<', '=', '>' or '?' first: not a key
    int at(int index, int fallback) const { return index < count && values[index] != 0 ? values[index] : fallback; }
};

// "5;2" gives 5 and 2, ";2" gives 0 and 2, and an empty text gives a count of 0. Numbers after the
// fourth are read but not kept.
Parameters parseParameters(std::string_view text) {
    Parameters parameters;
    if (!text.empty() && text[0] >= '<' && text[0] <= '?') parameters.privateMarker = true;
    int current = 0;
    bool any = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // A number stops growing at six digits (99999 can still become 999999), so a long run
            // of digits cannot overflow the int.
            if (current < 100000) current = current * 10 + (c - '0');
            any = true;
        } else if (c == ';' || c == ':') {
            if (parameters.count < 4) parameters.values[parameters.count++] = current;
            current = 0;
            any = true;
        }
    }
    if (any && parameters.count < 4) parameters.values[parameters.count++] = current;
    return parameters;
}

// The keys of "CSI number ~" (xterm, tmux, the Linux console, rxvt).
std::optional<PcKey> tildeKey(int number) {
    switch (number) {
    case 1:
    case 7: return PcKey::Home;
    case 2: return PcKey::Insert;
    case 3: return PcKey::Delete;
    case 4:
    case 8: return PcKey::End;
    case 5: return PcKey::PageUp;
    case 6: return PcKey::PageDown;
    case 11: return PcKey::F1;
    case 12: return PcKey::F2;
    case 13: return PcKey::F3;
    case 14: return PcKey::F4;
    case 15: return PcKey::F5;
    case 17: return PcKey::F6;
    case 18: return PcKey::F7;
    case 19: return PcKey::F8;
    case 20: return PcKey::F9;
    case 21: return PcKey::F10;
    case 23: return PcKey::F11;
    case 24: return PcKey::F12;
    default: return std::nullopt;
    }
}

// The keys named by a final letter, in CSI and SS3 sequences alike.
std::optional<PcKey> letterKey(char final) {
    // An unknown letter gives nothing, so the callers can go on to the rxvt arrows and their own
    // final letters.
    switch (final) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'P': return PcKey::F1;
    case 'Q': return PcKey::F2;
    case 'R': return PcKey::F3;
    case 'S': return PcKey::F4;
    default: return std::nullopt;
    }
}

// Gives only the key, since the modifier depends on the introducer: the callers add Shift after
// Esc [ and Ctrl after Esc O.
std::optional<PcKey> rxvtArrow(char final) {
    switch (final) {
    case 'a': return PcKey::Up;
    case 'b': return PcKey::Down;
    case 'c': return PcKey::Right;
    case 'd': return PcKey::Left;
    default: return std::nullopt;
    }
}

// "CSI < button ; x ; y M" for a press, "... m" for a release.
DecodeResult decodeSgrMouse(std::string_view bytes, bool moreMayFollow) {
    // The scan starts behind the three bytes Esc [ <. With "2;10;5M" after them, the event is the
    // right button pressed at column 9, row 4.
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if ((c >= '0' && c <= '9') || c == ';') {
            // Without this limit, digits without end would be answered with NeedMore each time and
            // the held input would keep growing.
            if (i + 1 >= longestSequence) return rejected(i + 1);
            continue;
        }
        // The unexpected byte is not counted in the length, since it may be the Esc that starts
        // the next sequence.
        if (c != 'M' && c != 'm') return rejected(i);
        const Parameters parameters = parseParameters(bytes.substr(3, i - 3));
        const int code = parameters.count > 0 ? parameters.values[0] : 0;
        // Motion (32) and the wheel (64 and up) are not button changes.
        if ((code & (32 | 64 | 128)) != 0) return ignored(i + 1);
        // The low two bits name the button; the bits for Shift, Alt and Ctrl (4, 8 and 16) do not
        // matter here. The middle button, 1, gives no event.
        const int button = code & 3;
        if (button != 0 && button != 2) return ignored(i + 1);
        InputEvent event;
        event.kind = InputEvent::Kind::Mouse;
        event.button = button == 0 ? MouseButton::Left : MouseButton::Right;
        event.pressed = c == 'M';
        event.column = parameters.at(1, 1) - 1;
        event.row = parameters.at(2, 1) - 1;
        return accepted(i + 1, event);
    }
    return moreMayFollow ? needMore() : rejected(bytes.size());
}

// "CSI M b x y": the report of terminals that know no SGR mode.
DecodeResult decodeLegacyMouse(std::string_view bytes, bool moreMayFollow) {
    if (bytes.size() < 6) return moreMayFollow ? needMore() : rejected(bytes.size());
    // The button byte is sent with 32 added: 32 is a left press, 34 a right press and 35 a release
    // that names no button.
    const int code = static_cast<unsigned char>(bytes[3]) - 32;
    if (code < 0 || (code & (32 | 64 | 128)) != 0) return ignored(6);
    InputEvent event;
    switch (code & 3) {
    case 0:
        event.kind = InputEvent::Kind::Mouse;
        event.button = MouseButton::Left;
        event.pressed = true;
        break;
    case 2:
        event.kind = InputEvent::Kind::Mouse;
        event.button = MouseButton::Right;
        event.pressed = true;
        break;
    case 3: event.kind = InputEvent::Kind::MouseReleaseAll; break;
    default: break;
    }
    // Each coordinate is 32 + the cell from 1, one byte.
    event.column = std::max(static_cast<unsigned char>(bytes[4]) - 33, 0);
    // A byte of 33 is cell 0; a lower one would give a negative cell and is held at 0.
    event.row = std::max(static_cast<unsigned char>(bytes[5]) - 33, 0);
    return accepted(6, event);
}

// Esc [ has been read.
DecodeResult decodeCsi(std::string_view bytes, bool moreMayFollow) {
    // Two bytes get here only while more may follow, because decodeInput has by then taken a quiet
    // Esc [ as Alt+[.
    if (bytes.size() < 3) return needMore();
    if (bytes[2] == '[') {  // the Linux console's F1 to F5
        if (bytes.size() < 4) return moreMayFollow ? needMore() : rejected(3);
        constexpr std::array<PcKey, 5> keys{PcKey::F1, PcKey::F2, PcKey::F3, PcKey::F4, PcKey::F5};
        const char c = bytes[3];
        if (c >= 'A' && c <= 'E') return accepted(4, keyEvent(keys[static_cast<std::size_t>(c - 'A')], {}));
        return rejected(4);
    }
    if (bytes[2] == '<') return decodeSgrMouse(bytes, moreMayFollow);
    if (bytes[2] == 'M') return decodeLegacyMouse(bytes, moreMayFollow);

    // Parameter bytes 30-3F, intermediate bytes 20-2F, one final byte 40-7E.
    std::size_t i = 2;
    const std::size_t end = std::min(bytes.size(), longestSequence);
    while (i < end && bytes[i] >= 0x30 && bytes[i] <= 0x3f) ++i;
    const std::size_t parametersEnd = i;
    while (i < end && bytes[i] >= 0x20 && bytes[i] <= 0x2f) ++i;
    // This test has to come before the one for NeedMore: 64 bytes without a final byte are
    // dropped, not waited on.
    if (i >= longestSequence) return rejected(i);
    if (i == bytes.size()) return moreMayFollow ? needMore() : rejected(bytes.size());
    const char final = bytes[i];
    // A byte that cannot end the sequence breaks it off. Only the bytes before it are dropped, so
    // an Esc here can begin the next sequence.
    if (final < 0x40 || final > 0x7e) return rejected(i);
    const std::size_t length = i + 1;
    const Parameters parameters = parseParameters(bytes.substr(2, parametersEnd - 2));
    // The final byte is dropped with the rest, so that no part of a terminal's report, such as CSI
    // ? 80 ; 2 $ y, is typed into the PC.
    if (parameters.privateMarker || parametersEnd != i) return rejected(length);
    // The modifiers stand second in both forms: CSI 1 ; 5 C is Ctrl+Right and CSI 3 ; 2 ~ is
    // Shift+Delete.
    const KeyModifiers modifiers = modifiersFromParameter(parameters.at(1, 1));
    // rxvt marks Ctrl with '^' and Ctrl+Shift with '@' in place of '~'.
    if (final == '~' && (parameters.at(0, 0) == 200 || parameters.at(0, 0) == 201)) {
        InputEvent paste;
        paste.kind = parameters.at(0, 0) == 200 ? InputEvent::Kind::PasteStart : InputEvent::Kind::PasteEnd;
        return accepted(length, paste);
    }
    if (final == '~' || final == '^' || final == '@') {
        const auto key = tildeKey(parameters.at(0, 0));
        if (!key) return rejected(length);
        KeyModifiers used = modifiers;
        if (final == '^') used.ctrl = true;
        if (final == '@') used.ctrl = used.shift = true;
        return accepted(length, keyEvent(*key, used));
    }
    if (const auto key = letterKey(final)) return accepted(length, keyEvent(*key, modifiers));
    if (const auto key = rxvtArrow(final)) return accepted(length, keyEvent(*key, {true, false, false}));
    switch (final) {
    case 'Z': return accepted(length, keyEvent(PcKey::Tab, {true, false, false}));
    case 'E':  // the keypad's 5 without Num Lock
    case 'I':  // focus in
    case 'O':  // focus out
        return ignored(length);
    default: return rejected(length);
    }
}

// Esc O has been read: xterm's application keypad and cursor keys.
DecodeResult decodeSs3(std::string_view bytes, bool moreMayFollow) {
    if (bytes.size() < 3) return needMore();
    std::size_t at = 2;
    KeyModifiers modifiers;
    if (bytes[at] >= '1' && bytes[at] <= '9') {  // old xterm: Esc O 5 P
        // The single digit is the same modifier parameter as in a CSI sequence, so Esc O 5 P is
        // Ctrl+F1.
        modifiers = modifiersFromParameter(bytes[at] - '0');
        ++at;
        if (bytes.size() <= at) return moreMayFollow ? needMore() : rejected(at);
    }
    const char final = bytes[at];
    const std::size_t length = at + 1;
    if (const auto key = letterKey(final)) return accepted(length, keyEvent(*key, modifiers));
    if (const auto key = rxvtArrow(final)) return accepted(length, keyEvent(*key, {false, true, false}));
    switch (final) {
    case 'M': return accepted(length, keyEvent(PcKey::KeypadEnter, modifiers));
    case 'j': return accepted(length, keyEvent(PcKey::KeypadMultiply, modifiers));
    case 'k': return accepted(length, keyEvent(PcKey::KeypadPlus, modifiers));
    case 'm': return accepted(length, keyEvent(PcKey::KeypadMinus, modifiers));
    case 'o': return accepted(length, keyEvent(PcKey::KeypadDivide, modifiers));
    default: return rejected(length);
    }
}

// Esc and one more byte: Alt with that key, as terminals send Alt.
DecodeResult decodeAlt(unsigned char byte) {
    const auto key = keyForByte(byte);
    // The second byte makes no key by itself, as with the first byte of a UTF-8 character. Only
    // the Esc is used up, and the next call starts at that byte.
    if (!key) return accepted(1, keyEvent(PcKey::Esc, {}));
    // Modifiers that the byte itself stands for are kept: Esc and 0x03 make Ctrl+Alt+C.
    KeyModifiers modifiers = key->second;
    modifiers.alt = true;
    return accepted(2, keyEvent(key->first, modifiers));
}

DecodeResult decodeUtf8Character(std::string_view bytes, bool moreMayFollow) {
    const std::size_t length = machine::utf8Start(static_cast<std::uint8_t>(bytes[0])).length;
    // A byte that cannot start a character is dropped alone, so decoding picks up again at the
    // very next byte.
    if (length == 0) return rejected(1);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return moreMayFollow ? needMore() : rejected(bytes.size());
        // Continuation bytes have the form 10xxxxxx. Any other byte ends the broken character and
        // stays in the input, since it may be a key of its own.
        if ((static_cast<unsigned char>(bytes[i]) & 0xc0) != 0x80) return rejected(i);
    }
    const auto characters = machine::decodeUtf8(bytes.substr(0, length));
    if (!characters || characters->size() != 1) return rejected(length);
    const auto code = machine::unicodeToCp437((*characters)[0]);
    // A character without a place in code page 437 is used up without an event, and so is one that
    // maps to 0.
    if (!code || *code == 0) return ignored(length);
    return accepted(length, keyWordEvent(keyWordForCharacter(*code)));
}

}  // namespace

DecodeResult decodeInput(std::string_view bytes, bool moreMayFollow) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == static_cast<unsigned char>(esc)) {
        if (bytes.size() == 1) return moreMayFollow ? needMore() : accepted(1, keyEvent(PcKey::Esc, {}));
        const auto second = static_cast<unsigned char>(bytes[1]);
        // This has to come before the tests for [ and O: after the quiet time those bytes are keys
        // typed with Alt, not introducers.
        if (bytes.size() == 2 && !moreMayFollow) return decodeAlt(second);
        if (second == '[') return decodeCsi(bytes, moreMayFollow);
        if (second == 'O') return decodeSs3(bytes, moreMayFollow);
        // Esc Esc is two presses of Esc, not Alt+Esc.
        if (second == static_cast<unsigned char>(esc)) return accepted(1, keyEvent(PcKey::Esc, {}));
        return decodeAlt(second);
    }
    if (first >= 0x80) return decodeUtf8Character(bytes, moreMayFollow);
    const auto key = keyForByte(first);
    if (!key) return rejected(1);
    return accepted(1, keyEvent(key->first, key->second));
}

}  // namespace host::terminal
