#pragma once
#include <string>

namespace game {

// Hears how ads went; the ad policy keeps one.
class IAdListener {
  public:
    virtual ~IAdListener() = default;

    // isRewarded: the video was watched to its end.
    virtual void OnRewardedVideoFinished(bool isRewarded) = 0;
    virtual void OnInterstitialAdEnd(const std::string& channelName) = 0;
    virtual void OnShowVideoAdBegin() = 0;
    virtual void OnShowVideoAdEnd() = 0;
};

}  // namespace game
