#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The reward dialog that shows the item as a lit 3D model turning on its panel: "+" and the
// count, and an OK button. The model lives on a small stage of its own, away from the level,
// filmed by its own camera into a picture the dialog shows. Shows the bottom banner while it
// exists.
class GetItem3DComponent : public DialogComponent {
    ENG_COMPONENT("GetItem3DComponent")
  public:
    using EndAction = std::function<void()>;

    static constexpr const char* ViewPath = "Prefabs/GetItem3DView";
    // The material the model is drawn with unless the caller gives one.
    static constexpr const char* DefaultMaterial = "Tavrin/Materials/Item3D";
    // The model's stage: far from anything a level shows, on a layer only its camera draws.
    static constexpr float StageX = 5000.0f;
    static constexpr int StageLayer = 9;
    static constexpr int PictureSize = 512;
    // Degrees a second the model turns.
    static constexpr float TurnSpeed = 70.0f;

    static void Reflect(auto& t) {
        t.Field("itemCount", &GetItem3DComponent::itemCount);
        t.Field("picture", &GetItem3DComponent::picture);
        t.Method("OkClicked", &GetItem3DComponent::OkClicked);
    }

    // material: what the model is drawn with (none: the default); count: the amount after "+".
    static GetItem3DComponent* CreateAndPop(std::shared_ptr<eng::Material> material, int32_t count,
                                            EndAction endAction);
    void InitWith(std::shared_ptr<eng::Material> material, int32_t count, EndAction action);

    void OkClicked();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Set in the template.
    eng::Ref<eng::Label> itemCount;
    // The interface picture the stage's camera draws into.
    eng::Ref<eng::UiImage> picture;
    // The model, with its mesh renderer.
    eng::Ref<eng::SceneObject> itemImage;
    EndAction endAction;

  protected:
    std::function<void()> TakeCloseAction() override;

  private:
    void BuildStage();

    eng::Ref<eng::SceneObject> stage_;
    std::shared_ptr<eng::RenderTarget> target_;
    float angle_ = 0;
};

}  // namespace game
