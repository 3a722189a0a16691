#include "game/effects/DiamondsComponent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/DiamondsUpdate.h"
#include "game/data/player/PlayerMan.h"

namespace game {

void DiamondsComponent::Start() {
    if (eng::Label* label = lblDiamond.Get()) {
        eng::SceneObject& labelObject = label->GetSceneObject();
        // A label shared by two counters must not count twice per change.
        NumberAnimation* animation = labelObject.GetComponent<NumberAnimation>();
        if (!animation) animation = labelObject.AddComponent<NumberAnimation>();
        animation->Init("", "");
        animation->commaNum = commaNum;
        numberAnimation_.Reset(animation);
        // The counter serves this game only, so the balance shown is the player record's.
        label->text = animation->Format(PlayerMan::Instance()->GetDiamonds());
    } else {
        eng::Log::Warning("DiamondsComponent on \"" + GetSceneObject().Name() + "\" has no label");
    }
    updateDiamonds_ =
        EventSubscription(Tavrin::Constant::UpdateDiamonds, this, &DiamondsComponent::OnUpdateDiamonds);
}

void DiamondsComponent::OnUpdateDiamonds(const TTEvent& e) {
    const auto* update = e.DataAs<DiamondsUpdate>();
    NumberAnimation* animation = numberAnimation_.Get();
    if (!update || !animation) return;
    // The balance before the change, in 64 bits so a corrupt payload cannot overflow.
    const auto before = static_cast<int32_t>(static_cast<int64_t>(update->diamonds) - update->delta);
    animation->PlayNumAnim(before, update->diamonds, nullptr);
}

}  // namespace game
