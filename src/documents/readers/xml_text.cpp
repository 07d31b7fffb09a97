#include "documents/readers/xml_text.h"

namespace documents {

std::string_view localName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view attributeValue(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        std::string_view full = attribute.name();
        const std::size_t colon = full.find(':');
        if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name) return attribute.value();
    }
    return {};
}

pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element && localName(child) == name) return child;
    }
    return {};
}

bool parseXml(pugi::xml_document& document, std::string& text) {
    // In place: a part of tens of megabytes is not copied again. No DTD is
    // read and no entity but XML's own is expanded, so an entity bomb is
    // only text.
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    return static_cast<bool>(result);
}

bool LineGatherer::emit(std::string_view text, LineKind kind) {
    if (stopped_) return false;
    if (!sink_(text, kind)) stopped_ = true;
    return !stopped_;
}

std::string joinCells(const std::vector<std::string>& cells) {
    std::string row;
    for (const std::string& cell : cells) {
        if (cell.find_first_not_of(" \n") == std::string::npos) continue;
        if (!row.empty()) row += cellSeparator;
        row += cell;
    }
    return row;
}

}  // namespace documents
