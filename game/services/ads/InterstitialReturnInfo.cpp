/*
 * Turns the SDK's text into a struct through the shared object check in SdkReport, then reads one
 * optional field from it.
 */
#include "game/services/ads/InterstitialReturnInfo.h"

#include "game/services/ads/SdkReport.h"

namespace game {

std::optional<InterstitialReturnInfo> InterstitialReturnInfo::Parse(const std::string& text) {
    std::optional<nlohmann::json> report = SdkReport::ParseObject(text, "onInterstitialAdFinished");
    if (!report) return std::nullopt;
    InterstitialReturnInfo info;
    // The type test comes first because get on a number or null would throw.
    if (auto it = report->find("channelName"); it != report->end() && it->is_string()) {
        info.channelName = it->get<std::string>();
    }
    return info;
}

}  // namespace game
