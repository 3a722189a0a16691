/*
 * Hands out cached clones of a material with the main texture swapped, one per pair of source and
 * texture, and drops those that went unused between two calls of Prune().
 */
#include "engine/render/MaterialVariants.h"

#include <algorithm>

namespace eng {

std::shared_ptr<Material> MaterialVariants::WithMainTexture(const std::shared_ptr<Material>& material,
                                                            const std::shared_ptr<Texture>& texture) {
    if (!material || !texture || material->GetTexture(MainTexture) == texture) return material;
    for (Variant& variant : variants_) {
        if (variant.source.lock() != material || variant.texture.lock() != texture) continue;
        // A changed source gets a new clone rather than an update in place, so a copy handed out
        // earlier keeps the old parameters; ask again for each use.
        if (variant.sourceVersion != material->Version()) {
            variant.copy = material->Clone();
            variant.copy->SetTexture(MainTexture, texture);
            variant.sourceVersion = material->Version();
        }
        variant.used = true;
        return variant.copy;
    }
    Variant variant{material, texture, material->Version(), material->Clone(), true};
    variant.copy->SetTexture(MainTexture, texture);
    variants_.push_back(variant);
    return variant.copy;
}

void MaterialVariants::Prune() {
    std::erase_if(variants_, [](const Variant& v) { return !v.used || v.source.expired(); });
    // Clearing the marks starts the next round. A new variant begins as used, so it outlasts its
    // first Prune() while its source lives.
    for (Variant& variant : variants_) variant.used = false;
}

}  // namespace eng
