#include "platform/graphics/TextLayout.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/Canvas.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace platform {

namespace {

// A Pango context per thread (Pango's font maps are not shared between threads), unhinted and at
// one device unit per point, so metrics do not depend on the screen.
class PangoSetup {
public:
    PangoSetup() {
        m_fontMap = pango_cairo_font_map_new();
        m_context = pango_font_map_create_context(m_fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(m_context, 72.0);
        pango_context_set_round_glyph_positions(m_context, FALSE);
        PangoLanguage* chinese = pango_language_from_string("zh-cn");
        pango_context_set_language(m_context, chinese);
    }
    ~PangoSetup() {
        g_object_unref(m_context);
        g_object_unref(m_fontMap);
    }
    PangoContext* context() const { return m_context; }

private:
    PangoFontMap* m_fontMap;
    PangoContext* m_context;
};

PangoContext* pangoContext() {
    thread_local PangoSetup setup;
    return setup.context();
}

std::string readSystemFamily() {
    if (auto path = Bundle::main().pathForResource("settings.json")) {
        if (auto text = Files::readText(*path); text.ok()) {
            auto settings = Json::parse(text.value());
            if (settings.ok() && settings.value().is_object() &&
                settings.value().contains("systemFontFamily") &&
                settings.value()["systemFontFamily"].is_string())
                return settings.value()["systemFontFamily"].get<std::string>();
        }
    }
    return "sans-serif"; // no bundle: whatever the machine has
}

PangoFontDescription* describe(const Font& font) {
    PangoFontDescription* description = pango_font_description_new();
    std::string family = font.isSystem() ? TextLayout::systemFontFamily() : font.family;
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_absolute_size(description, std::max(font.size, 0.1) * PANGO_SCALE);
    switch (font.weight) {
    case FontWeight::Bold:
        pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
        break;
    case FontWeight::Thin:
        pango_font_description_set_weight(description, PANGO_WEIGHT_THIN);
        break;
    case FontWeight::Regular:
        pango_font_description_set_weight(description, PANGO_WEIGHT_NORMAL);
        break;
    }
    return description;
}

guint16 channel(double value) {
    return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535);
}

void applySpans(PangoLayout* layout, const std::vector<TextLayout::Span>& spans, size_t length) {
    PangoAttrList* list = pango_attr_list_new();
    for (const TextLayout::Span& span : spans) {
        guint begin = static_cast<guint>(std::min(span.begin, length));
        guint end = static_cast<guint>(std::min(span.end, length));
        if (begin >= end) continue;
        auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = begin;
            attribute->end_index = end;
            pango_attr_list_insert(list, attribute);
        };
        if (span.font) {
            PangoFontDescription* description = describe(*span.font);
            add(pango_attr_font_desc_new(description));
            pango_font_description_free(description);
        }
        if (span.color) {
            add(pango_attr_foreground_new(channel(span.color->red), channel(span.color->green),
                                          channel(span.color->blue)));
            add(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(span.color->alpha))));
        }
    }
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
}

double points(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// Whether a glyph of a font puts ink on the page, asked once per font and glyph on each thread.
// The fonts asked about are kept alive, so a font's address never stands for another one.
class InkCache {
public:
    ~InkCache() {
        for (auto& [font, glyphs] : m_fonts)
            g_object_unref(font);
    }
    bool drawsInk(PangoFont* font, PangoGlyph glyph) {
        auto found = m_fonts.find(font);
        if (found == m_fonts.end()) found = m_fonts.emplace(PANGO_FONT(g_object_ref(font)), Glyphs{}).first;
        auto [at, added] = found->second.try_emplace(glyph, false);
        if (added) {
            PangoRectangle ink;
            pango_font_get_glyph_extents(font, glyph, &ink, nullptr);
            at->second = ink.width > 0 && ink.height > 0;
        }
        return at->second;
    }

private:
    using Glyphs = std::unordered_map<PangoGlyph, bool>;
    std::unordered_map<PangoFont*, Glyphs> m_fonts;
};

bool drawsInk(PangoFont* font, PangoGlyph glyph) {
    thread_local InkCache cache;
    return cache.drawsInk(font, glyph);
}

// A character that should leave a mark: not a space, a control or a zero-width character.
bool showsInk(gunichar c) {
    if (g_unichar_isspace(c) || g_unichar_iszerowidth(c)) return false;
    switch (g_unichar_type(c)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_FORMAT:
    case G_UNICODE_SPACE_SEPARATOR:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR:
        return false;
    default:
        return true;
    }
}

std::string familyOf(PangoFont* font) {
    if (!font) return "";
    PangoFontDescription* description = pango_font_describe(font);
    const char* family = pango_font_description_get_family(description);
    std::string name = family ? family : "";
    pango_font_description_free(description);
    return name;
}

// A character of the laid-out text that its font draws blank (the font claims it but its glyph has
// no ink) or as Pango's box for a character no font has. UTF-8 byte offsets [begin, end).
struct GlyphFault {
    size_t begin = 0, end = 0;
    std::string family; // the family that failed it
};

std::vector<GlyphFault> glyphFaults(PangoLayout* layout) {
    std::vector<GlyphFault> faults;
    const char* text = pango_layout_get_text(layout);
    const size_t length = std::strlen(text);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run) continue;
        const PangoItem* item = run->item;
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyph glyph = glyphs->glyphs[i].glyph;
            if (glyph == PANGO_GLYPH_EMPTY) continue;
            const size_t begin = static_cast<size_t>(item->offset + glyphs->log_clusters[i]);
            if (begin >= length) continue;
            const char* at = text + begin;
            if (!showsInk(g_utf8_get_char(at))) continue;
            const bool box = (glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
            if (!box && drawsInk(item->analysis.font, glyph)) continue;
            const size_t end = static_cast<size_t>(g_utf8_next_char(at) - text);
            if (!faults.empty() && faults.back().begin == begin) continue; // one per character
            faults.push_back({begin, end, box ? "" : familyOf(item->analysis.font)});
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return faults;
}

// Whether `family` draws `character` with ink, by laying it out alone in that family.
bool familyDraws(const std::string& family, const std::string& character) {
    PangoLayout* probe = pango_layout_new(pangoContext());
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_absolute_size(description, 20 * PANGO_SCALE);
    pango_layout_set_font_description(probe, description);
    pango_font_description_free(description);
    pango_layout_set_text(probe, character.c_str(), -1);
    bool draws = glyphFaults(probe).empty();
    if (draws) {
        PangoLayoutIter* iter = pango_layout_get_iter(probe);
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        draws = run && g_ascii_strcasecmp(familyOf(run->item->analysis.font).c_str(), family.c_str()) == 0;
        pango_layout_iter_free(iter);
    }
    g_object_unref(probe);
    return draws;
}

// The installed family, other than `failing`, that draws `character` with ink: fontconfig's
// fallbacks for the system font in the order it ranks them, each tried. Empty when none does.
// One answer per character and failing family for the whole process.
std::string fallbackFamily(const std::string& character, const std::string& failing) {
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, std::string> answers;
    std::lock_guard guard(lock);
    auto key = std::make_pair(character, failing);
    if (auto found = answers.find(key); found != answers.end()) return found->second;

    const gunichar c = g_utf8_get_char(character.c_str());
    FcPattern* pattern = FcPatternCreate();
    const std::string system = TextLayout::systemFontFamily();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(system.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);

    std::string chosen;
    std::set<std::string> tried{failing};
    for (int i = 0; sorted && i < sorted->nfont && chosen.empty(); ++i) {
        FcCharSet* has = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, c) ||
            FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        std::string name = reinterpret_cast<const char*>(family);
        if (!tried.insert(name).second) continue;
        if (familyDraws(name, character)) chosen = name;
    }
    if (sorted) FcFontSetDestroy(sorted);
    answers.emplace(key, chosen);
    return chosen;
}

// Gives each character its font draws blank a family that draws it, over the layout's own
// attributes. True when some character got one.
bool applyFallbacks(PangoLayout* layout, const std::vector<GlyphFault>& faults) {
    const char* text = pango_layout_get_text(layout);
    PangoAttrList* existing = pango_layout_get_attributes(layout);
    PangoAttrList* list = existing ? pango_attr_list_copy(existing) : pango_attr_list_new();
    bool applied = false;
    for (const GlyphFault& fault : faults) {
        std::string family =
            fallbackFamily(std::string(text + fault.begin, fault.end - fault.begin), fault.family);
        if (family.empty()) continue;
        PangoAttribute* attribute = pango_attr_family_new(family.c_str());
        attribute->start_index = static_cast<guint>(fault.begin);
        attribute->end_index = static_cast<guint>(fault.end);
        pango_attr_list_insert(list, attribute);
        applied = true;
    }
    if (applied) pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
    return applied;
}

// Where the paragraph that `paragraphs` paragraphs of `text` end with stops (a paragraph ends
// at a line feed, a carriage return, CR LF or U+2029, as Pango ends it); npos when fewer.
size_t endOfParagraphs(std::string_view text, size_t paragraphs) {
    size_t seen = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        size_t separator = 0;
        if (text[at] == '\n')
            separator = 1;
        else if (text[at] == '\r')
            separator = text.substr(at, 2) == "\r\n" ? 2 : 1;
        else if (text.substr(at, 3) == "\u2029")
            separator = 3;
        if (separator == 0) continue;
        if (++seen == paragraphs) return at;
        at += separator - 1;
    }
    return std::string_view::npos;
}

// Whether `rest` (valid UTF-8) holds anything that shows: a character other than spaces and line
// or paragraph breaks. A text that only trails blank lines past a label's lines loses nothing.
bool showsSomething(std::string_view rest) {
    for (const char* at = rest.data(); at < rest.data() + rest.size(); at = g_utf8_next_char(at))
        if (!g_unichar_isspace(g_utf8_get_char(at))) return true;
    return false;
}

// A space within a line (not a line or paragraph break): none goes before an ellipsis.
bool isSpaceInLine(gunichar c) {
    return g_unichar_isspace(c) && c != '\n' && c != '\r' && c != 0x2028 && c != 0x2029;
}

// `text` (valid UTF-8) without the spaces that end its last line.
std::string withoutTrailingSpaces(std::string text) {
    while (!text.empty()) {
        const char* last = g_utf8_find_prev_char(text.data(), text.data() + text.size());
        if (!last || !isSpaceInLine(g_utf8_get_char(last))) break;
        text.resize(static_cast<size_t>(last - text.data()));
    }
    return text;
}

// What of `text` (valid UTF-8) a layout takes. Pango's work on a text grows with the square of
// its paragraphs (each finds its offset from the text's start): a text of 100,000 short lines
// held the main thread for half a minute per layout, whatever the lines shown. A layout takes the
// paragraphs it may show (at most `numberOfLines`, when limited) and never more than
// kMaxParagraphs paragraphs or kMaxBytes bytes, cut at a whole character: far beyond what any
// screen shows, so only a hostile text loses anything. What the bound leaves out ends in "…".
// With `ellipsis`, so do paragraphs left out past the lines shown: the "…" goes after the last
// paragraph taken, a guess that it ends on the last line shown (the layout checks it).
struct Bounded {
    std::string text;
    bool cut = false;
};
Bounded bounded(std::string_view text, int numberOfLines, bool ellipsis) {
    constexpr size_t kMaxParagraphs = 500, kMaxBytes = 32 * 1024;
    Bounded result;
    if (numberOfLines > 0 && static_cast<size_t>(numberOfLines) < kMaxParagraphs) {
        // Paragraphs past the lines shown never show: dropping them changes nothing drawn.
        if (size_t end = endOfParagraphs(text, static_cast<size_t>(numberOfLines)); end != text.npos) {
            result.cut = showsSomething(text.substr(end));
            text = text.substr(0, end);
        }
    }
    size_t end = std::min(endOfParagraphs(text, kMaxParagraphs), kMaxBytes);
    if (end >= text.size()) {
        result.text = text;
        if (result.cut && ellipsis) result.text = withoutTrailingSpaces(result.text) + "…";
        return result;
    }
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    result.text = std::string(text.substr(0, end)) + "…";
    result.cut = true;
    return result;
}

// The font in effect at byte `at`: the last span over it that sets one (later spans win), else
// the layout's own.
Font fontAt(size_t at, const Font& font, const std::vector<TextLayout::Span>& spans) {
    for (auto span = spans.rbegin(); span != spans.rend(); ++span)
        if (span->font && span->begin <= at && at < span->end) return *span->font;
    return font;
}

// The width of "…" in `font`, in Pango units; one answer per font and thread.
int ellipsisWidth(const Font& font) {
    thread_local std::map<std::tuple<std::string, double, FontWeight>, int> widths;
    auto key = std::make_tuple(font.family, font.size, font.weight);
    auto it = widths.find(key);
    if (it == widths.end())
        it = widths.emplace(key, static_cast<int>(TextLayout("…", font).size().width * PANGO_SCALE)).first;
    return it->second;
}

// Whether Pango already ended `line` in its own ellipsis (a paragraph longer than the lines shown).
bool endsInPangoEllipsis(PangoLayoutLine* line) {
    for (GSList* run = line->runs; run; run = run->next)
        if (static_cast<PangoGlyphItem*>(run->data)->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS)
            return true;
    return false;
}

// Pango ends a paragraph in "…" only when that paragraph itself runs past the lines shown, so a
// text of several paragraphs cut at a label's last line would stop there with no sign that more
// follows (the "…" after the paragraphs taken, when they run past the last line, is not seen).
// Where the laid-out text shows something past its `lines`-th line, this answers how much of the
// text to keep so that the line ends in an ellipsis: the most of that line that leaves room for
// "…" within `maxWidth` (<= 0: any width), without the spaces before the ellipsis. npos when the
// line needs none: it holds the text's end (whole, or ending in the bound's "…"), or Pango's "…".
size_t keptBeforeEllipsis(PangoLayout* layout, int lines, double maxWidth, const Font& font,
                          const std::vector<TextLayout::Span>& spans) {
    if (pango_layout_get_line_count(layout) < lines) return std::string_view::npos;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, lines - 1);
    const std::string_view text = pango_layout_get_text(layout);
    const size_t begin = static_cast<size_t>(line->start_index);
    const size_t end = begin + static_cast<size_t>(line->length);
    if (endsInPangoEllipsis(line) || !showsSomething(text.substr(end))) return std::string_view::npos;
    auto x = [&](size_t at) { // the trailing edge of the character that ends at `at`
        if (at == begin) return 0;
        int from = 0, to = 0;
        pango_layout_line_index_to_x(line, static_cast<int>(begin), FALSE, &from);
        const char* last = g_utf8_prev_char(text.data() + at);
        pango_layout_line_index_to_x(line, static_cast<int>(last - text.data()), TRUE, &to);
        return to - from;
    };
    size_t keep = end;
    if (maxWidth > 0) {
        const int room = static_cast<int>(maxWidth * PANGO_SCALE) -
                         ellipsisWidth(fontAt(end > begin ? end - 1 : begin, font, spans));
        while (keep > begin && x(keep) > room)
            keep = static_cast<size_t>(g_utf8_prev_char(text.data() + keep) - text.data());
    }
    while (keep > begin && isSpaceInLine(g_utf8_get_char(g_utf8_prev_char(text.data() + keep))))
        keep = static_cast<size_t>(g_utf8_prev_char(text.data() + keep) - text.data());
    return keep;
}

} // namespace

TextLayout::TextLayout(const std::string& text, const Font& font, Options options) {
    if (text.empty()) return;
    m_layout = pango_layout_new(pangoContext());
    PangoFontDescription* description = describe(font);
    pango_layout_set_font_description(m_layout, description);
    pango_font_description_free(description);
    // Pango needs valid UTF-8; invalid bytes are shown as replacement characters instead of
    // dropping the text.
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    Bounded taken = bounded(valid, options.numberOfLines, options.truncateTail);
    g_free(valid);
    pango_layout_set_text(m_layout, taken.text.c_str(), static_cast<int>(taken.text.size()));
    if (!options.spans.empty()) applySpans(m_layout, options.spans, taken.text.size());
    pango_layout_set_spacing(m_layout, static_cast<int>(options.lineSpacing * PANGO_SCALE));
    if (options.maxWidth > 0) {
        pango_layout_set_width(m_layout, static_cast<int>(options.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(m_layout, options.wrap == Wrap::Char ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(m_layout, options.alignment == Alignment::Center  ? PANGO_ALIGN_CENTER
                                             : options.alignment == Alignment::Right ? PANGO_ALIGN_RIGHT
                                                                                     : PANGO_ALIGN_LEFT);
        if (options.truncateTail && options.numberOfLines > 0) {
            pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_height(m_layout, -options.numberOfLines); // lines per paragraph
        }
    }

    // A character the font claims but draws blank (or no font has) gets a family that draws it.
    std::vector<GlyphFault> faults = glyphFaults(m_layout);
    for (int round = 0; round < 3 && !faults.empty() && applyFallbacks(m_layout, faults); ++round)
        faults = glyphFaults(m_layout);

    // A text cut at the last line shown ends that line in "…", whatever its paragraphs.
    bool ellipsized = false;
    if (options.truncateTail && options.numberOfLines > 0) {
        const size_t keep =
            keptBeforeEllipsis(m_layout, options.numberOfLines, options.maxWidth, font, options.spans);
        if (keep != std::string_view::npos) {
            const std::string shown = std::string(pango_layout_get_text(m_layout), keep) + "…";
            pango_layout_set_text(m_layout, shown.c_str(), static_cast<int>(shown.size()));
            std::erase_if(faults, [keep](const GlyphFault& fault) { return fault.end > keep; });
            ellipsized = true;
        }
    }
    const char* laidOut = pango_layout_get_text(m_layout);
    for (const GlyphFault& fault : faults)
        m_missing.emplace_back(laidOut + fault.begin, fault.end - fault.begin);

    // Count and measure the lines shown (a limit of lines is over the whole text, not per paragraph).
    int total = pango_layout_get_line_count(m_layout);
    m_lines = options.numberOfLines > 0 ? std::min(total, options.numberOfLines) : total;
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    int index = 0, bottom = 0, widest = 0;
    std::optional<Rect> ink;
    do {
        PangoRectangle inked, logical;
        pango_layout_iter_get_line_extents(iter, &inked, &logical);
        widest = std::max(widest, logical.width);
        bottom = logical.y + logical.height;
        if (inked.width > 0 && inked.height > 0) {
            Rect line{points(inked.x), points(inked.y), points(inked.width), points(inked.height)};
            if (ink) {
                double x0 = std::min(ink->minX(), line.minX()), y0 = std::min(ink->minY(), line.minY());
                line = {x0, y0, std::max(ink->maxX(), line.maxX()) - x0,
                        std::max(ink->maxY(), line.maxY()) - y0};
            }
            ink = line;
        }
    } while (++index < m_lines && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    m_size = {points(widest), points(bottom)};
    m_ink = ink.value_or(Rect{});
    if (m_lines < total) m_clipHeight = m_size.height;
    m_cut = taken.cut || ellipsized || m_lines < total || pango_layout_is_ellipsized(m_layout);
}

TextLayout::~TextLayout() {
    if (m_layout) g_object_unref(m_layout);
}

void TextLayout::draw(Canvas& canvas, Point origin, Color color) const {
    if (!m_layout) return;
    cairo_t* cr = canvas.cairo();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    if (m_clipHeight > 0) {
        double width =
            pango_layout_get_width(m_layout) > 0 ? points(pango_layout_get_width(m_layout)) : m_size.width;
        cairo_rectangle(cr, origin.x, origin.y, width, m_clipHeight);
        cairo_clip(cr);
    }
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, m_layout);
    cairo_restore(cr);
}

double TextLayout::lineHeight(const Font& font) {
    // Layouts ask for this often (every measured row): keep one answer per font and thread.
    thread_local std::map<std::tuple<std::string, double, FontWeight>, double> heights;
    auto key = std::make_tuple(font.family, font.size, font.weight);
    auto it = heights.find(key);
    if (it == heights.end()) it = heights.emplace(key, TextLayout("中", font).size().height).first;
    return it->second;
}

std::string TextLayout::systemFontFamily() {
    static std::once_flag once;
    static std::string family;
    std::call_once(once, [] { family = readSystemFamily(); });
    return family;
}

std::string TextLayout::resolvedFamily(const Font& font) {
    PangoFontDescription* description = describe(font);
    PangoFont* loaded = pango_context_load_font(pangoContext(), description);
    pango_font_description_free(description);
    if (!loaded) return "";
    PangoFontDescription* actual = pango_font_describe(loaded);
    std::string family =
        pango_font_description_get_family(actual) ? pango_font_description_get_family(actual) : "";
    pango_font_description_free(actual);
    g_object_unref(loaded);
    return family;
}

} // namespace platform
