/*
 * Fills one dialog page by page: the page number picks the picture, the text and the lit dot, and
 * each tap on next raises the number until it passes the last page.
 */
#include "game/dialog/newbie/NewbieComponent.h"

#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SetActive.h"
#include "engine/text/Loc.h"
#include "engine/ui/SetText.h"
#include "game/core/constants/AppConstant.h"

namespace game {

NewbieComponent* NewbieComponent::CreateAndPop() {
    NewbieComponent* dialog = InstantiateView<NewbieComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->Init();
    dialog->Popup();
    return dialog;
}

void NewbieComponent::Awake() {
    popupOptions[DialogOption::WithoutAnim] = "true";
}

void NewbieComponent::ShowPage(int32_t page) {
    const std::string n = std::to_string(page);
    if (eng::UiImage* picture = image.Get()) {
        picture->sprite =
            eng::Resources::Load<eng::Sprite>(AppConstant::GamePrefix() + "UI/" + PicturePrefix + n);
    }
    eng::SetText(text, eng::Loc::Text(TextPrefix + n));
    for (size_t i = 0; i < indicators.size(); ++i) {
        // Pages count from 1 and the list from 0, so on page 2 the dot at i = 1 is on and the
        // others are off.
        eng::SetActive(indicators[i], static_cast<int32_t>(i) + 1 == page);
    }
}

void NewbieComponent::NextClicked() {
    PlayButtonSound();
    index += 1;
    // With MaxIndex at 3, the third tap makes index 4 and closes the dialog before a page 4 is
    // looked up.
    if (index > MaxIndex) {
        Close();
        return;
    }
    ShowPage(index);
}

}  // namespace game
