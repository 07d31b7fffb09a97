#pragma once

#include <string>
#include <utility>
#include <vector>

// ZIP archives for the tests of the document readers, written with libzip.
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

}  // namespace test
