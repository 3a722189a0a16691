#pragma once
#include <memory>
#include <vector>

#include "engine/gfx/Material.h"

namespace eng {

// Copies of materials with another main texture, for sprites that share a material but not a
// texture. A copy follows its source: when the source's parameters change, the copy is made
// again. The copies hold their textures, so they are kept only while they are drawn with:
// Prune() drops those not asked for since the last Prune().
class MaterialVariants {
  public:
    static constexpr const char* MainTexture = "_MainTex";

    // The material itself when it already samples that texture (or there is none).
    std::shared_ptr<Material> WithMainTexture(const std::shared_ptr<Material>& material,
                                              const std::shared_ptr<Texture>& texture);
    void Prune();
    void Clear() { variants_.clear(); }
    size_t Size() const { return variants_.size(); }

  private:
    struct Variant {
        std::weak_ptr<Material> source;
        std::weak_ptr<Texture> texture;
        uint64_t sourceVersion = 0;
        std::shared_ptr<Material> copy;
        bool used = true;
    };
    std::vector<Variant> variants_;
};

}  // namespace eng
