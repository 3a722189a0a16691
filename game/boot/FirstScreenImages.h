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
    // The pictures of the level the player is on, once the record is read: its view, frame and
    // mask, by the level tool's names. Levels past the authored ones are left to load when the
    // view has drawn one (drawing it here would move the shared random draws).
    static std::vector<std::string> LevelPaths();
    // Queues LevelPaths() for early decoding, in a run that decodes the first screen's early.
    static void DecodeLevelEarly();
    // Whether a run that opens `firstScene` shows the level screen first.
    static bool ShownFirstIn(const std::string& firstScene);
};

}  // namespace game
