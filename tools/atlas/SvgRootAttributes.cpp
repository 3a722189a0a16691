/*
 * Walks the text once with a single position: FindRootStart passes the prolog and stops after the
 * root tag's name, then Scan collects name="value" pairs until the tag closes, for Get to look up.
 * Anything that breaks this form, or text that ends inside the tag, gives none rather than a
 * partial set.
 */
#include "tools/atlas/SvgRootAttributes.h"

namespace atlas {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

// Skips the prolog (XML declaration, comments, doctype, processing instructions) and answers
// the position just past "<svg", or npos.
std::size_t FindRootStart(std::string_view text) {
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::string_view rest = text.substr(pos);
        std::size_t end = std::string_view::npos;
        if (rest.starts_with("<!--")) {
            // Comments are tested before the general "<!" case because they may contain '>'.
            // Searching from pos + 4 keeps the opening dashes from counting as part of the end
            // mark, as they would in "<!-->".
            end = text.find("-->", pos + 4);
            if (end != std::string_view::npos) end += 3;
        } else if (rest.starts_with("<?")) {
            end = text.find("?>", pos + 2);
            if (end != std::string_view::npos) end += 2;
        } else if (rest.starts_with("<!")) {
            end = text.find('>', pos + 2);
            if (end != std::string_view::npos) end += 1;
        } else {
            // The first real element decides. The character after "<svg" must not continue the
            // name, so "<svgfoo" and "<svg:svg" are both refused.
            bool isSvg = rest.starts_with("<svg") && rest.size() > 4 && !IsNameChar(rest[4]);
            return isSvg ? pos + 4 : std::string_view::npos;
        }
        if (end == std::string_view::npos) return std::string_view::npos;
        pos = end;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<SvgRootAttributes> SvgRootAttributes::Scan(std::string_view text) {
    std::size_t pos = FindRootStart(text);
    if (pos == std::string_view::npos) return std::nullopt;

    SvgRootAttributes attributes;
    while (pos < text.size()) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size()) return std::nullopt;
        // The slash covers a self-closing root, "<svg/>".
        if (text[pos] == '>' || text[pos] == '/') return attributes;

        std::size_t nameStart = pos;
        while (pos < text.size() && IsNameChar(text[pos])) ++pos;
        // A character that can neither start a name nor end the tag stops the scan here.
        if (pos == nameStart) return std::nullopt;
        std::string name(text.substr(nameStart, pos - nameStart));

        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size() || text[pos] != '=') return std::nullopt;
        ++pos;
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return std::nullopt;
        char quote = text[pos++];
        // Looking for the same quote that opened the value lets it hold the other kind, and '>' as
        // well.
        std::size_t valueEnd = text.find(quote, pos);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        // emplace keeps the first value when a name is repeated.
        attributes.values.emplace(std::move(name), std::string(text.substr(pos, valueEnd - pos)));
        pos = valueEnd + 1;
    }
    return std::nullopt;
}

std::optional<std::string> SvgRootAttributes::Get(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

}  // namespace atlas
