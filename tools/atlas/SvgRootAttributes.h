#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace atlas {

// The attributes of an SVG document's root <svg> element, read straight from the file's text.
// The baker only needs a couple of its own attributes from there, so a scan of the first tag is
// enough; librsvg does the real parsing. Entity references in values are not expanded.
class SvgRootAttributes {
  public:
    // Answers none when the text has no <svg> root element before any other element.
    static std::optional<SvgRootAttributes> Scan(std::string_view text);

    std::optional<std::string> Get(const std::string& name) const;

  private:
    std::map<std::string, std::string> values;
};

}  // namespace atlas
