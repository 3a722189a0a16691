/*
 * Plays a timed volley of burst animations from copies built in advance. Awake makes the copies
 * and keeps their animators; each enable zeroes the clock and counters and hides the copies, and
 * Update then launches them in list order as their delays pass. A burst's finish listener counts
 * it and hides it, and disabling the show stops and hides them all.
 */
#include "game/cleaning/feel/FireworksShow.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SetActive.h"
#include "engine/time/Time.h"
#include "game/audio/AudioPlayer.h"

namespace game {

void FireworksShow::Awake() {
    if (!burst) {
        eng::Log::Error("FireworksShow on " + GetSceneObject().Name() + " has no burst to copy");
        return;
    }
    // Made once, hidden, so the moment of the win does not pay for building them.
    for (size_t i = 0; i < Volley.size(); ++i) {
        const Shot& shot = Volley[i];
        eng::SceneObject* object = eng::Instantiate(*burst, &GetSceneObject());
        if (!object) continue;
        object->SetName("Burst" + std::to_string(i + 1));
        eng::Transform& transform = object->GetTransform();
        // Each copy sits 0.01 further down the z axis than the one before, so overlapping bursts
        // do not share a depth: the sixth is at -0.05.
        transform.SetLocalPosition({shot.position, -0.01f * static_cast<float>(i)});
        transform.SetLocalScale({shot.scale, shot.scale, 1.0f});
        if (auto* renderer = object->GetComponent<eng::SpriteRenderer>()) renderer->color = shot.color;
        auto* animator = object->GetComponent<FrameAnimator>();
        if (!animator) {
            eng::Log::Error("FireworksShow: the burst template has no FrameAnimator");
            object->SetActive(false);
            continue;
        }
        animator->SetLoop(false);
        animator->curve.keys = {{0.0f, BurstStartSpeed, 0.0f, 0.0f}, {1.0f, BurstEndSpeed, 0.0f, 0.0f}};
        // The listener holds Refs and looks the show up when it fires, so a finish that arrives
        // after the show is gone skips the count.
        const eng::Ref<FireworksShow> self(this);
        const eng::Ref<eng::SceneObject> shown(object);
        animator->FinishEvent.AddListener([self, shown] {
            if (FireworksShow* show = self.Get()) ++show->finished_;
            eng::SetActive(shown, false);
        });
        object->SetActive(false);
        bursts_.emplace_back(animator);
    }
}

void FireworksShow::OnEnable() {
    shownFor_ = 0;
    launched_ = 0;
    finished_ = 0;
    HideBursts();
}

void FireworksShow::OnDisable() {
    HideBursts();
}

void FireworksShow::Update() {
    if (launched_ >= bursts_.size()) return;
    // The unscaled clock, as the bursts' own: the volley keeps its rhythm whatever the time scale.
    shownFor_ += eng::Time::UnscaledDeltaTime();
    while (launched_ < bursts_.size() && shownFor_ >= Volley[launched_].delay) Launch(launched_++);
}

void FireworksShow::Launch(size_t index) {
    FrameAnimator* animator = bursts_[index].Get();
    if (!animator) return;
    if (index == 0) {
        eng::Log::Info("FireworksShow volley of " + std::to_string(bursts_.size()) + " bursts at frame " +
                       std::to_string(eng::Time::FrameCount()));
    }
    // The same copy serves every showing, so it is rewound before it plays again.
    animator->Reset();
    // Shown from its first frame: the animator steps before it shows.
    if (auto* renderer = animator->GetSceneObject().GetComponent<eng::SpriteRenderer>()) {
        if (!animator->frames.empty()) renderer->sprite = animator->frames.front();
    }
    animator->GetSceneObject().SetActive(true);
    animator->Play();
    // A pitch of 0 marks a burst without a crack: as the table stands, only the third and fifth
    // sound here.
    if (CrackPitches[index] > 0)
        AudioPlayer::Instance()->PlayEffectByKey(CrackKey, false, CrackPitches[index], CrackVolume);
}

void FireworksShow::HideBursts() {
    for (const eng::Ref<FrameAnimator>& burstAnimator : bursts_) {
        if (FrameAnimator* animator = burstAnimator.Get()) {
            animator->Stop();
            animator->GetSceneObject().SetActive(false);
        }
    }
}

}  // namespace game
