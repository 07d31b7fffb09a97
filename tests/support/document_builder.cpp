/*
 * Makes test documents as strings of bytes. docxBytes and odtBytes wrap the caller's XML in the
 * least a package needs and hand the parts to zipBytes, which lets libzip write a temporary file
 * and reads it back. encodedText converts through ICU, and pdfBytes writes a PDF by hand, byte
 * offsets included. zipBytes and encodedText report failure by throwing std::runtime_error.
 */
#include "support/document_builder.h"

#include <unistd.h>
#include <unicode/ucnv.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

std::string zipBytes(const std::vector<ZipEntry>& entries) {
    // The process id separates test programs that run at once, and the atomic counter separates
    // calls and threads within one: the second call in process 4711 gets a name ending in
    // -4711-1.zip.
    static std::atomic<int> counter{0};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("scriptroller-zip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open failed");
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ZipEntry& entry = entries[k];
        // The 0 leaves the buffer with the caller. libzip reads it only in zip_close, so entries
        // must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing, so
        // index can differ from k.
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) throw std::runtime_error("zip_file_add failed");
        // Only the first of the list is stored; a "mimetype" further down is deflated like the
        // others.
        const bool stored = k == 0 && entry.name == "mimetype";
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        if (entry.encrypted)
            zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret");
    }
    // The archive is written here, not by the calls above, so the file can be read only after
    // this.
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

// bodyXml goes in as it is: the caller escapes & and < in text and keeps to the declared prefixes.
std::string docxBytes(const std::string& bodyXml) {
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
        "xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:body>" +
        bodyXml + "</w:body></w:document>";
    return zipBytes({
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", document},
    });
}

std::string odtBytes(const std::string& textXml, const std::string& manifest) {
    const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"><office:body><office:text>" +
        textXml + "</office:text></office:body></office:document-content>";
    // mimetype must stay first, or zipBytes would deflate it.
    std::vector<ZipEntry> entries{{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content}};
    // An empty manifest means no manifest entry, not an empty one.
    if (!manifest.empty()) entries.push_back({"META-INF/manifest.xml", manifest});
    return zipBytes(entries);
}

std::string encodedText(const std::string& utf8, const char* encoding) {
    UErrorCode status = U_ZERO_ERROR;
    // Four bytes for each byte of input and 16 to spare: "é" is 2 bytes of UTF-8, so it gets 24
    // and needs 2 in UTF-16LE.
    std::string out(utf8.size() * 4 + 16, '\0');
    const int32_t length = ucnv_convert(encoding, "UTF-8", out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                                        static_cast<int32_t>(utf8.size()), &status);
    // A character that the encoding lacks is no failure: ICU writes its substitute character
    // instead.
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no such encoding: ") + encoding);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string pdfBytes(const std::vector<std::vector<std::string>>& pages) {
    // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content for each page.
    std::vector<std::string> objects{"", "", "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // objects[k] is PDF object k + 1, so the first page is object 4 with its content in 5, and
        // the second is 6 with 7.
        const std::size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        // The first baseline is 72 points from the left edge and 792 - 720 = 72 from the top; each
        // Td below moves down from the last line, to 706, 692 and so on.
        std::string content = "BT /F1 12 Tf 72 720 Td";
        for (const std::string& line : pages[k]) {
            std::string escaped;
            for (const char c : line) {
                // Parentheses delimit a PDF string and the backslash escapes, so a(b) is written
                // as a\(b\).
                if (c == '(' || c == ')' || c == '\\') escaped += '\\';
                escaped += c;
            }
            content += " (" + escaped + ") Tj 0 -14 Td";
        }
        content += " ET";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(page + 1) +
                          " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    }
    // The first two objects were left empty until now because the tree needs the numbers of the
    // pages made above.
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // Taken before the object is appended, as the table must point to its first byte. The
        // header is 9 bytes long, so object 1 starts at 9.
        offsets.push_back(pdf.size());
        pdf += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The count includes the free entry 0: one page makes 5 objects and 6 entries.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char entry[32];
        // A cross-reference entry must be exactly 20 bytes, so the space before the line break has
        // to stay.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace test
