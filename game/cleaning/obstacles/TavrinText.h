#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

namespace game {

// A score that pops up: the label shows a gain with its sign ("+5") and anything else as it
// stands ("0", "-3"); its animation plays on the trigger "Show".
class TavrinText : public eng::Component {
    ENG_COMPONENT("TavrinText")
  public:
    static constexpr const char* ShowTrigger = "Show";

    eng::Ref<eng::Label> lblScore;
    eng::Ref<eng::Animator> textAnim;

    static void Reflect(auto& t) {
        t.Field("lblScore", &TavrinText::lblScore);
        t.Field("textAnim", &TavrinText::textAnim);
        t.Method("ShowAnim", &TavrinText::ShowAnim);
        t.Method("UpdateScore", &TavrinText::UpdateScoreEvent);
    }

    // "+5" for 5, "0" for 0, "-3" for -3.
    static std::string ScoreText(int32_t score);

    void ShowAnim();
    void UpdateScore(int32_t score);
    // The same from a scene event whose argument is the score in decimal; anything else is
    // logged and changes nothing.
    void UpdateScoreEvent(const std::string& score);
};

}  // namespace game
