#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/atlas/Image.h"
#include "tools/levels/SpriteCatalog.h"

namespace levels {

// The textures every glass material shares, baked with the levels:
//  grime_* and glass_shine: the glass atlas's frames of those names, cut out as textures of
//  their own, since a material samples a whole texture (the grime tiles, the shine does not).
//  That atlas is baked for this tool only: the game loads the cut textures, never the atlas;
//  foam_cells: r the rims between bubbles, g their highlights, b their fill; it tiles;
//  stamp_soft: a round stamp, full in its middle, fading at its rim (rgb = alpha, so it marks a
//  mask the same way under alpha blending and under Max blending).
class GlassTextures {
  public:
    struct Named {
        std::string name;  // file stem under Tavrin/Textures
        atlas::Image image;
    };

    static constexpr const char* ShineFrame = "glass_shine";
    static constexpr const char* SourceAtlas = "Tavrin/Glass";

    // Answers none with the reason when a frame is missing from the atlas or its PNG cannot be
    // read.
    static std::optional<std::vector<Named>> All(const SpriteCatalog& glassAtlas, std::string& error);

    static std::optional<atlas::Image> CutFrame(const SpriteCatalog& catalog, const std::string& name,
                                                std::string& error);
    static atlas::Image Foam(int size = 512);
    static atlas::Image Stamp(int size = 128);
};

}  // namespace levels
