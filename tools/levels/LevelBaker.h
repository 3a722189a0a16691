#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/levels/LevelDescription.h"
#include "tools/levels/SpriteCatalog.h"

namespace levels {

struct BakeOptions {
    std::filesystem::path outputDir;  // the assets folder (resource paths below it)
    std::map<std::string, SpriteCatalog>
        atlases;  // by resource path: "Tavrin/Game", "Tavrin/Glass", "Tavrin/Views", "Tavrin/UI"
    std::vector<std::filesystem::path> descriptions;
};

// Turns level descriptions into what the game loads for each level: its template, its glass
// mask, its frame picture and its pane mesh, plus the textures all glass materials share.
class LevelBaker {
  public:
    // The largest pane, frame included, that the game scene's camera shows whole with room
    // for the tools and the interface: a taller one slides under the progress bar at the top.
    static constexpr float MaxFramedWidth = 7.6f;
    static constexpr float MaxFramedHeight = 9.1f;

    // Bakes every description; stops at the first fault with "<file>: <member>: <problem>"
    // (or the output that could not be written) in `error`. Two descriptions with one id are
    // refused.
    static bool BakeAll(const BakeOptions& options, std::string& error);
    // `name` is the description's file, for the messages.
    static bool BakeLevel(const BakeOptions& options, const LevelDescription& level, const std::string& name,
                          std::string& error);
    static bool BakeShared(const BakeOptions& options, std::string& error);
};

}  // namespace levels
