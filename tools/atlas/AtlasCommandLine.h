#pragma once
#include <string>
#include <vector>

#include "tools/atlas/AtlasBaker.h"

namespace atlas {

// atlasbake --name NAME --out DIR [--scale S] [--max-size PX] FILE.svg...
class AtlasCommandLine {
  public:
    static constexpr const char* Usage =
        "usage: atlasbake --name NAME --out DIR [--scale S] [--max-size PX] FILE.svg...\n"
        "  writes DIR/NAME.png and DIR/NAME.json; S is pixels per SVG unit (default 1),\n"
        "  PX the largest page edge (default 2048)";

    // `args` excludes the program name. Answers false with the reason on a bad command line.
    static bool Parse(const std::vector<std::string>& args, AtlasOptions& options, std::string& error);
};

}  // namespace atlas
