/*
 * Builds ZIP archives in memory for tests, including minimal DOCX and ODT packages around a given
 * piece of XML. Both document builders wrap their XML, list the package's entries and pass them to
 * zipBytes. That function has libzip write a temporary file, reads it back as a string and removes
 * it. Failures of libzip to open, add or close come out as std::runtime_error.
 */
#include "support/zip_builder.h"

#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

std::string zipBytes(const std::vector<ZipEntry>& entries) {
    static std::atomic<int> counter{0};
    // The pid keeps parallel test processes apart, the atomic counter the calls and threads within
    // one process.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("scriptroller-zip-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + ".zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open failed");
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ZipEntry& entry = entries[k];
        // The final 0 leaves the buffer with the caller, and libzip reads it as late as zip_close,
        // so the entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        // With the overwrite flag a repeated name replaces the earlier entry instead of failing.
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) throw std::runtime_error("zip_file_add failed");
        // OpenDocument wants mimetype first and uncompressed, so that the type can be read at a
        // fixed place. Under that name at a later position it is deflated like the rest.
        const bool stored = k == 0 && entry.name == "mimetype";
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        if (entry.encrypted) zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, "secret");
    }
    // The archive is written to disk here, so the file can be read back only after this call.
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

// The XML goes in unescaped, so it must be well formed and use only the prefixes w, mc, wps and v
// unless it declares others itself.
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
    // The mimetype entry must stay first, or zipBytes would compress it.
    std::vector<ZipEntry> entries{{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", content}};
    // An empty manifest leaves the entry out altogether rather than adding an empty file.
    if (!manifest.empty()) entries.push_back({"META-INF/manifest.xml", manifest});
    return zipBytes(entries);
}

}  // namespace test
