/*
 * Wraps a libxml2 tree: parse builds it, body finds the place to start, and the static functions
 * read nodes from there. The HtmlDocument owns the tree and nodes are bare pointers into it, so
 * they die with it. A null node gives an empty answer, so body's result can be passed on
 * unchecked.
 */
#include "Common/Util/HtmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace veltrox {

namespace {

bool named(const xmlNode* node, const std::string& tag) {
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(tag.c_str())) == 0;
}

void collect(const xmlNode* node, const std::string& tag, std::vector<HtmlDocument::Node>& out) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        // A match is still searched inside, so nested elements of the tag are found too, the outer
        // one first.
        if (named(child, tag)) out.push_back(child);
        collect(child, tag, out);
    }
}

} // namespace

void HtmlDocument::Free::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

platform::Result<HtmlDocument> HtmlDocument::parse(const std::string& text) {
    if (text.empty()) return platform::Error{"HtmlDocument", 1, "HtmlDocument: the page is empty"};
    // A text without markup (only white space) gives no document: a page without a body.
    htmlDocPtr doc = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    return HtmlDocument(doc);
}

HtmlDocument::Node HtmlDocument::body() const {
    const xmlNode* root = m_doc ? xmlDocGetRootElement(m_doc.get()) : nullptr;
    for (const xmlNode* n = root ? root->children : nullptr; n; n = n->next)
        if (named(n, "body")) return n;
    return nullptr;
}

std::optional<std::string> HtmlDocument::firstChildText(Node node) {
    const xmlNode* first = node ? node->children : nullptr;
    // Only the first child counts: text that follows an element is not found.
    if (!first || first->type != XML_TEXT_NODE || !first->content) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(first->content));
}

std::vector<HtmlDocument::Node> HtmlDocument::descendants(Node node, const std::string& tag) {
    std::vector<Node> out;
    if (node) collect(node, tag, out);
    return out;
}

std::optional<std::string> HtmlDocument::attribute(Node node, const std::string& name) {
    if (!node) return std::nullopt;
    // xmlHasProp compares case exactly and the HTML parser stores attribute names in lower case,
    // so `name` must be lower case.
    const xmlAttr* attr = xmlHasProp(node, reinterpret_cast<const xmlChar*>(name.c_str()));
    if (!attr) return std::nullopt;
    // An allocated copy that this function must free, hence the std::string made before xmlFree.
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attr));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

} // namespace veltrox
