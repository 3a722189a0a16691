/*
 * Looks the term up once, on waking; an empty term or a missing label changes nothing.
 */
#include "game/dialog/LocalizedText.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Loc.h"
#include "engine/ui/Label.h"

namespace game {

void LocalizedText::Awake() {
    if (term.empty()) return;
    if (eng::Label* label = GetSceneObject().GetComponent<eng::Label>()) label->text = eng::Loc::Text(term);
}

}  // namespace game
