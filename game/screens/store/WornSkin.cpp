/*
 * Puts the picture of the chosen tool skin on the sprite renderer or interface image beside it.
 * Start and each UpdateSkin event lead to Apply, which loads a sprite only when the id differs
 * from shownSkinId.
 */
#include "game/screens/store/WornSkin.h"

#include "engine/gfx/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/Constant.h"
#include "game/core/constants/ItemType.h"
#include "game/data/config/SkinArt.h"
#include "game/data/player/PlayerMan.h"

namespace game {

void WornSkin::Start() {
    Apply();
    updateSkin_ = EventSubscription(Tavrin::Constant::UpdateSkin, this, &WornSkin::OnUpdateSkin);
}

void WornSkin::OnUpdateSkin(const TTEvent& /*e*/) {
    Apply();
}

std::string WornSkin::PathFor(int32_t skinId) const {
    return tool.empty() ? SkinArt::Card(skinId) : SkinArt::ToolSprite(tool, skinId);
}

void WornSkin::Apply() {
    const PlayerMan* player = PlayerMan::Instance();
    auto* renderer = GetSceneObject().GetComponent<eng::SpriteRenderer>();
    auto* image = GetSceneObject().GetComponent<eng::UiImage>();
    if (!renderer && !image) return;
    const int32_t skinId = player->GetCurrentSkinId(ItemType::SKIN);
    // shownSkinId starts at 0, so skin id 0 leaves the picture already in place.
    if (skinId == shownSkinId) return;
    std::shared_ptr<eng::Sprite> sprite = eng::Resources::Load<eng::Sprite>(PathFor(skinId));
    // A skin without art for this picture keeps the classic look rather than none at all.
    if (!sprite) sprite = eng::Resources::Load<eng::Sprite>(PathFor(SkinArt::ClassicSkin));
    if (!sprite) return;
    if (renderer) renderer->sprite = sprite;
    if (image) image->sprite = sprite;
    shownSkinId = skinId;
}

}  // namespace game
