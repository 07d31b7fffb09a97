// A ZIP archive: an OpenDocument text by its mimetype (or its content.xml),
// an Office Open XML document by its content types; anything else refused.
#include <algorithm>

#include "documents/readers/readers.h"
#include "documents/readers/zip_archive.h"

namespace documents {

namespace {

constexpr std::string_view odfTextTypes[] = {
    "application/vnd.oasis.opendocument.text",
    "application/vnd.oasis.opendocument.text-template",
    "application/vnd.oasis.opendocument.text-master",
};

}  // namespace

// The mimetype is asked first, since it names the kind of document; the names of other entries are
// the fallback. Faults from opening the archive or reading the mimetype are passed on unchanged.
ReadResult readZipDocument(std::span<const std::uint8_t> file, const LineSink& sink) {
    auto opened = ZipArchive::open(file);
    if (auto* fault = std::get_if<ReadFault>(&opened)) return *fault;
    // A reference into opened, which owns the archive until the chosen reader returns.
    ZipArchive& archive = std::get<ZipArchive>(opened);
    if (archive.has("mimetype")) {
        auto type = archive.read("mimetype");
        if (auto* fault = std::get_if<ReadFault>(&type)) return *fault;
        std::string name = std::get<std::optional<std::string>>(type).value_or("");
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
        if (std::find(std::begin(odfTextTypes), std::end(odfTextTypes), name) != std::end(odfTextTypes)) {
            return readOdt(archive, sink);
        }
        // OpenDocument types outside the list end here, such as the one for spreadsheets; the test
        // for content.xml below would let them through.
        if (name.starts_with("application/vnd.oasis.opendocument.")) {
            return ReadFault{"Spreadsheets and slides cannot be imported."};
        }
    }
    // Also reached when the mimetype is of some other kind: the entries' names decide then.
    if (archive.has("[Content_Types].xml")) return readDocx(archive, sink);
    if (archive.has("content.xml")) return readOdt(archive, sink);
    return ReadFault{"This ZIP archive holds no text document."};
}

}  // namespace documents
