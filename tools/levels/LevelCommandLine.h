#pragma once
#include <string>
#include <vector>

#include "tools/levels/LevelBaker.h"

namespace levels {

// levelbake --out DIR --atlas PATH=TABLE... DESCRIPTION.json...
class LevelCommandLine {
  public:
    static constexpr const char* Usage =
        "usage: levelbake --out DIR --atlas RESOURCE=TABLE.json... LEVEL.json...\n"
        "  writes each level's template, mask, frame and pane mesh under DIR by resource path;\n"
        "  RESOURCE is an atlas's resource path (Tavrin/Game, Tavrin/Views, Tavrin/UI)";

    // `args` excludes the program name; the atlases' tables are read here. Answers false with
    // the reason on a bad command line.
    static bool Parse(const std::vector<std::string>& args, BakeOptions& options, std::string& error);
};

}  // namespace levels
