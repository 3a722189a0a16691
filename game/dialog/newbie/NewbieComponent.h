#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The first-time guide: three pages of a picture and a line of text with page dots; next
// turns the page, and past the last page the guide closes. Opens without the pop-in.
class NewbieComponent : public DialogComponent {
    ENG_COMPONENT("NewbieComponent")
  public:
    static constexpr const char* ViewPath = "Prefabs/NewbieView";
    // Pictures "guide_1".."guide_3" of the game's UI atlas; texts "newbie_1".."newbie_3".
    static constexpr const char* PicturePrefix = "guide_";
    static constexpr const char* TextPrefix = "newbie_";

    eng::Ref<eng::UiImage> image;
    eng::Ref<eng::Label> text;
    std::vector<eng::Ref<eng::SceneObject>> indicators;
    int32_t MaxIndex = 3;
    int32_t index = 1;

    static void Reflect(auto& t) {
        t.Field("image", &NewbieComponent::image);
        t.Field("text", &NewbieComponent::text);
        t.Field("indicators", &NewbieComponent::indicators);
        t.Method("NextClicked", &NewbieComponent::NextClicked);
    }

    static NewbieComponent* CreateAndPop();
    void Awake() override;
    void Init() { ShowPage(index); }
    void NextClicked();

  private:
    void ShowPage(int32_t page);
};

}  // namespace game
