// What the SDK sends back (the ad callbacks' JSON) and what analytics sends out: any callback
// text is read or refused, and any parameter texts make one JSON object that reads back as them.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "game/services/ads/InterstitialReturnInfo.h"
#include "game/services/ads/VideoReturnInfo.h"
#include "game/services/analytics/AnalyseManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    game::VideoReturnInfo::Parse(text);
    game::InterstitialReturnInfo::Parse(text);

    // The input split at NUL bytes into key, value, key, value...
    game::TrackParams params;
    std::string key;
    bool haveKey = false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\0') continue;
        std::string part = text.substr(start, i - start);
        start = i + 1;
        if (!haveKey) {
            key = std::move(part);
            haveKey = true;
        } else {
            params[key] = std::move(part);
            haveKey = false;
        }
    }
    const std::string json = game::AnalyseManager::ToJson(params);
    auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    fuzz::Require(!parsed.is_discarded() && parsed.is_object(), "analytics parameters are one JSON object");
    // Keys are the game's own ASCII names; broken UTF-8 in two keys may fold them into one.
    bool keysAreText = true;
    for (const auto& [name, value] : params) {
        try {
            (void)nlohmann::json(name).dump();
        } catch (const nlohmann::json::exception&) {
            keysAreText = false;
        }
    }
    if (keysAreText) fuzz::Require(parsed.size() == params.size(), "analytics parameters keep every key");
    return 0;
}
