#pragma once

#include <string>
#include <utility>
#include <vector>

// Documents for the tests of the readers and the import: ZIP archives
// written with libzip, the .docx and .odt made of them, and small PDFs.
namespace test {

struct ZipEntry {
    std::string name;
    std::string content;
    bool encrypted = false;  // AES-256 with a password the reader does not know
};

// The bytes of an archive of these entries, each deflated but the first when
// it is named "mimetype" (OpenDocument keeps that one stored).
std::string zipBytes(const std::vector<ZipEntry>& entries);

// A minimal .docx around the body's XML (prefix w:, with the wps, mc and v
// prefixes declared), and a minimal .odt around the office:text element's content.
std::string docxBytes(const std::string& bodyXml);
std::string odtBytes(const std::string& textXml, const std::string& manifest = "");

// The text (UTF-8) in another encoding ("UTF-16LE", "windows-1252"...),
// through ICU, as a file of another system holds it; no BOM is added.
std::string encodedText(const std::string& utf8, const char* encoding);

// A PDF of pages of lines in Helvetica 12 (ASCII only), 14 points apart
// from the top of a letter-sized page; a page of no lines has no text.
std::string pdfBytes(const std::vector<std::vector<std::string>>& pages);

}  // namespace test
