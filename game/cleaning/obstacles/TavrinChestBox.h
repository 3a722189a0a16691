#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/cleaning/obstacles/TavrinWorldText.h"

namespace game {

// A box that shows how many balls it takes, on a label standing in the level.
class TavrinChestBox : public eng::Component {
    ENG_COMPONENT("TavrinChestBox")
  public:
    eng::Ref<TavrinWorldText> lblCount;
    int32_t ballCount = 0;

    static void Reflect(auto& t) {
        t.Field("lblCount", &TavrinChestBox::lblCount);
        t.Field("ballCount", &TavrinChestBox::ballCount);
        t.Method("SetBallCount", &TavrinChestBox::SetBallCountEvent);
    }

    void SetBallCount(int32_t count);
    // The same from a scene event whose argument is the count in decimal; anything else is
    // logged and changes nothing.
    void SetBallCountEvent(const std::string& count);

    void Start() override;

  private:
    void ShowCount();
};

}  // namespace game
