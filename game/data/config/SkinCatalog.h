#pragma once
#include <cstdint>
#include <vector>

#include "game/core/constants/ItemType.h"
#include "game/data/config/SkinConfig.h"

namespace game {

class ConfigMan;

// One of the game's two skin catalogues, the tool skins (SKIN) and the frame decorations
// (EGG_SKIN), as everything that treats them alike needs it: code that does the same for both
// walks All() instead of naming the kinds, so a third catalogue is a third record here.
struct SkinCatalog {
    ItemType kind;
    // Its table, under AppConstant::GamePrefix(), and the list ConfigMan keeps its rows in.
    const char* tablePath;
    std::vector<SkinConfig> ConfigMan::*rows;
    // Broadcast when the chosen skin of the catalogue changes.
    const char* changedEvent;
    // The picture of skin N in the "SkinsUI" atlas is this followed by N.
    const char* pictureStem;

    // The skin every player owns and starts with, in every catalogue.
    static constexpr int32_t StarterSkinId = 1;

    static const SkinCatalog& Tools();
    static const SkinCatalog& Decorations();
    static const std::vector<const SkinCatalog*>& All();
    // The catalogue of a skin kind; none for any other kind.
    static const SkinCatalog* Find(ItemType kind);
    // The catalogue of a skin kind, and the tool skins' for any other: where the lookups by kind
    // have always fallen back to.
    static const SkinCatalog& Of(ItemType kind);
    // Records from before skins were kept per kind held one chosen skin and one ownership map,
    // both of this catalogue.
    static const SkinCatalog& Legacy();
};

}  // namespace game
