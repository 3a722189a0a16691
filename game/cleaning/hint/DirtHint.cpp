/*
 * Builds a fixed pool of hidden glow objects at start, then decides each frame whether to show
 * them over the remaining dirt. Update first measures how long the fingers have been still, hides
 * everything if the hint is not wanted, picks up a finished grid read, asks for a new look when
 * one is due, and finally animates the glows. Metered stages answer through an asynchronous grid
 * some frames later, while stages without a meter answer at once; both end in ShowSpots. Glows,
 * sparkles, spots and sizes are matched by index.
 */
#include "game/cleaning/hint/DirtHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/Image.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cleaning/hint/DirtRegions.h"
#include "game/cleaning/meter/Progress.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/Constant.h"
#include "game/effects/frames/FrameSequence.h"

namespace game {
namespace {

constexpr int GlowPixels = 96;

// Bell curve with its peak of 1 at x = 0, falling to 1/e (about 0.37) where x equals width.
float Gauss(float x, float width) {
    return std::exp(-(x * x) / (width * width));
}

// A golden ring with a soft warm fill: drawn over the pane, it reads on dark grime and on a
// bright clean view alike. The twinkle at its heart is a sprite sequence of its own.
eng::Image GlowImage() {
    eng::Image image(GlowPixels, GlowPixels);
    for (int y = 0; y < GlowPixels; ++y) {
        for (int x = 0; x < GlowPixels; ++x) {
            // Samples at pixel centres and maps them to -1..1, so columns 0 and 95 land at about
            // -0.99 and 0.99 and the picture is symmetric.
            const float u = (static_cast<float>(x) + 0.5f) / GlowPixels * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / GlowPixels * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            const float ring = Gauss(r - 0.78f, 0.07f);
            const float halo = Gauss(r - 0.78f, 0.2f) * 0.35f;
            const float fill = std::max(0.0f, 0.7f - r) * 0.25f;
            // At r = 0.78 ring and halo add up to 1.35, which the clamp cuts to a solid 1. Near
            // the centre only the fill is left, about 0.7 * 0.25 = 0.175.
            const float a = std::clamp(ring + halo + fill, 0.0f, 1.0f);
            // Gold (1, 0.78, 0.25).
            image.SetPixel(x, y, {255, 199, 64, static_cast<uint8_t>(std::lround(a * 255.0f))});
        }
    }
    return image;
}

}  // namespace

void DirtHint::Start() {
    grid_ = eng::CoverageGrid::Create();
    glowTexture_ = eng::Texture::FromImage(GlowImage());
    auto sprite = eng::Resources::Load<eng::Material>("Builtin/Sprite");
    auto quad = eng::Resources::Load<eng::Mesh>("Builtin/Quad");
    const auto frames = FrameSequence::Load(SparklePrefix, SparkleFrames);
    for (size_t i = 0; i < MaxSpots; ++i) {
        // Root objects: the view may sit under the interface, whose scale and layer are not the pane's.
        eng::SceneObject* glow =
            GetSceneObject().GetScene()->CreateObject("DirtHintGlow" + std::to_string(i));
        auto* renderer = glow->AddComponent<eng::MeshRenderer>();
        renderer->mesh = quad;
        if (sprite) {
            // Cloned so that the blend, depth and colour settings below do not change the built-in
            // material other sprites share.
            auto material = sprite->Clone();
            material->SetBlend(eng::BlendMode::Alpha);
            material->SetDepthTest(false);
            material->SetDepthWrite(false);
            material->SetTexture("_MainTex", glowTexture_);
            material->SetColor("_Color", glm::vec4(1.0f));
            renderer->SetMaterial(material);
        }
        // Stays off until ShowSpots gives this glow a spot.
        glow->SetActive(false);
        glows_.emplace_back(renderer);
        // Pushed even when AddSparkle returns null, so that index i means the same spot in glows_
        // and sparkles_.
        sparkles_.emplace_back(AddSparkle(*glow, frames, i));
    }
}

FrameAnimator* DirtHint::AddSparkle(eng::SceneObject& glow,
                                    const std::vector<std::shared_ptr<eng::Sprite>>& frames, size_t index) {
    eng::Scene* scene = glow.GetScene();
    if (!scene || frames.empty()) return nullptr;
    eng::SceneObject* object = scene->CreateObject("Sparkle", &glow);
    // A child of the glow: it moves, scales and switches on and off with it. The small negative z
    // lifts it towards the viewer, off the glow's own plane.
    object->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    object->GetTransform().SetLocalScale({SparkleScale, SparkleScale, 1.0f});
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    renderer->sortingOrder = 1;
    auto* animator = object->AddComponent<FrameAnimator>();
    animator->SetFrames(frames);
    animator->SetFramerate(SparkleFramerate);
    animator->SetLoop(true);
    // Neighbouring spots twinkle out of step.
    animator->currentFrameIndex = static_cast<int32_t>((index * 3) % frames.size());
    renderer->sprite = frames[static_cast<size_t>(animator->currentFrameIndex)];
    return animator;
}

void DirtHint::OnDestroy() {
    grid_.reset();
}

// Only a touch that begins or moves counts. A finger resting in place lets the still time run on,
// and without an input service nothing counts as movement.
bool DirtHint::FingerMoved() const {
    const eng::Input* input = eng::Services::Get<eng::Input>();
    if (!input) return false;
    for (const eng::Touch& touch : input->AllTouches()) {
        if (touch.phase == eng::TouchPhase::Began || touch.phase == eng::TouchPhase::Moved) return true;
    }
    return false;
}

// The progress range is open at both ends: exactly DirtHintFrom is too early, and a full reading
// leaves nothing to point at.
bool DirtHint::Wanted(const TavrinGameView& view, const CleaningStage& stage) {
    return Tavrin::Constant::CurrentTuning().showDirtHint && view.gameStep == GameStep::Start &&
           !stage.stopped && stage.GetProgressPercent() > Tavrin::Constant::DirtHintFrom &&
           stage.GetProgressPercent() < 1.0f;
}

void DirtHint::Update() {
    const float dt = eng::Time::DeltaTime();
    // Counted before the checks below, so stillness adds up even while no stage can be hinted at.
    still_ = FingerMoved() ? 0.0f : still_ + dt;
    TavrinGameView* view = TavrinGameView::instance.Get();
    CleaningStage* stage = view ? view->CurrentStage() : nullptr;
    if (!view || !stage || !Wanted(*view, *stage) || still_ < Tavrin::Constant::DirtHintStillSeconds) {
        Hide();
        return;
    }
    // A grid asked for earlier lands now, if the hint is still wanted.
    if (grid_ && grid_->Pending() && grid_->Poll(cells_)) {
        std::vector<double> dirt(cells_.size());
        for (size_t i = 0; i < cells_.size(); ++i) dirt[i] = cells_[i].Uncovered();
        // World width of one cell. With a half size of 4 and 16 cells a side it is 8 / 16 = 0.5.
        // The centre and half size are those saved with the request, because the cells describe
        // that moment's framing.
        const float cell = 2.0f * gridHalf_ / eng::CoverageGrid::Size;
        std::vector<glm::vec2> centres;
        std::vector<float> sizes;
        // A patch worth at least one uncovered pixel.
        for (const auto& region : DirtRegions::Find(dirt, eng::CoverageGrid::Size, 255.0, MaxSpots)) {
            centres.push_back(gridCentre_ - gridHalf_ + region.centre * cell);
            sizes.push_back(std::max(region.size.x, region.size.y) * cell);
        }
        ShowSpots(centres, sizes);
    }
    sinceLook_ += dt;
    // While nothing shows, this asks again every frame until an answer arrives; after that, once
    // per RefreshSeconds.
    if (!showing_ || sinceLook_ >= RefreshSeconds) LookAtDirt(*view, *stage);
    Pulse();
}

void DirtHint::LookAtDirt(const TavrinGameView& view, CleaningStage& stage) {
    const eng::Camera* frame = view.glassCamera.Get();
    if (!frame) return;
    const glm::vec2 centre(frame->GetTransform().Position());
    const float half = frame->orthographicSize;
    const Progress* meter = stage.Meter();
    // No meter means no masks to count, so this branch fills the grid on the CPU and shows the
    // result in the same call.
    if (!meter) {
        // Counted pieces: the pieces still there, grouped on the same grid as the masks.
        if (showing_ && sinceLook_ < RefreshSeconds) return;
        sinceLook_ = 0;
        const float cell = 2.0f * half / eng::CoverageGrid::Size;
        std::vector<double> dirt(eng::CoverageGrid::Size * eng::CoverageGrid::Size, 0.0);
        for (glm::vec2 piece : stage.DirtLeft()) {
            // With the centre at 0, half 4 and cell 0.5, a piece at x = 1.3 falls in column
            // floor(5.3 / 0.5) = 10. Pieces outside the square are clamped into the edge cells,
            // which also keeps the index below in range.
            const glm::ivec2 at = glm::clamp(glm::ivec2(glm::floor((piece - (centre - half)) / cell)), 0,
                                             eng::CoverageGrid::Size - 1);
            dirt[static_cast<size_t>(at.y * eng::CoverageGrid::Size + at.x)] += 1.0;
        }
        std::vector<glm::vec2> centres;
        std::vector<float> sizes;
        // A threshold of 1.0 lets a single remaining piece count as a patch.
        for (const auto& region : DirtRegions::Find(dirt, eng::CoverageGrid::Size, 1.0, MaxSpots)) {
            centres.push_back(centre - half + region.centre * cell);
            sizes.push_back(std::max(region.size.x, region.size.y) * cell);
        }
        ShowSpots(centres, sizes);
        return;
    }
    // One read at a time: a pending grid must be polled in Update before another is requested.
    if (!grid_ || grid_->Pending() || !meter->progress) return;
    const auto region = meter->progress->GetTexture("_SourceTex");
    const auto mask = meter->progress->GetTexture("_MaskTex");
    if (!region || !mask) return;
    // The timer restarts and the framing is saved only when the request is accepted. A refused one
    // leaves sinceLook_ as it is, so the next frame tries again.
    if (grid_->Request(*region, *mask, meter->CleanFrom())) {
        sinceLook_ = 0;
        gridCentre_ = centre;
        gridHalf_ = half;
    }
}

void DirtHint::ShowSpots(const std::vector<glm::vec2>& centres, const std::vector<float>& sizes) {
    // The fade restarts only when spots appear where there were none. A refresh of visible spots
    // keeps shownFor_, so the pulse runs on without a jump.
    if (!centres.empty() && (!showing_ || spots_.empty())) {
        shownFor_ = 0;
        eng::Log::Info("DirtHint shows " + std::to_string(centres.size()) + " spots of dirt left");
    }
    // Set even for an empty list, which slows further looks to the refresh rate instead of one per
    // frame.
    showing_ = true;
    spots_ = centres;
    sizes_ = sizes;
    for (size_t i = 0; i < glows_.size(); ++i) {
        eng::MeshRenderer* glow = glows_[i].Get();
        if (!glow) continue;
        eng::SceneObject& object = glow->GetSceneObject();
        object.SetActive(i < spots_.size());
        if (i < spots_.size()) object.GetTransform().SetPosition({spots_[i], GlowZ});
    }
}

void DirtHint::Pulse() {
    if (!showing_) return;
    shownFor_ += eng::Time::DeltaTime();
    const float fade = std::min(1.0f, shownFor_ / FadeInSeconds);
    // Swings between 0 and 1 over PulseSeconds: it starts at 0.5, peaks at 0.3 s and bottoms out
    // at 0.9 s.
    const float wave = 0.5f + 0.5f * std::sin(shownFor_ * 2.0f * std::numbers::pi_v<float> / PulseSeconds);
    for (size_t i = 0; i < glows_.size() && i < spots_.size(); ++i) {
        eng::MeshRenderer* glow = glows_[i].Get();
        if (!glow) continue;
        // The clamp comes before the pulse. A patch 0.5 wide gives 0.65, is raised to 0.9, and
        // then breathes between about 0.83 and 0.94.
        const float size = std::clamp(sizes_[i] * 1.3f, MinGlowSize, MaxGlowSize) * (0.92f + 0.12f * wave);
        glow->GetSceneObject().GetTransform().SetLocalScale({size, size, 1.0f});
        // Opacity moves between 0.4 and 0.85 once the fade is complete. The sparkle below takes
        // the fade alone and does not pulse in opacity.
        glow->GetMaterial()->SetColor("_Color", {1.0f, 1.0f, 1.0f, fade * (0.4f + 0.45f * wave)});
        if (FrameAnimator* sparkle = i < sparkles_.size() ? sparkles_[i].Get() : nullptr) {
            if (auto* renderer = sparkle->GetSceneObject().GetComponent<eng::SpriteRenderer>())
                renderer->color = {1.0f, 1.0f, 1.0f, fade};
        }
    }
}

void DirtHint::Hide() {
    // Reset before the early return, because Update calls this on every frame the hint is not
    // wanted.
    sinceLook_ = 0;
    if (!showing_) return;
    showing_ = false;
    spots_.clear();
    sizes_.clear();
    for (const auto& glow : glows_) {
        if (eng::MeshRenderer* renderer = glow.Get()) renderer->GetSceneObject().SetActive(false);
    }
}

}  // namespace game
