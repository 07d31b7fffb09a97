/*
 * Tells a document's format from its first bytes, or from its name where the bytes cannot show it,
 * then hands the whole file to the reader for that format. documentKind tests binary signatures
 * first, the name next and the looser HTML test after that; plain text is what remains.
 * readDocument takes that kind and settles oversized files, old Word files and plain text itself,
 * so the opener is called only for the four kinds that the table of readers serves.
 */
#include <algorithm>
#include <array>
#include <cctype>

#include "documents/document_readers.h"

namespace documents {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
    // The size test must come first: std::equal reads as many bytes as the prefix has, whatever
    // the length of the file.
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool startsWithCaseless(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts to unsigned char matter because std::tolower is undefined for negative
               // values, which a plain char above 127 can be.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool endsWithCaseless(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && startsWithCaseless(text.substr(text.size() - suffix.size()), suffix);
}

// A PDF reader accepts its header anywhere in the first kilobyte.
bool isPdf(std::span<const std::uint8_t> head) {
    const std::string_view text(reinterpret_cast<const char*>(head.data()), std::min<std::size_t>(head.size(), 1024));
    return text.find("%PDF-") != std::string_view::npos;
}

// The way browsers tell HTML from plain text by the first tag: after a BOM
// and white space, one of these openings followed by a space or ">".
bool isHtml(std::span<const std::uint8_t> head) {
    std::string_view text(reinterpret_cast<const char*>(head.data()), std::min<std::size_t>(head.size(), 4096));
    // The byte order mark goes before the white space, as it can only stand at the very start.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty() &&
           (text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '\r' || text[0] == '\f')) {
        text.remove_prefix(1);
    }
    if (startsWithCaseless(text, "<?xml")) {
        // XHTML: its root element follows the declaration.
        std::string lowered(text.substr(0, 1024));
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return lowered.find("<html") != std::string::npos;
    }
    static constexpr std::array<std::string_view, 17> openings{
        "<!DOCTYPE HTML", "<HTML",  "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE", "<A",
        "<STYLE",         "<TITLE", "<B",    "<BODY",   "<BR",     "<P",  "<!--"};
    for (const std::string_view opening : openings) {
        // The second test keeps text[opening.size()] in range when the text ends right after the
        // opening.
        if (!startsWithCaseless(text, opening) || text.size() <= opening.size()) continue;
        const char after = text[opening.size()];
        // The character after the name keeps short names from matching longer ones. A page that
        // opens with a BR tag fails at the B entry, because "r" follows, and passes at the BR
        // entry. A comment opening counts only before a space or ">".
        if (after == ' ' || after == '>' || (opening != "<!--" && (after == '\t' || after == '\n' || after == '\r'))) {
            return true;
        }
    }
    return false;
}

// An OLE compound file holds the stream of an encrypted .docx under this
// name (in UTF-16), beside other streams of Word 97-2003.
bool holdsEncryptedPackage(std::span<const std::uint8_t> file) {
    static constexpr std::string_view name = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0";
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    return text.find(name) != std::string_view::npos;
}

}  // namespace

DocumentKind documentKind(std::span<const std::uint8_t> head, std::string_view hostName) {
    if (isPdf(head)) return DocumentKind::Pdf;
    // The second signature is the end record, which comes first in an archive without entries.
    if (startsWith(head, "PK\x03\x04") || startsWith(head, "PK\x05\x06")) return DocumentKind::Zip;
    if (startsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return DocumentKind::OldOffice;
    // Markdown may itself open with an HTML tag, so the name has to be asked before isHtml.
    if (endsWithCaseless(hostName, ".md") || endsWithCaseless(hostName, ".markdown")) return DocumentKind::Markdown;
    if (isHtml(head)) return DocumentKind::Html;
    return DocumentKind::PlainText;
}

ReadResult readDocument(ReaderOpener readers, DocumentKind kind, std::span<const std::uint8_t> file,
                        const LineSink& sink) {
    if (file.size() > documentByteLimit) return ReadFault{"This document is larger than 64 MB."};
    if (kind == DocumentKind::OldOffice) {
        if (holdsEncryptedPackage(file)) return ReadFault{"This document is protected by a password."};
        return ReadFault{"Word 97-2003 documents cannot be imported:\nsave it as .docx or .odt and load that."};
    }
    // Plain text has no reader in the table: no line reaches the sink and no fault is given.
    if (kind == DocumentKind::PlainText) return std::nullopt;
    std::string why;
    // A null opener ends in the same fault as one that returns no table.
    const DocumentReaders* table = readers ? readers(why) : nullptr;
    if (!table) return ReadFault{"Documents cannot be read: the program's\ndocument module did not load."};
    switch (kind) {
    case DocumentKind::Zip: return table->zip(file, sink);
    case DocumentKind::Pdf: return table->pdf(file, sink);
    case DocumentKind::Html: return table->html(file, sink);
    case DocumentKind::Markdown: return table->markdown(file, sink);
    default: return std::nullopt;
    }
}

std::string_view noTextMessage(DocumentKind kind) {
    return kind == DocumentKind::Pdf ? "This PDF has no text." : "This document has no text.";
}

}  // namespace documents
