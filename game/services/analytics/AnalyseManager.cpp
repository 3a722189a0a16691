/*
 * Turns event names and parameters into the text the SDK takes and passes them on through
 * AndroidUtils. The other event overloads end in the three-argument TrackEvent, where the prefix
 * is applied and the event logged.
 */
#include "game/services/analytics/AnalyseManager.h"

#include "game/core/constants/AppConstant.h"
#include "game/sdk/AndroidUtils.h"

namespace game {

// An indent of -1 gives the compact form, so name and Pass become {"name":"Pass"}. Non-ASCII text
// is kept rather than escaped.
std::string AnalyseManager::ToJson(const TrackParams& obj) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : obj) json[key] = value;
    // Texts from elsewhere may carry broken UTF-8; the event still goes out rather than throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyseManager::TrackEvent(const std::string& name, const TrackParams& obj, bool ignorePrefix) {
    const std::string eventName = ignorePrefix ? name : AppConstant::ScenePrefix() + name;
    const std::string json = ToJson(obj);
    eng::Log::Info("trackEvent:" + eventName + ",param:" + json);
    AndroidUtils::Instance()->TrackEvent(eventName, json);
}

void AnalyseManager::TrackEvent(const std::string& name, bool ignorePrefix) {
    TrackEvent(name, TrackParams{}, ignorePrefix);
}

void AnalyseManager::TrackEventBoth(const std::string& name, const TrackParams& obj) {
    TrackEvent(name, obj, false);
    TrackEvent(name, obj, true);
}

void AnalyseManager::TrackLoginEvent() {
    AndroidUtils::Instance()->TrackLogin();
}

}  // namespace game
