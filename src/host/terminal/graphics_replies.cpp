#include "host/terminal/graphics_replies.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace host::terminal {

namespace {

constexpr char esc = '\x1b';

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Parameters of a CSI sequence as numbers; an empty one counts as 0.
std::vector<int> parameters(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        const std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        values.push_back(value);
        if (end == std::string_view::npos) return values;
        start = end + 1;
    }
}

ReplyResult notAReply() { return {ReplyStatus::NotAReply, 0, {}}; }

// An answer longer than any can be, taken as far as longestReply.
ReplyResult overlong(TerminalReply::Kind kind) {
    TerminalReply reply;
    reply.kind = kind;
    reply.overlong = true;
    return {ReplyStatus::Accepted, longestReply, reply};
}

// After ESC [ ?: digits and semicolons, then c (the device attributes) or S
// (a graphics attribute).
ReplyResult deviceAttributes(std::string_view bytes) {
    std::size_t i = 3;
    while (i < bytes.size() && i < longestReply && (isDigit(bytes[i]) || bytes[i] == ';')) ++i;
    if (i == longestReply) return overlong(TerminalReply::Kind::DeviceAttributes);
    if (i == bytes.size()) return {ReplyStatus::NeedMore, 0, {}};
    if (bytes[i] == '$') {
        // A mode report: ours only for the sixel display mode.
        if (i + 1 == bytes.size()) return {ReplyStatus::NeedMore, 0, {}};
        std::vector<int> values = parameters(bytes.substr(3, i - 3));
        if (bytes[i + 1] != 'y' || values.size() != 2 || values[0] != 80) return notAReply();
        TerminalReply reply;
        reply.kind = TerminalReply::Kind::SixelDisplayMode;
        reply.attributes = std::move(values);
        return {ReplyStatus::Accepted, i + 2, reply};
    }
    if (bytes[i] != 'c' && bytes[i] != 'S') return notAReply();
    TerminalReply reply;
    reply.kind = bytes[i] == 'c' ? TerminalReply::Kind::DeviceAttributes : TerminalReply::Kind::GraphicsGeometry;
    reply.attributes = parameters(bytes.substr(3, i - 3));
    return {ReplyStatus::Accepted, i + 1, reply};
}

// After ESC [: 4 or 6, height, width, then t. Anything else is a key's.
ReplyResult sizeReport(std::string_view bytes) {
    std::size_t i = 2;
    while (i < bytes.size() && (isDigit(bytes[i]) || bytes[i] == ';')) ++i;
    if (i == bytes.size() || bytes[i] != 't') return notAReply();
    const std::vector<int> values = parameters(bytes.substr(2, i - 2));
    if (values.size() != 3 || (values[0] != 4 && values[0] != 6)) return notAReply();
    TerminalReply reply;
    reply.kind = values[0] == 6 ? TerminalReply::Kind::CellSize : TerminalReply::Kind::WindowSize;
    reply.height = values[1];
    reply.width = values[2];
    return {ReplyStatus::Accepted, i + 1, reply};
}

// After ESC _ G: key=value pairs, a semicolon, the message, then ST (ESC \)
// or BEL.
ReplyResult kittyGraphics(std::string_view bytes) {
    std::size_t end = 3;
    std::size_t terminatorLength = 0;
    for (; end < bytes.size() && end < longestReply; ++end) {
        if (bytes[end] == '\a') {
            terminatorLength = 1;
            break;
        }
        if (bytes[end] == esc) {
            if (end + 1 == bytes.size()) return {ReplyStatus::NeedMore, 0, {}};
            if (bytes[end + 1] == '\\') {
                terminatorLength = 2;
                break;
            }
        }
    }
    TerminalReply reply;
    reply.kind = TerminalReply::Kind::KittyGraphics;
    if (terminatorLength == 0) {
        if (end < longestReply) return {ReplyStatus::NeedMore, 0, {}};
        return overlong(TerminalReply::Kind::KittyGraphics);
    }
    const std::string_view body = bytes.substr(3, end - 3);
    const std::size_t semicolon = body.find(';');
    const std::string_view keys = body.substr(0, semicolon);
    reply.message = semicolon == std::string_view::npos ? "" : std::string(body.substr(semicolon + 1));
    reply.ok = reply.message == "OK";
    for (std::size_t start = 0; start <= keys.size();) {
        const std::size_t comma = keys.find(',', start);
        const std::string_view pair =
            keys.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (pair.size() > 2 && pair[0] == 'i' && pair[1] == '=') {
            std::from_chars(pair.data() + 2, pair.data() + pair.size(), reply.imageId);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return {ReplyStatus::Accepted, end + terminatorLength, reply};
}

// Where a string of a DCS (or APC) starting at from ends: the index after its
// terminator, ST or BEL; 0 when it does not end within bytes, or
// when bytes end inside ESC and what follows is still to come.
std::size_t stringEnd(std::string_view bytes, std::size_t from, bool& cutInTerminator) {
    cutInTerminator = false;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        if (bytes[i] == '\a') return i + 1;
        if (bytes[i] != esc) continue;
        if (i + 1 == bytes.size()) {
            cutInTerminator = true;
            return 0;
        }
        if (bytes[i + 1] == '\\') return i + 2;
    }
    return 0;
}

// After ESC P: a device control string, up to ST. None of our questions asks
// for one, but a terminal may send one; it is taken off the keys whole.
ReplyResult deviceControlString(std::string_view bytes) {
    bool cut = false;
    const std::size_t end = stringEnd(bytes.substr(0, longestReply), 2, cut);
    if (end == 0) {
        if (bytes.size() >= longestReply) return overlong(TerminalReply::Kind::Other);
        return {ReplyStatus::NeedMore, 0, {}};
    }
    TerminalReply reply;
    reply.kind = TerminalReply::Kind::Other;
    return {ReplyStatus::Accepted, end, reply};
}

}  // namespace

ReplyRest restOfOverlongReply(TerminalReply::Kind kind, std::string_view bytes) {
    if (kind == TerminalReply::Kind::DeviceAttributes) {
        std::size_t i = 0;
        while (i < bytes.size() && (isDigit(bytes[i]) || bytes[i] == ';')) ++i;
        if (i < bytes.size()) return {i + (bytes[i] == 'c' || bytes[i] == 'S' ? 1u : 0u), true};
        return {i, false};
    }
    bool cut = false;
    const std::size_t end = stringEnd(bytes, 0, cut);
    if (end > 0) return {end, true};
    // An ESC at the very end may start the terminator: it waits for its byte.
    return {cut ? bytes.size() - 1 : bytes.size(), false};
}

bool plausibleCellSize(int widthPx, int heightPx) {
    return widthPx >= 1 && widthPx <= largestCellPx && heightPx >= 1 && heightPx <= largestCellPx;
}

std::string graphicsQueries() {
    // The device attributes last: every terminal answers them, and answers in
    // order, so once they are in nothing more is to come.
    return "\x1b_Gi=" + std::to_string(kittyQueryId) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\" + "\x1b[16t" +
           "\x1b[?2;1;0S\x1b[?2;4;0S" + "\x1b[?80$p" + "\x1b[c";
}

ReplyResult decodeTerminalReply(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[0] != esc) return notAReply();
    if (bytes[1] == '[') {
        if (bytes.size() == 2) return notAReply();
        return bytes[2] == '?' ? deviceAttributes(bytes) : sizeReport(bytes);
    }
    // ESC _ alone may be Alt and _ or an answer cut short; with G it is the graphics answer.
    if (bytes[1] == '_') {
        if (bytes.size() == 2) return {ReplyStatus::NeedMore, 0, {}};
        return bytes[2] == 'G' ? kittyGraphics(bytes) : notAReply();
    }
    if (bytes[1] == 'P') return deviceControlString(bytes);
    return notAReply();
}

void noteReply(GraphicsSupport& support, const TerminalReply& reply) {
    switch (reply.kind) {
    case TerminalReply::Kind::DeviceAttributes:
        support.answeredAttributes = true;
        // The first number is the terminal's class (a VT132 answers 4 there);
        // the features follow it.
        for (std::size_t i = 1; i < reply.attributes.size(); ++i)
            support.sixel = support.sixel || reply.attributes[i] == 4;
        break;
    case TerminalReply::Kind::KittyGraphics:
        if (reply.imageId != kittyQueryId) break;
        support.kittyAnswered = true;
        // An answer that comes after the device attributes is too late to trust.
        support.kitty = reply.ok && !support.answeredAttributes;
        break;
    case TerminalReply::Kind::CellSize:
        // No pixels is no size known (some terminals answer so); too many is none that can be.
        if (reply.width <= 0 || reply.height <= 0) break;
        if (plausibleCellSize(reply.width, reply.height)) {
            support.cellWidthPx = reply.width;
            support.cellHeightPx = reply.height;
        } else if (support.absurd.empty()) {
            support.absurd = "the terminal answered that its cells are " + std::to_string(reply.width) + " x " +
                             std::to_string(reply.height) + " pixels";
        }
        break;
    case TerminalReply::Kind::GraphicsGeometry: {
        // Pi 2 (the sixel geometry), status 0 (success), width, height; the
        // larger of the sizes now and at most. What cannot be so is no answer.
        const std::vector<int>& a = reply.attributes;
        if (a.size() != 4 || a[0] != 2 || a[1] != 0 || a[2] <= 0 || a[3] <= 0) break;
        support.largestGraphicWidthPx = std::max(support.largestGraphicWidthPx, std::min(a[2], largestPicturePx));
        support.largestGraphicHeightPx = std::max(support.largestGraphicHeightPx, std::min(a[3], largestPicturePx));
        break;
    }
    case TerminalReply::Kind::SixelDisplayMode:
        // 0 is a mode it does not know; 1 to 4, set or reset, one it does.
        support.sixelScrolling = reply.attributes.size() == 2 && reply.attributes[1] >= 1 && reply.attributes[1] <= 4;
        break;
    case TerminalReply::Kind::WindowSize:
    case TerminalReply::Kind::Other: break;
    }
}

TerminalGraphics chooseGraphics(const GraphicsSupport& support) {
    if (support.cellWidthPx <= 0 || support.cellHeightPx <= 0) return TerminalGraphics::Braille;
    if (support.kitty) return TerminalGraphics::Kitty;
    if (support.sixel) return TerminalGraphics::Sixel;
    return TerminalGraphics::Braille;
}

}  // namespace host::terminal
