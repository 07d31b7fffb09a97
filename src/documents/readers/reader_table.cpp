/*
 * Fills one constant table with the readers and hands it out by reference or by pointer.
 */
#include "documents/readers/readers.h"

namespace documents {

namespace {

const DocumentReaders table{&readZipDocument, &readPdf, &readHtml, &readMarkdown};

}  // namespace

const DocumentReaders& readerTable() { return table; }

const DocumentReaders* linkedDocumentReaders(std::string&) { return &table; }

}  // namespace documents
