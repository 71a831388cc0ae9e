// A parsed HTML page, read with libxml2's error-tolerant HTML parser (no warnings, no error
// output, no network). It answers the few questions the hotspot code asks of a page: its body, the
// text a node begins with, and the descendants of a tag with their attributes.
//
// Guarantees: parsing fails only on an empty text; any other text, whitespace and broken markup
// included, gives a document (a page without a body answers body() with nullptr). Nodes are
// valid while their document lives. Not thread-bound: each thread parses its own documents.
//
//     auto page = HtmlDocument::parse(markup);
//     if (!page.ok()) { Common::writeErrorLogToFile(page.error().description); return; }
//     for (auto* input : page.value().descendants(page.value().body(), "input"))
//         auto name = HtmlDocument::attribute(input, "name");
#pragma once

#include "platform/foundation/Error.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace veltrox {

class HtmlDocument {
public:
    using Node = const _xmlNode*;

    // The page, or an error naming the reason when `text` is empty.
    static platform::Result<HtmlDocument> parse(const std::string& text);

    // The document's body element, or nullptr when the page has none.
    Node body() const;
    // The text of the node's first child when that child is a text node.
    static std::optional<std::string> firstChildText(Node node);
    // Every element below `node` named `tag` (case-insensitively), in document order.
    static std::vector<Node> descendants(Node node, const std::string& tag);
    // The attribute's value; nothing when the element has no such attribute.
    static std::optional<std::string> attribute(Node node, const std::string& name);

private:
    struct Free {
        void operator()(_xmlDoc* doc) const;
    };
    explicit HtmlDocument(_xmlDoc* doc) : m_doc(doc) {}
    std::unique_ptr<_xmlDoc, Free> m_doc; // null for a text that holds no markup at all
};

} // namespace veltrox
