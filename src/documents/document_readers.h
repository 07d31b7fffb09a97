#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "documents/document_text.h"

// Documents recognised by their content (names reach the program as 8.3,
// so "My Talk.docx" is MYTALK~1.DOC) and read into lines of text, each
// through the library made for its format.
namespace documents {

class ZipArchive;

enum class DocumentKind {
    PlainText,
    Zip,        // a .docx, an .odt, or another ZIP archive (refused)
    Pdf,
    Html,
    Markdown,   // plain text otherwise: known by the name's extension .md or .markdown
    OldOffice,  // an OLE compound file: a .doc of Word 97-2003, or a password-protected .docx
};

// From the first bytes of the file (a few kilobytes are enough) and the
// host's own name of it (the long name, for Markdown's extension).
DocumentKind documentKind(std::span<const std::uint8_t> head, std::string_view hostName);

// Reads a whole document of a kind other than PlainText into lines. A
// document that is damaged, encrypted, too large or of a kind that holds no
// text document gives the fault; the lines given before it stay given.
ReadResult readDocument(DocumentKind kind, std::span<const std::uint8_t> file, const LineSink& sink);

// What the person is told when a document of this kind held no text.
std::string_view noTextMessage(DocumentKind kind);

// The readers, for the fuzzers and the tests.
ReadResult readZipDocument(std::span<const std::uint8_t> file, const LineSink& sink);
ReadResult readDocx(ZipArchive& archive, const LineSink& sink);
ReadResult readOdt(ZipArchive& archive, const LineSink& sink);
ReadResult readPdf(std::span<const std::uint8_t> file, const LineSink& sink);
ReadResult readHtml(std::span<const std::uint8_t> file, const LineSink& sink);
ReadResult readMarkdown(std::span<const std::uint8_t> file, const LineSink& sink);

}  // namespace documents
