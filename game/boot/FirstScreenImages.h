#pragma once
#include <string>
#include <vector>

namespace game {

// The pictures the level screen draws in its first frame, as PNG resource paths, in the order it
// loads them: the glass's dirt, shine and foam, the tools and dirt pieces, the interface, the
// frame's skin. The engine decodes them on a second core while it starts (EngineConfig's
// earlyImages); a picture renamed in the art is simply decoded when it is loaded, as any other.
struct FirstScreenImages {
    static std::vector<std::string> Paths();
    // Whether a run that opens `firstScene` shows the level screen first.
    static bool ShownFirstIn(const std::string& firstScene);
};

}  // namespace game
