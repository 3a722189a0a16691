/*
 * Assembles URLs from fixed parts and percent-encoded caller text; the separators that give a URL
 * its structure are added only outside the encoded pieces.
 */
#include "platform/sdk/UrlBuilder.h"

#include <utility>

namespace plat {
namespace {

// Compares plain ASCII ranges, so the answer doesn't depend on the locale and bytes from 0x80 up
// are always encoded.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlBuilder::PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside Hex; as
        // unsigned it splits into 12 and 3 and gives %C3.
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

std::string UrlBuilder::Mail(std::string_view address, std::string_view subject, std::string_view body) {
    std::string url = "mailto:";
    size_t at = address.rfind('@');
    if (at == std::string_view::npos) {
        url += PercentEncode(address);
    } else {
        url += PercentEncode(address.substr(0, at)) + "@" + PercentEncode(address.substr(at + 1));
    }
    // Turns into & only after a field has been written, so a body without a subject still begins
    // with a question mark.
    char separator = '?';
    for (auto [name, value] : {std::pair{"subject=", subject}, std::pair{"body=", body}}) {
        if (value.empty()) continue;
        url += separator;
        url += name + PercentEncode(value);
        separator = '&';
    }
    return url;
}

std::string UrlBuilder::StorePage(std::string_view packageId) {
    return "https://play.google.com/store/apps/details?id=" + PercentEncode(packageId);
}

}  // namespace plat
