// Any bytes as a .docx or .odt (a ZIP archive), a PDF, HTML or Markdown:
// each reader either reads or says what is wrong, never reads on after its
// sink has said stop, and its fault fits a line of a box.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "documents/document_readers.h"
#include "documents/readers/readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    constexpr documents::DocumentKind kinds[] = {documents::DocumentKind::Zip, documents::DocumentKind::Pdf,
                                                 documents::DocumentKind::Html, documents::DocumentKind::Markdown,
                                                 documents::DocumentKind::OldOffice};
    const documents::DocumentKind kind = kinds[data[0] % 5];
    // Stop after some lines, or never.
    const std::size_t stopAfter = data[1] % 8 == 0 ? SIZE_MAX : data[1] % 8;
    std::size_t lines = 0;
    bool stopped = false;
    const auto fault = documents::readDocument(documents::linkedDocumentReaders, kind, std::span(data + 2, size - 2),
                                               [&](std::string_view, documents::LineKind) {
                                                   if (stopped) std::abort();
                                                   stopped = ++lines >= stopAfter;
                                                   return !stopped;
                                               });
    if (fault) {
        if (fault->message.empty()) std::abort();
        std::size_t start = 0;
        while (start <= fault->message.size()) {
            std::size_t end = fault->message.find('\n', start);
            if (end == std::string::npos) end = fault->message.size();
            if (end - start > 49) std::abort();
            start = end + 1;
        }
    }
    return 0;
}
