#include "host/terminal/graphics_replies.h"

#include <charconv>

namespace host::terminal {

namespace {

constexpr char esc = '\x1b';
// A graphics answer longer than this is no answer to our query: it is
// consumed whole so that it cannot hold the keys behind it.
constexpr std::size_t longestKittyReply = 4096;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Parameters of a CSI sequence as numbers; an empty one counts as 0.
std::vector<int> parameters(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        values.push_back(value);
        if (end == std::string_view::npos) return values;
        start = end + 1;
    }
}

ReplyResult notAReply() { return {ReplyStatus::NotAReply, 0, {}}; }

// After ESC [ ?: digits and semicolons, then c.
ReplyResult deviceAttributes(std::string_view bytes) {
    std::size_t i = 3;
    while (i < bytes.size() && (isDigit(bytes[i]) || bytes[i] == ';')) ++i;
    if (i == bytes.size()) return {ReplyStatus::NeedMore, 0, {}};
    if (bytes[i] != 'c') return notAReply();
    TerminalReply reply;
    reply.kind = TerminalReply::Kind::DeviceAttributes;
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
    for (; end < bytes.size() && end < longestKittyReply; ++end) {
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
        if (end < longestKittyReply) return {ReplyStatus::NeedMore, 0, {}};
        reply.message = "overlong";
        return {ReplyStatus::Accepted, end, reply};
    }
    const std::string_view body = bytes.substr(3, end - 3);
    const std::size_t semicolon = body.find(';');
    const std::string_view keys = body.substr(0, semicolon);
    reply.message = semicolon == std::string_view::npos ? "" : std::string(body.substr(semicolon + 1));
    reply.ok = reply.message == "OK";
    for (std::size_t start = 0; start <= keys.size();) {
        const std::size_t comma = keys.find(',', start);
        const std::string_view pair = keys.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (pair.size() > 2 && pair[0] == 'i' && pair[1] == '=') {
            std::from_chars(pair.data() + 2, pair.data() + pair.size(), reply.imageId);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return {ReplyStatus::Accepted, end + terminatorLength, reply};
}

}  // namespace

std::string graphicsQueries() {
    // The device attributes last: every terminal answers them, and answers in
    // order, so once they are in nothing more is to come.
    return "\x1b_Gi=" + std::to_string(kittyQueryId) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\" + "\x1b[16t" + "\x1b[c";
}

ReplyResult decodeTerminalReply(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[0] != esc) return notAReply();
    if (bytes[1] == '[') {
        if (bytes.size() == 2) return notAReply();
        return bytes[2] == '?' ? deviceAttributes(bytes) : sizeReport(bytes);
    }
    // ESC _ alone may still be Alt and _; with G it is the graphics answer.
    if (bytes[1] == '_' && bytes.size() >= 3 && bytes[2] == 'G') return kittyGraphics(bytes);
    return notAReply();
}

void noteReply(GraphicsSupport& support, const TerminalReply& reply) {
    switch (reply.kind) {
    case TerminalReply::Kind::DeviceAttributes:
        support.answeredAttributes = true;
        // The first number is the terminal's class (a VT132 answers 4 there);
        // the features follow it.
        for (std::size_t i = 1; i < reply.attributes.size(); ++i) support.sixel = support.sixel || reply.attributes[i] == 4;
        break;
    case TerminalReply::Kind::KittyGraphics:
        if (reply.imageId != kittyQueryId) break;
        support.kittyAnswered = true;
        // An answer that comes after the device attributes is too late to trust.
        support.kitty = reply.ok && !support.answeredAttributes;
        break;
    case TerminalReply::Kind::CellSize:
        if (reply.width > 0 && reply.height > 0) {
            support.cellWidthPx = reply.width;
            support.cellHeightPx = reply.height;
        }
        break;
    case TerminalReply::Kind::WindowSize: break;
    }
}

TerminalGraphics chooseGraphics(const GraphicsSupport& support) {
    if (support.cellWidthPx <= 0 || support.cellHeightPx <= 0) return TerminalGraphics::Braille;
    if (support.kitty) return TerminalGraphics::Kitty;
    if (support.sixel) return TerminalGraphics::Sixel;
    return TerminalGraphics::Braille;
}

}  // namespace host::terminal
