#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "documents/document_text.h"

// Documents recognised by their content (names reach the program as 8.3,
// so "My Talk.docx" is MY_TAL~1.DOC) and read into lines of text, each
// through the library made for its format. The readers and their libraries
// (libzip, pugixml, poppler, libxml2, md4c) are a module opened at run time
// by the first document the program reads, so that a run without one
// never loads them.
namespace documents {

enum class DocumentKind {
    PlainText,
    Zip,  // a .docx, an .odt, or another ZIP archive (refused)
    Pdf,
    Html,
    Markdown,   // plain text otherwise: known by the name's extension .md or .markdown
    OldOffice,  // an OLE compound file: a .doc of Word 97-2003, or a password-protected .docx
};

// From the first bytes of the file (a few kilobytes are enough) and the
// host's own name of it (the long name, for Markdown's extension).
DocumentKind documentKind(std::span<const std::uint8_t> head, std::string_view hostName);

using Reader = ReadResult (*)(std::span<const std::uint8_t> file, const LineSink& sink);

// The readers, one for each kind but plain text.
struct DocumentReaders {
    Reader zip;  // .docx, .odt
    Reader pdf;
    Reader html;
    Reader markdown;
};

// How a build gets the readers: the module's table, opened the first time
// it is asked for; nullptr with the reason in why when it cannot be had.
using ReaderOpener = const DocumentReaders* (*)(std::string& why);

inline constexpr const char* documentModuleName = "documents";

// Reads a whole document of a kind other than PlainText into lines. A
// document that is damaged, encrypted, too large or of a kind that holds no
// text document gives the fault; the lines given before it stay given.
ReadResult readDocument(ReaderOpener readers, DocumentKind kind, std::span<const std::uint8_t> file,
                        const LineSink& sink);

// What the person is told when a document of this kind held no text.
std::string_view noTextMessage(DocumentKind kind);

}  // namespace documents
