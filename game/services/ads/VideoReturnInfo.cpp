/*
 * Reads the finished-video report through SdkReport's object check and keeps one flag from it.
 */
#include "game/services/ads/VideoReturnInfo.h"

#include "game/services/ads/SdkReport.h"

namespace game {

std::optional<VideoReturnInfo> VideoReturnInfo::Parse(const std::string& text) {
    std::optional<nlohmann::json> report = SdkReport::ParseObject(text, "onVideoAdFinished");
    if (!report) return std::nullopt;
    VideoReturnInfo info;
    // Only a real JSON boolean counts; "true" as text or 1 leaves the default false.
    if (auto it = report->find("isSkipped"); it != report->end() && it->is_boolean()) {
        info.isSkipped = it->get<bool>();
    }
    return info;
}

}  // namespace game
