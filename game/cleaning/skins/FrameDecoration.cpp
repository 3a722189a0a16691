#include "game/cleaning/skins/FrameDecoration.h"

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/core/constants/Constant.h"
#include "game/core/constants/ItemType.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"

namespace game {

void FrameDecoration::Start() {
    Apply();
    updateEggSkin_ =
        EventSubscription(Tavrin::Constant::UpdateEggSkin, this, &FrameDecoration::OnUpdateEggSkin);
}

void FrameDecoration::OnUpdateEggSkin(const TTEvent& /*e*/) {
    Apply();
}

void FrameDecoration::LateUpdate() {
    // The level is loaded by the view's start, which may come after this one's.
    if (!placed) Place();
}

void FrameDecoration::Apply() {
    auto* renderer = GetSceneObject().GetComponent<eng::SpriteRenderer>();
    if (!renderer) return;
    const int32_t skinId = PlayerMan::Instance()->GetCurrentSkinId(ItemType::EGG_SKIN);
    if (skinId == shownSkinId && renderer->sprite) return;
    const std::optional<SkinConfig> skin = ConfigMan::Instance()->GetSkinConfig(skinId, ItemType::EGG_SKIN);
    std::shared_ptr<eng::Sprite> sprite =
        skin ? eng::Resources::Load<eng::Sprite>(skin->GetSprite()) : nullptr;
    renderer->sprite = sprite;
    shownSkinId = skinId;
    eng::Log::Info("FrameDecoration skin:" + std::to_string(skinId));
    if (placed) {
        placed = false;
        Place();
    }
}

void FrameDecoration::Place() {
    // The level is there once the view has started; until then its node holds nothing.
    if (!level_) {
        if (eng::SceneObject* node = levelNode.Get())
            level_ = node->GetComponentInChildren<TavrinLevelComponent>(true);
    }
    const TavrinLevelComponent* level = level_.Get();
    const eng::SceneObject* frame = level ? level->GetSceneObject().FindChild(FramePath) : nullptr;
    const auto* frameRenderer = frame ? frame->GetComponent<eng::SpriteRenderer>() : nullptr;
    auto* renderer = GetSceneObject().GetComponent<eng::SpriteRenderer>();
    if (!frameRenderer || !renderer || !renderer->sprite) return;
    const eng::Bounds bounds = frameRenderer->Bounds();
    const glm::vec2 spriteSize = renderer->sprite->Size();
    const float scale = spriteSize.y > 0 ? size / spriteSize.y : 1.0f;
    eng::Transform& transform = GetSceneObject().GetTransform();
    transform.SetLocalScale({scale, scale, 1.0f});
    // The sprite's pivot is its centre: hang it so its upper part lies over the bottom edge.
    const float x = bounds.min.x + (bounds.max.x - bounds.min.x) * across;
    const float y = bounds.min.y - size * (0.5f - overlap);
    // In front of the frame, behind the tools.
    transform.SetPosition({x, y, bounds.min.z - 0.05f});
    placed = true;
}

}  // namespace game
