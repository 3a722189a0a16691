#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The dialog after a won level: a next and a replay button whose presses go back to the opener
// (which reloads the game scene for either), and a close button. Opening it is also when the
// reminders are registered and the store review may be asked for. It is the level-complete face
// of the shared result template; the other faces stay hidden.
class WipeResultComponent : public DialogComponent {
    ENG_COMPONENT("WipeResultComponent")
  public:
    using Action = std::function<void()>;

    static constexpr const char* ViewPath = "Prefabs/ResultView";  // under the game prefix
    // Seconds from opening to the reminders and the review prompt.
    static constexpr float FollowUpDelay = 1.0f;
    // The stars drop in one after the other once the pop-in has settled.
    static constexpr float StarsDelay = 0.2f;
    static constexpr float StarInterval = 0.15f;
    static constexpr float StarSeconds = 0.3f;
    // The next button breathes to draw the eye.
    static constexpr float NextPulseScale = 1.06f;
    static constexpr float NextPulseSeconds = 0.6f;

    Action nextAction;
    Action replayAction;

    // Set in the template.
    eng::Ref<eng::SceneObject> winView;
    eng::Ref<eng::Label> lblLevel;
    std::vector<eng::Ref<eng::SceneObject>> stars;
    eng::Ref<eng::SceneObject> btnNext;

    static void Reflect(auto& t) {
        t.Field("winView", &WipeResultComponent::winView);
        t.Field("lblLevel", &WipeResultComponent::lblLevel);
        t.Field("stars", &WipeResultComponent::stars);
        t.Field("btnNext", &WipeResultComponent::btnNext);
        t.Method("ClaimClicked", &WipeResultComponent::ClaimClicked);
        t.Method("ReplayClicked", &WipeResultComponent::ReplayClicked);
        t.Method("CloseClicked", &WipeResultComponent::CloseClicked);
    }

    // Makes the template, initialises its WipeResultComponent and puts it on the dialog stack;
    // none when the template cannot be made. success is accepted for the opener's symmetry with
    // the result view and not used.
    static WipeResultComponent* CreateAndPop(bool success, int32_t level, Action next, Action replay);
    void InitWith(bool success, int32_t level, Action next, Action replay);

    // Of the three stars, the first `earned` drop in gold over their empty sockets; the others
    // stay empty. All three unless told.
    void ShowStars(int32_t earned);

    void ClaimClicked();
    void ReplayClicked();
    void CloseClicked();

  private:
    // Runs the opener's action, then closes the dialog unless the action already took it away.
    void RunAndClose(const Action& action);
    void PlayEntrance();
};

}  // namespace game
