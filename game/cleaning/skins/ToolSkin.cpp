/*
 * Puts the sprite of the player's current tool skin on the object's renderer, at start and again
 * on UpdateSkin events, with shownSkinId remembering the last skin applied so that an unchanged
 * choice loads nothing.
 */
#include "game/cleaning/skins/ToolSkin.h"

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/core/constants/Constant.h"
#include "game/core/constants/ItemType.h"
#include "game/data/config/SkinArt.h"
#include "game/data/player/PlayerMan.h"

namespace game {

void ToolSkin::Start() {
    Apply();
    if (TTEventDispatcher* bus = TTEventDispatcher::Instance()) {
        bus->AddEventListener(Tavrin::Constant::UpdateSkin,
                              TTListenerSelector(this, &ToolSkin::OnUpdateSkin));
        // Keeps the bus that was subscribed to, so OnDestroy unsubscribes from that same one and
        // skips the call if none was found.
        bus_.Reset(bus);
    }
}

void ToolSkin::OnDestroy() {
    if (TTEventDispatcher* bus = bus_.Get())
        bus->RemoveEventListener(Tavrin::Constant::UpdateSkin,
                                 TTListenerSelector(this, &ToolSkin::OnUpdateSkin));
}

void ToolSkin::OnUpdateSkin(const TTEvent& /*e*/) {
    Apply();
}

void ToolSkin::Apply() {
    const PlayerMan* player = PlayerMan::Instance();
    auto* renderer = GetSceneObject().GetComponent<eng::SpriteRenderer>();
    if (!player || !renderer || tool.empty()) return;
    const int32_t skinId = player->GetCurrentSkinId(ItemType::SKIN);
    if (skinId == shownSkinId) return;
    std::shared_ptr<eng::Sprite> sprite =
        eng::Resources::Load<eng::Sprite>(SkinArt::ToolSprite(tool, skinId));
    // A skin without art for this tool keeps the classic look rather than no tool at all.
    if (!sprite) sprite = eng::Resources::Load<eng::Sprite>(SkinArt::ToolSprite(tool, SkinArt::ClassicSkin));
    if (!sprite) return;
    renderer->sprite = std::move(sprite);
    // Recorded even when the classic art stood in, so missing art is not looked up again until the
    // choice changes. If no sprite loaded at all, the return above leaves the old id and the next
    // event tries again.
    shownSkinId = skinId;
}

}  // namespace game
