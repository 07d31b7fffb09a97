#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "documents/document_readers.h"

// The readers of the document module, one for each format; the table of
// them for a program that links them in (the tests, the benchmarks) rather
// than opening the module.
namespace documents {

class ZipArchive;

ReadResult readZipDocument(std::span<const std::uint8_t> file, const LineSink& sink);
ReadResult readDocx(ZipArchive& archive, const LineSink& sink);
ReadResult readOdt(ZipArchive& archive, const LineSink& sink);
ReadResult readPdf(std::span<const std::uint8_t> file, const LineSink& sink);
ReadResult readHtml(std::span<const std::uint8_t> file, const LineSink& sink);
ReadResult readMarkdown(std::span<const std::uint8_t> file, const LineSink& sink);

const DocumentReaders& readerTable();
// A ReaderOpener that never fails: the readers linked in.
const DocumentReaders* linkedDocumentReaders(std::string& why);

}  // namespace documents
