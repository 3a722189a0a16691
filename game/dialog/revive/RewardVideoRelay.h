#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/ads/IAdListener.h"

namespace game {

// Shows one rewarded video for the object it sits on and answers once whether it was watched to
// its end: it listens to the ad policy for the length of the request and judges the reward half
// a second after the video has closed, the way the store judges its own videos. When the object
// goes first, nobody is answered.
class RewardVideoRelay : public eng::Component, public IAdListener {
    ENG_COMPONENT("RewardVideoRelay")
  public:
    using Answer = std::function<void(bool)>;
    static constexpr const char* Placement = "default";
    static constexpr float JudgeDelay = 0.5f;

    static void Reflect(auto& /*t*/) {}

    // False, and nothing more, when no video is ready.
    static bool Show(eng::SceneObject& owner, const std::string& rewardName, Answer answer);

    void OnRewardedVideoFinished(bool isRewarded) override { rewarded_ = rewarded_ || isRewarded; }
    void OnInterstitialAdEnd(const std::string& /*channelName*/) override {}
    void OnShowVideoAdBegin() override {}
    void OnShowVideoAdEnd() override;
    void OnDestroy() override;

  private:
    std::string rewardName_;
    Answer answer_;
    bool rewarded_ = false;
};

}  // namespace game
