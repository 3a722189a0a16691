/*
 * Holds the catalogue records and finds them by kind. The records name ConfigMan's members, so
 * this needs the full class, which the header only declares ahead.
 */
#include "game/data/config/SkinCatalog.h"

#include "game/core/constants/Constant.h"
#include "game/data/config/ConfigMan.h"

namespace game {

const SkinCatalog& SkinCatalog::Tools() {
    // A function static is built on the first call and lives to the end of the program, so the
    // pointers that All and Find hand out stay valid.
    static const SkinCatalog catalog{ItemType::SKIN, ConfigMan::SKIN_CONFIGS, &ConfigMan::skinConfigs,
                                     Tavrin::Constant::UpdateSkin, "skin_1_"};
    return catalog;
}

const SkinCatalog& SkinCatalog::Decorations() {
    static const SkinCatalog catalog{ItemType::EGG_SKIN, ConfigMan::DECORATE_SKIN_CONFIGS,
                                     &ConfigMan::decorateSkinConfigs, Tavrin::Constant::UpdateEggSkin,
                                     "skin_"};
    return catalog;
}

const std::vector<const SkinCatalog*>& SkinCatalog::All() {
    static const std::vector<const SkinCatalog*> catalogs = {&Tools(), &Decorations()};
    return catalogs;
}

const SkinCatalog* SkinCatalog::Find(ItemType kind) {
    for (const SkinCatalog* catalog : All()) {
        if (catalog->kind == kind) return catalog;
    }
    return nullptr;
}

const SkinCatalog& SkinCatalog::Of(ItemType kind) {
    const SkinCatalog* catalog = Find(kind);
    // WALL_SKIN, for one, has no record and gets the tool skins here.
    return catalog ? *catalog : Tools();
}

const SkinCatalog& SkinCatalog::Legacy() {
    return Decorations();
}

}  // namespace game
