/*
 * Stages a turning model in the scene, films it into a render target and shows that picture in a
 * reward dialog. Awake asks for the banner and builds the stage, InitWith then sets the count,
 * material and end action, and Update turns the model. The stage is reached through Refs, and
 * OnDestroy takes down both it and the banner. The caller's end action travels through
 * TakeCloseAction and runs as part of closing.
 */
#include "game/dialog/reward/GetItem3DComponent.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/reward/ItemMesh.h"
#include "game/services/ads/AdsManager.h"

namespace game {

GetItem3DComponent* GetItem3DComponent::CreateAndPop(std::shared_ptr<eng::Material> material, int32_t count,
                                                     EndAction endAction) {
    GetItem3DComponent* dialog = InstantiateView<GetItem3DComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->InitWith(std::move(material), count, std::move(endAction));
    dialog->Popup();
    return dialog;
}

void GetItem3DComponent::Awake() {
    AdsManager::Instance()->ShowBannerForDialog(GetItemComponent::BannerPlacement, *this);
    BuildStage();
}

void GetItem3DComponent::BuildStage() {
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!scene) return;
    target_ = eng::RenderTarget::Create(PictureSize, PictureSize, true);
    // Created without a parent, so it is not part of the dialog and would stay in the scene after
    // it; stage_ is kept for OnDestroy to destroy it.
    eng::SceneObject* stage = scene->CreateObject("GetItem3DStage");
    stage->GetTransform().SetPosition({StageX, 0, 0});
    stage_.Reset(stage);

    eng::SceneObject* model = scene->CreateObject("Item", stage);
    // The camera's mask below is 1 << 9, layer 9 alone, so a model on another layer would not
    // appear in the picture.
    model->SetLayer(StageLayer);
    auto* renderer = model->AddComponent<eng::MeshRenderer>();
    renderer->mesh = ItemMesh::SprayBottle();
    renderer->SetSharedMaterial(eng::Resources::Load<eng::Material>(DefaultMaterial));
    itemImage.Reset(model);

    eng::SceneObject* cameraObject = scene->CreateObject("Camera", stage);
    // The camera stands 7.5 units from the model, between its clip planes at 1 and 20. A 26-degree
    // view covers about 2 x 7.5 x tan 13 = 3.5 units at that distance, in both directions because
    // the picture is square; a larger model would be cut off.
    cameraObject->GetTransform().SetLocalPosition({0, 0.1f, -7.5f});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->fieldOfView = 26;
    camera->nearClipPlane = 1;
    camera->farClipPlane = 20;
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    // Zero alpha leaves the picture clear around the model, so the panel behind it can show
    // through.
    camera->backgroundColor = eng::Color{0, 0, 0, 0};
    camera->cullingMask = 1u << StageLayer;
    camera->depth = -100;
    camera->targetTexture = target_;

    if (eng::UiImage* image = picture.Get(); image && target_)
        image->sprite = eng::Sprite::FromTexture(target_->ColorTexture());
}

void GetItem3DComponent::InitWith(std::shared_ptr<eng::Material> material, int32_t count, EndAction action) {
    eng::SetText(itemCount, "+" + std::to_string(count));
    // A null material keeps the default from BuildStage. The model exists only after Awake, so an
    // earlier call would drop the caller's material.
    if (eng::SceneObject* model = itemImage.Get(); model && material) {
        if (auto* renderer = model->GetComponent<eng::MeshRenderer>())
            renderer->SetSharedMaterial(std::move(material));
    }
    endAction = std::move(action);
    AudioPlayer::Instance()->PlayEffectByKey("get_items");
}

// The angle is summed here and written whole each frame, not read back from the transform. At 70
// degrees a second a full turn takes about 5.1 s.
void GetItem3DComponent::Update() {
    // On the unscaled clock: a reward may be shown over a stopped game.
    angle_ += TurnSpeed * eng::Time::UnscaledDeltaTime();
    if (eng::SceneObject* model = itemImage.Get())
        model->GetTransform().SetLocalEulerAngles({0.0f, angle_, 0.0f});
}

void GetItem3DComponent::OnDestroy() {
    AdsManager::Instance()->RemoveBannerForDialog(GetItemComponent::BannerPlacement, *this);
    if (eng::SceneObject* stage = stage_.Get()) {
        if (eng::Scene* scene = stage->GetScene()) scene->Destroy(stage);
    }
}

void GetItem3DComponent::OkClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    Close();
}

// The base action runs before the caller's. The end action is moved out of the member, so a second
// call has none to hand over.
std::function<void()> GetItem3DComponent::TakeCloseAction() {
    std::function<void()> base = DialogComponent::TakeCloseAction();
    EndAction end = std::exchange(endAction, nullptr);
    return [base = std::move(base), end = std::move(end)] {
        if (base) base();
        if (end) end();
    };
}

}  // namespace game
