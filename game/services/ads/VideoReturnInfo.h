#pragma once
#include <optional>
#include <string>

namespace game {

// What the SDK reports when a rewarded video finishes.
struct VideoReturnInfo {
    bool isSkipped = false;

    // None (logged) when the text is not a JSON object. A missing "isSkipped" reads as false, so
    // the video counts as watched: an SDK that leaves the field out must not cost the reward.
    static std::optional<VideoReturnInfo> Parse(const std::string& text);
};

}  // namespace game
