#pragma once
#include <string>
#include <vector>

#include "game/core/singleton/SceneSingleton.h"

namespace game {

// The ad policy. For now it holds only the entry points the SDK's reports arrive at and keeps
// what reached them; pacing, listeners and audio handling are built on top of these later.
class AdsManager : public SceneSingleton<AdsManager> {
    ENG_COMPONENT("AdsManager")
  public:
    static void Reflect(auto& /*t*/) {}

    // One report as it reached an entry point; arg is "" for the entry points without one.
    struct Received {
        std::string entryPoint;
        std::string arg;
        bool operator==(const Received& other) const = default;
    };

    // An interstitial started showing.
    void OnAdStart();
    // An interstitial ended; str is JSON with "channelName".
    void OnAdFinished(const std::string& str);
    void OnShowVideoAdBegin();
    // A rewarded video ended; str is JSON with "isSkipped".
    void OnVideoAdFinished(const std::string& str);
    void OnShowVideoAdEnd();

    const std::vector<Received>& ReceivedReports() const { return received_; }

  private:
    void Note(const char* entryPoint, const std::string& arg = "");

    std::vector<Received> received_;
};

}  // namespace game
