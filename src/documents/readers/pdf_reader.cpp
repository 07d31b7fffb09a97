// PDF through poppler's C++ interface: the words of each page in reading
// order, put back into paragraphs by where they stand (pdf_paragraphs.h).
// Pages are read only as long as the lines are wanted, so a long PDF costs
// no more than the part of it the script can hold.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <limits>
#include <memory>

#include "documents/readers/readers.h"
#include "documents/readers/pdf_paragraphs.h"

namespace documents {

namespace {

std::string utf8Of(const poppler::ustring& text) {
    const poppler::byte_array bytes = text.to_utf8();
    return std::string(bytes.begin(), bytes.end());
}

// poppler reports the faults of a damaged file on standard error; the
// person learns of them from the box instead.
void quietPoppler() {
    static const bool quiet = [] {
        poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
        return true;
    }();
    (void)quiet;
}

std::vector<WordBox> wordsOf(const poppler::page& page) {
    std::vector<WordBox> words;
    for (const poppler::text_box& box : page.text_list()) {
        const poppler::rectf r = box.bbox();
        words.push_back({utf8Of(box.text()), r.left(), r.top(), r.right(), r.bottom(), box.has_space_after()});
    }
    return words;
}

}  // namespace

ReadResult readPdf(std::span<const std::uint8_t> file, const LineSink& sink) {
    quietPoppler();
    if (file.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return ReadFault{"This document is larger than 64 MB."};
    }
    // poppler reads the bytes where they are; they outlive the document.
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(
        reinterpret_cast<const char*>(file.data()), static_cast<int>(file.size())));
    if (!document) return ReadFault{"This PDF is damaged and cannot be read."};
    if (document->is_locked()) return ReadFault{"This PDF is protected by a password."};
    // A PDF mended from its pieces into no page at all was no PDF.
    if (document->pages() <= 0) return ReadFault{"This PDF is damaged and cannot be read."};
    PdfParagraphs paragraphs;
    const int pages = document->pages();
    for (int index = 0; index < pages; ++index) {
        const std::unique_ptr<poppler::page> page(document->create_page(index));
        if (!page) continue;
        for (const PdfParagraphs::Paragraph& paragraph : paragraphs.addPage(linesOfWords(wordsOf(*page)))) {
            if (!sink(paragraph.text, paragraph.kind)) return std::nullopt;
        }
    }
    if (const auto last = paragraphs.finish()) sink(last->text, last->kind);
    return std::nullopt;
}

}  // namespace documents
