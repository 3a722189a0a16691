/*
 * Keeps an interface image in the chosen tool skin, applying it at start and again on each
 * UpdateSkin event. The listener is added and removed by hand, so Start and OnDestroy have to stay
 * a matching pair.
 */
#include "game/screens/store/WornSkinImage.h"

#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/Constant.h"
#include "game/core/constants/ItemType.h"
#include "game/data/config/SkinArt.h"
#include "game/data/player/PlayerMan.h"

namespace game {

void WornSkinImage::Start() {
    Apply();
    if (TTEventDispatcher* bus = TTEventDispatcher::Instance()) {
        bus->AddEventListener(Tavrin::Constant::UpdateSkin,
                              TTListenerSelector(this, &WornSkinImage::OnUpdateSkin));
        // Remembering the dispatcher lets OnDestroy remove the listener from the one it was added
        // to, and skip the removal if there was none.
        bus_.Reset(bus);
    }
}

void WornSkinImage::OnDestroy() {
    if (TTEventDispatcher* bus = bus_.Get())
        bus->RemoveEventListener(Tavrin::Constant::UpdateSkin,
                                 TTListenerSelector(this, &WornSkinImage::OnUpdateSkin));
}

void WornSkinImage::OnUpdateSkin(const TTEvent& /*e*/) {
    Apply();
}

std::string WornSkinImage::PathFor(int32_t skinId) const {
    return tool.empty() ? SkinArt::Card(skinId) : SkinArt::ToolSprite(tool, skinId);
}

void WornSkinImage::Apply() {
    const PlayerMan* player = PlayerMan::Instance();
    auto* image = GetSceneObject().GetComponent<eng::UiImage>();
    if (!player || !image) return;
    const int32_t skinId = player->GetCurrentSkinId(ItemType::SKIN);
    if (skinId == shownSkinId) return;
    std::shared_ptr<eng::Sprite> sprite = eng::Resources::Load<eng::Sprite>(PathFor(skinId));
    // A skin without this picture falls back to the classic one; if that is missing too, the image
    // stays as it is.
    if (!sprite) sprite = eng::Resources::Load<eng::Sprite>(PathFor(SkinArt::ClassicSkin));
    if (!sprite) return;
    image->sprite = std::move(sprite);
    // Holds the id asked for, even when the classic picture stands in, so the same id is not
    // loaded again.
    shownSkinId = skinId;
}

}  // namespace game
