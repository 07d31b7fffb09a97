#include "files/import_source.h"

#include <algorithm>
#include <array>
#include <vector>

#include "documents/document_readers.h"
#include "documents/text_encoding.h"
#include "files/transliteration.h"

namespace files {

namespace {

constexpr std::size_t chunkSize = 65536;
// The encoding of text is found from its first megabyte, as editors do.
constexpr std::size_t sampleSize = 1 << 20;
// A line of text without a line end is handed on in pieces of about this
// many characters (broken after a space), so that a megabyte without one
// costs no more than the part of it the script can hold.
constexpr std::size_t longestPiece = 4096;

bool hasText(std::string_view text) { return text.find_first_not_of(" \r\n") != std::string_view::npos; }

// A document's lines as the import's text.
class DocumentText {
public:
    explicit DocumentText(const FeedText& feed) : feed_(feed) {}

    bool line(std::string_view utf8, documents::LineKind kind) {
        std::string text = transliterateUtf8(utf8);
        const bool preformatted = kind == documents::LineKind::Preformatted;
        trim(text, !preformatted);
        if (!hasText(text) && !preformatted) return true;
        std::string piece;
        if (started_) {
            const bool underTheLast = kind == previous_ && kind != documents::LineKind::Paragraph;
            piece = underTheLast ? "\r\n" : "\r\n\r\n";
        }
        for (const char c : text) {
            if (c == '\n') piece += "\r\n";
            else piece += c;
        }
        started_ = true;
        previous_ = kind;
        anyText_ = anyText_ || hasText(text);
        return feed_(piece);
    }

    bool anyText() const { return anyText_; }

private:
    // Spaces at the ends of the paragraph and of its lines mean nothing to
    // the script; a code line keeps its indent.
    static void trim(std::string& text, bool front) {
        std::string out;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string_view line(text.data() + start, end - start);
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
            while (front && !line.empty() && line.front() == ' ') line.remove_prefix(1);
            if (start > 0) out += '\n';
            out += line;
            start = end + 1;
        }
        // Line breaks at the ends of a paragraph are no lines of it.
        const std::size_t first = out.find_first_not_of('\n');
        const std::size_t last = out.find_last_not_of('\n');
        text = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    }

    const FeedText& feed_;
    bool started_ = false;
    bool anyText_ = false;
    documents::LineKind previous_ = documents::LineKind::Paragraph;
};

// Text in an encoding other than ASCII, decoded and transliterated a line
// at a time: a line in ASCII passes as it is.
class EncodedText {
public:
    EncodedText(const documents::TextEncoding& encoding, const FeedText& feed) : decoder_(encoding), feed_(feed) {}

    bool take(std::span<const std::uint8_t> bytes, bool last) {
        decoder_.decode(bytes, last, pending_);
        std::size_t done = 0;
        for (;;) {
            const std::size_t lineEnd = pending_.find_first_of(u"\r\n", done);
            std::size_t end = lineEnd + 1;  // the line end goes with its line
            if (lineEnd == std::u16string::npos) {
                const std::size_t rest = pending_.size() - done;
                if (rest == 0) break;
                if (rest > longestPiece) end = pieceEnd(done);
                else if (last) end = pending_.size();
                else break;
            }
            const std::u16string_view line(pending_.data() + done, end - done);
            done = end;
            if (!feed_(transliterateText(line))) return false;
        }
        pending_.erase(0, done);
        return true;
    }

private:
    // Where to end a piece of a long line: after its last space, else
    // where no surrogate pair is split.
    std::size_t pieceEnd(std::size_t from) const {
        const std::size_t limit = from + longestPiece;
        const std::size_t space = pending_.rfind(u' ', limit);
        if (space != std::u16string::npos && space >= from) return space + 1;
        std::size_t end = limit;
        if (end > from && pending_[end - 1] >= 0xD800 && pending_[end - 1] <= 0xDBFF) --end;
        return end;
    }

    documents::TextDecoder decoder_;
    const FeedText& feed_;
    std::u16string pending_;
};

bool feedBytes(const FeedText& feed, std::span<const std::uint8_t> bytes) {
    return feed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Plain text: the first bytes decide the encoding, the rest follows in it.
std::optional<std::string> convertPlainText(std::span<const std::uint8_t> head, bool whole, const ReadBytes& read,
                                            const FeedText& feed) {
    const documents::TextEncoding encoding = documents::detectTextEncoding(head, whole);
    std::vector<std::uint8_t> chunk(chunkSize);
    if (encoding.ascii()) {
        // The way text always took: its bytes as they are.
        if (!feedBytes(feed, head)) return std::nullopt;
        while (!whole) {
            const std::size_t count = read(chunk);
            if (count == 0) break;
            if (!feedBytes(feed, std::span(chunk.data(), count))) break;
        }
        return std::nullopt;
    }
    EncodedText text(encoding, feed);
    if (!text.take(head, whole)) return std::nullopt;
    while (!whole) {
        const std::size_t count = read(chunk);
        if (!text.take(std::span(chunk.data(), count), count == 0) || count == 0) break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> convertForImport(const ReadBytes& read, std::string_view hostName, const FeedText& feed,
                                            documents::ReaderOpener readers) {
    // The first bytes tell a document from text and the encoding of text;
    // a document is read whole, up to its limit and a byte more.
    std::vector<std::uint8_t> head;
    bool whole = false;
    const auto readOn = [&](std::size_t upTo) {
        while (!whole && head.size() < upTo) {
            const std::size_t used = head.size();
            head.resize(used + chunkSize);
            const std::size_t count = read(std::span(head.data() + used, chunkSize));
            head.resize(used + count);
            whole = count == 0;
        }
    };
    readOn(sampleSize);
    const auto kind =
        documents::documentKind(std::span(head.data(), std::min<std::size_t>(head.size(), 8192)), hostName);
    if (kind == documents::DocumentKind::PlainText) return convertPlainText(head, whole, read, feed);
    readOn(documents::documentByteLimit + 1);
    if (!whole) return std::string("This document is larger than 64 MB.");
    DocumentText text(feed);
    const documents::ReadResult fault =
        documents::readDocument(readers, kind, head, [&](std::string_view line, documents::LineKind lineKind) {
            return text.line(line, lineKind);
        });
    if (fault) return fault->message;
    if (!text.anyText()) return std::string(documents::noTextMessage(kind));
    return std::nullopt;
}

std::optional<std::string> convertTextForImport(std::span<const std::uint8_t> bytes, const FeedText& feed) {
    return convertPlainText(
        bytes, true, [](std::span<std::uint8_t>) { return std::size_t{0}; }, feed);
}

}  // namespace files
