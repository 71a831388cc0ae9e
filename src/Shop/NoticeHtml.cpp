/*
 * Turns a parsed HTML tree into plain text by walking it depth first and appending to one string.
 * Text nodes add their characters and remember white space still to be written; block elements and
 * br add line breaks. Both work on the same output and pending-space flag, so the text comes out
 * in tree order.
 */
#include "Shop/NoticeHtml.h"

#include "Common/Util/HtmlDocument.h"

#include <libxml/tree.h>

#include <array>
#include <string_view>

namespace veltrox {

namespace {

bool named(const xmlNode* node, std::string_view name) {
    return xmlStrcasecmp(node->name, BAD_CAST std::string(name).c_str()) == 0;
}

bool isBlock(const xmlNode* node) {
    constexpr std::array<std::string_view, 14> blocks{"p",  "div", "li", "ul", "ol", "tr", "table",
                                                      "h1", "h2",  "h3", "h4", "h5", "h6", "section"};
    for (auto block : blocks)
        if (named(node, block)) return true;
    return false;
}

class Collector {
public:
    void walk(const xmlNode* node) {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
                text(reinterpret_cast<const char*>(node->content));
            } else if (node->type == XML_ELEMENT_NODE) {
                // The whole subtree is skipped, while the walk goes on with the next sibling.
                if (named(node, "script") || named(node, "style") || named(node, "head")) continue;
                if (named(node, "br")) {
                    lineBreak(true);
                    continue;
                }
                bool block = isBlock(node);
                if (block) lineBreak(false);
                walk(node->children);
                if (block) lineBreak(false);
            }
        }
    }
    std::string result() {
        while (!m_out.empty() && m_out.back() == '\n')
            m_out.pop_back();
        return m_out;
    }

private:
    void text(const char* content) {
        if (!content) return;
        for (const char* c = content; *c; ++c) {
            bool blank = *c == ' ' || *c == '\t' || *c == '\n' || *c == '\r' || *c == '\f';
            if (blank) {
                m_space = true;
                continue;
            }
            // A space is written only once a visible character follows it, and not at the start of
            // a line. The flag outlives the text node, so "a <b> b</b>" gives "a b".
            if (m_space && !m_out.empty() && m_out.back() != '\n') m_out += ' ';
            m_space = false;
            m_out += *c;
        }
    }
    // A block boundary ends the current line once; <br> always ends one.
    void lineBreak(bool always) {
        m_space = false;
        if (m_out.empty()) return;
        // In "<p>a</p><p>b</p>" the closing p adds a break and the opening one finds it there,
        // giving one; "a<br><br>b" gets two.
        if (always || m_out.back() != '\n') m_out += '\n';
    }

    std::string m_out;
    bool m_space = false;
};

} // namespace

std::string NoticeHtml::plainText(const std::string& html) {
    auto page = HtmlDocument::parse(html);
    if (!page.ok() || !page.value().body()) return {};
    Collector collector;
    // Starting at the body's children keeps the body's own siblings out of the walk.
    collector.walk(page.value().body()->children);
    return collector.result();
}

} // namespace veltrox
