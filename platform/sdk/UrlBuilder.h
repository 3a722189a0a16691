#pragma once
#include <string>
#include <string_view>

namespace plat {

// URLs for the system's handler, built from game text. Every component is percent-encoded, so
// a text can never add a parameter, a recipient or a scheme of its own.
class UrlBuilder {
  public:
    // Every byte but the unreserved characters (letters, digits, "-._~") as %XX.
    static std::string PercentEncode(std::string_view text);

    // mailto:address?subject=...&body=..., empty fields left out; the address's local part and
    // domain are encoded apart, around its last "@".
    static std::string Mail(std::string_view address, std::string_view subject, std::string_view body);
    // The store's web page of an app.
    static std::string StorePage(std::string_view packageId);
};

}  // namespace plat
