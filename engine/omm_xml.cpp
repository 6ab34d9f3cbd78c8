#include "engine/omm_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

namespace orbilo {

namespace {

// <omm> lies at most this deep below the document, its values at most this
// deep below it; deeper elements are not looked at.
constexpr int kMaxDepth = 8;

std::string_view localName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    if (const size_t colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    return name;
}

// Calls visit(node, depth) for the elements below `top`, depth first, down to
// kMaxDepth; visit returns 1 to go into the node's children, 0 to skip them,
// -1 to stop. Iterative, so deep documents cannot exhaust the stack.
template <typename Visit>
bool walkElements(const pugi::xml_node& top, Visit visit) {
    std::vector<std::pair<pugi::xml_node, int>> stack;
    for (pugi::xml_node child = top.last_child(); child; child = child.previous_sibling())
        if (child.type() == pugi::node_element) stack.emplace_back(child, 1);
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        const int go = visit(node, depth);
        if (go < 0) return false;
        if (go == 0 || depth >= kMaxDepth) continue;
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element) stack.emplace_back(child, depth + 1);
    }
    return true;
}

// The text of an element without child elements; false for one with them.
bool leafText(const pugi::xml_node& node, std::string& text) {
    text.clear();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) return false;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return true;
}

// Counts lines forward as records are found in document order.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    long lineAt(std::ptrdiff_t offset) {
        const size_t to = offset < 0 ? at_ : std::min(static_cast<size_t>(offset), text_.size());
        for (; at_ < to; ++at_)
            if (text_[at_] == '\n') ++line_;
        return line_;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
    long line_ = 1;
};

}  // namespace

OmmDocumentError readOmmXml(std::string_view text, const OmmRecordHandler& onRecord) {
    pugi::xml_document doc;
    // parse_default: no document type processing, only the five predefined
    // entities and character references.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        return {std::string("not valid XML: ") + parsed.description(),
                lineOfOffset(text, static_cast<size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)))};
    LineCounter lines(text);
    long records = 0;
    std::string value;
    walkElements(doc, [&](const pugi::xml_node& node, int) {
        if (localName(node) != "omm") return 1;
        OmmRecord record;
        record.recordNumber = ++records;
        record.lineNumber = lines.lineAt(node.offset_debug());
        walkElements(node, [&](const pugi::xml_node& inner, int) {
            const auto key = ommKeyFromName(localName(inner));
            if (!key) return 1;
            if (leafText(inner, value)) record.set(*key, value);
            else record.set(*key, std::string(), false);
            return 0;
        });
        return onRecord(record) ? 0 : -1;
    });
    return {};
}

}  // namespace orbilo
