#include "game/cleaning/view/FullscreenAdHold.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/services/ads/AdsManager.h"

namespace game {

void FullscreenAdHold::Update() {
    const AdsManager* ads = AdsManager::Existing();
    const bool showing = ads && ads->IsFullscreenAdShowing();
    if (!showing) letGo_ = false;
    const bool hold = showing && !letGo_;
    if (hold && !holding_) {
        Hold();
    } else if (!hold && holding_) {
        Release();
    }
}

void FullscreenAdHold::OnDestroy() {
    // A scene switch under an ad must not leave the next scene's clock stopped.
    if (holding_) Release();
}

void FullscreenAdHold::LetGo() {
    letGo_ = true;
    if (holding_) Release();
}

void FullscreenAdHold::Hold() {
    holding_ = true;
    heldScale_ = eng::Time::TimeScale();
    eng::Time::SetTimeScale(0.0f);
    eng::Log::Info("FullscreenAdHold: a full-screen ad covers the level, it stands still");
}

void FullscreenAdHold::Release() {
    holding_ = false;
    // Something else may have set the clock while the ad showed; only our stop is undone.
    if (eng::Time::TimeScale() == 0.0f) eng::Time::SetTimeScale(heldScale_);
    eng::Log::Info("FullscreenAdHold: the ad has closed, the level goes on");
}

}  // namespace game
