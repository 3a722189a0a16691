/*
 * Loads the player's level and the current tuning into widgets, lets them be edited there and
 * writes them back only on Confirm. Awake seeds the widgets and builds a button for each catalogue
 * entry except the panel's own; the slider handlers merely refresh labels. ConfirmClicked stores
 * the values and then asks for the game scene to be reloaded. The tester actions close the panel
 * first and then call a hook or the catalogue. Sliders hold a tunable divided by its scale, so
 * reading and writing must use the same constant.
 */
#include "game/dialog/debug/TavrinDebugComponent.h"

#include <algorithm>
#include <array>

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SetActive.h"
#include "engine/ui/Button.h"
#include "engine/ui/SetText.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/Constant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/catalog/DialogCatalog.h"

namespace game {

using Tavrin::Constant;

TavrinDebugComponent* TavrinDebugComponent::CreateAndPop() {
    TavrinDebugComponent* dialog = InstantiateView<TavrinDebugComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->Popup();
    return dialog;
}

// to_chars writes no terminating zero, so the string is built from the written range. The shortest
// form of a float needs about 15 characters at most, which the 32-character buffer covers.
std::string TavrinDebugComponent::FormatValue(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

void TavrinDebugComponent::Awake() {
    // A stored level below 1 is shown as 1; the player's own value changes only on Confirm.
    level = std::max(PlayerMan::Instance()->GetLevel(), 1);
    // Without telling the value labels: they keep the template's text until a slider moves.
    const Tavrin::Tuning& tuning = Constant::CurrentTuning();
    // The inverse of what ConfirmClicked does: a moveSensitivity of 10 puts the slider at 10 / 20
    // = 0.5.
    if (eng::Slider* s = sensorcitySlider.Get())
        s->SetValueWithoutNotify(tuning.moveSensitivity / SensitivityScale);
    if (eng::Slider* s = offsetSlider.Get()) s->SetValueWithoutNotify(tuning.moveMaxOffset / OffsetScale);
    if (eng::Slider* s = recoverMultiSlider.Get())
        s->SetValueWithoutNotify(tuning.recoverMulti / RecoverMultiScale);
    if (eng::Toggle* t = toggleBox.Get()) t->SetIsOnWithoutNotify(tuning.openBox);
    if (eng::Toggle* t = toggleRadius.Get()) t->SetIsOnWithoutNotify(tuning.limitRadius);
    if (eng::Toggle* t = toggleMissedSpot.Get()) t->SetIsOnWithoutNotify(tuning.showDirtHint);
    // Checked once, here: a hook bound while the panel is already open does not bring the button
    // back.
    eng::SetActive(btnLose, static_cast<bool>(GameHooks::Current().loseLevel));
    ShowLevel();
    BuildTesterList();
}

void TavrinDebugComponent::ShowLevel() {
    eng::SetText(lblLevel, LevelText + std::to_string(level));
}

// The panel sets no upper limit. The new number stays in this component until Confirm passes it to
// PlayerMan.
void TavrinDebugComponent::AddClicked() {
    PlayButtonSound();
    level += 1;
    ShowLevel();
}

void TavrinDebugComponent::DecreaseClicked() {
    PlayButtonSound();
    // Level 1 is the floor, so pressing again there leaves it at 1.
    level = std::max(level - 1, 1);
    ShowLevel();
}

// Shows the tunable, not the raw slider position: a slider at 0.5 with scale 20 appends "10" to
// the text. If either widget is missing, nothing changes.
void TavrinDebugComponent::ShowValue(const eng::Ref<eng::Label>& label, const char* text,
                                     const eng::Ref<eng::Slider>& slider, float scale) {
    eng::Label* l = label.Get();
    eng::Slider* s = slider.Get();
    if (l && s) l->text = text + FormatValue(s->Value() * scale);
}

void TavrinDebugComponent::OnSensorcityChanged() {
    ShowValue(lblSensorcity, SensitivityText, sensorcitySlider, SensitivityScale);
}

void TavrinDebugComponent::OnOffsetChanged() {
    ShowValue(lblOffset, OffsetText, offsetSlider, OffsetScale);
}

void TavrinDebugComponent::OnRecoverMultiChanged() {
    ShowValue(lblMulti, RecoverMultiText, recoverMultiSlider, RecoverMultiScale);
}

// The fallback must be in slider units, because the callers multiply the answer by the scale.
float TavrinDebugComponent::SliderValue(const eng::Ref<eng::Slider>& slider, float fallback) {
    const eng::Slider* s = slider.Get();
    return s ? s->Value() : fallback;
}

// The level and tuning are stored before the scene load is requested, so the restarted game can
// start from the new values.
void TavrinDebugComponent::ConfirmClicked() {
    PlayButtonSound();
    PlayerMan::Instance()->ForceSetLevel(level);
    // When no changeable tuning is available the tunables stay as they are, but the level is still
    // set and the scene still reloads.
    if (Tavrin::Tuning* tuning = Constant::ChangeTuning()) {
        // With a missing slider, the old value is divided and multiplied by the same scale, so it
        // survives apart from float rounding.
        tuning->moveSensitivity =
            SliderValue(sensorcitySlider, tuning->moveSensitivity / SensitivityScale) * SensitivityScale;
        tuning->moveMaxOffset = SliderValue(offsetSlider, tuning->moveMaxOffset / OffsetScale) * OffsetScale;
        tuning->recoverMulti =
            SliderValue(recoverMultiSlider, tuning->recoverMulti / RecoverMultiScale) * RecoverMultiScale;
        if (const eng::Toggle* t = toggleBox.Get()) tuning->openBox = t->IsOn();
        if (const eng::Toggle* t = toggleRadius.Get()) tuning->limitRadius = t->IsOn();
        if (const eng::Toggle* t = toggleMissedSpot.Get()) tuning->showDirtHint = t->IsOn();
    }
    // Read back from the current tuning instead of the widgets, so the log reports the values in
    // force even if none could be written.
    const Tavrin::Tuning& tuning = Constant::CurrentTuning();
    eng::Log::Info("TavrinDebugComponent confirm level:" + std::to_string(level) + " sensitivity:" +
                   FormatValue(tuning.moveSensitivity) + " offset:" + FormatValue(tuning.moveMaxOffset) +
                   " multi:" + FormatValue(tuning.recoverMulti));
    if (eng::Scene* scene = GetSceneObject().GetScene())
        scene->LoadScene(AppConstant::ScenePrefix() + "GameScene");
    DialogManager::Instance()->Close(&GetSceneObject());
}

void TavrinDebugComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

void TavrinDebugComponent::LoseClicked() {
    PlayButtonSound();
    // Copied before Close, so the call afterwards needs only this local and nothing from the
    // panel.
    const std::function<bool()> lose = GameHooks::Current().loseLevel;
    Close();
    // A false answer from the hook is only logged; the panel has already closed by then.
    if (lose && !lose()) eng::Log::Info("TavrinDebugComponent: no level is being played to lose");
}

// The list passes bare entry names, so this runs the entry's own opener with its sample arguments,
// not its argument reader.
void TavrinDebugComponent::OpenEntry(const std::string& name) {
    PlayButtonSound();
    Close();
    DialogCatalog::Open(name);
}

void TavrinDebugComponent::BuildTesterList() {
    eng::RectTransform* content = listContent.Get();
    if (!content) return;
    int index = 0;
    for (const DialogCatalog::Entry& entry : DialogCatalog::Entries()) {
        // The index advances only for cells that are made, so skipping this entry leaves no hole
        // in the grid.
        if (entry.name == OwnEntry) continue;
        MakeCell(content->GetSceneObject(), entry.name, index++);
    }
    // Rounds up to whole rows: 9 cells in 4 columns give (9 + 3) / 4 = 3.
    const int rows = (index + ListColumns - 1) / ListColumns;
    const glm::vec2 size = content->SizeDelta();
    // The last row has no gap below it: 3 rows take 3 * 78 - 12 = 222. An empty list would come to
    // -12, hence the floor at zero. The width is kept.
    content->SetSizeDelta({size.x, std::max(0.0f, rows * (CellHeight + CellGap) - CellGap)});
}

eng::SceneObject* TavrinDebugComponent::MakeCell(eng::SceneObject& parent, const std::string& name,
                                                 int index) {
    eng::Scene* scene = parent.GetScene();
    if (!scene) return nullptr;
    eng::SceneObject* cell = scene->CreateObject(name, &parent);
    cell->SetLayer(parent.Layer());
    auto* rect = cell->AddComponent<eng::RectTransform>();
    // Anchors and pivot sit in the parent's top-left corner, so positions count from there and
    // rows go down with negative y.
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({CellWidth, CellHeight});
    // Index 5 falls in column 1, row 1, which places the cell at x = 156, y = -78.
    const int column = index % ListColumns;
    const int row = index / ListColumns;
    rect->SetAnchoredPosition({column * (CellWidth + CellGap), -row * (CellHeight + CellGap)});
    auto* image = cell->AddComponent<eng::UiImage>();
    image->sprite = eng::Resources::Load<eng::Sprite>("Tavrin/UI/button_blue");
    image->type = eng::ImageType::Sliced;
    auto* button = cell->AddComponent<eng::Button>();
    // The listener keeps a Ref and asks it at click time instead of capturing this, so a click
    // that finds the panel gone does nothing. The name is captured by value because the
    // catalogue's string may not outlive the cell.
    const eng::Ref<TavrinDebugComponent> self(this);
    button->onClick.AddListener([self, name] {
        if (TavrinDebugComponent* live = self.Get()) live->OpenEntry(name);
    });

    eng::SceneObject* caption = scene->CreateObject("Label", cell);
    caption->SetLayer(parent.Layer());
    auto* captionRect = caption->AddComponent<eng::RectTransform>();
    // The caption stretches with the cell, and the negative size delta makes it 16 units narrower,
    // keeping text off the edges.
    captionRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    captionRect->SetSizeDelta({-16.0f, 0.0f});
    captionRect->SetAnchoredPosition({0.0f, 3.0f});
    auto* label = caption->AddComponent<eng::Label>();
    // Up to seven characters keep size 28; 14 characters give 28 * 7 / 14 = 14. The lower bound of
    // 1 on the length avoids dividing by zero for an empty name.
    label->text = name;
    // About seven bold letters fit a cell; a longer name is set smaller rather than cut.
    label->fontSize = 28.0f * std::min(1.0f, 7.0f / static_cast<float>(std::max<size_t>(1, name.size())));
    label->bold = true;
    label->wrapping = false;
    label->outlineColor = eng::Color(0.1f, 0.23f, 0.5f, 1.0f);
    label->outlineWidth = 2.0f;
    // The caption lies over the button, so it must not catch taps meant for it.
    label->raycastTarget = false;
    return cell;
}

}  // namespace game
