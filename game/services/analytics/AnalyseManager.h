#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/singleton/SceneSingleton.h"

namespace game {

// An analytics event's parameters: text keys to text values, in insertion order. Numbers go in
// as decimal text.
using TrackParams = nlohmann::ordered_map<std::string, std::string>;

// Sends analytics events to the native SDK, each with its parameters as one compact JSON object.
class AnalyseManager : public SceneSingleton<AnalyseManager> {
    ENG_COMPONENT("AnalyseManager")
  public:
    static void Reflect(auto& /*t*/) {}

    // Unless ignorePrefix, the event goes out as the current scene prefix followed by the name.
    void TrackEvent(const std::string& name, const TrackParams& obj, bool ignorePrefix = false);
    void TrackEvent(const std::string& name, bool ignorePrefix = false);
    // The event twice in a row: first with the prefix, then without it, so the back end sees the
    // game's own funnel and the one shared across the maker's apps.
    void TrackEventBoth(const std::string& name, const TrackParams& obj);
    void TrackLoginEvent();

    // The parameters as the SDK receives them: no whitespace, keys in insertion order, "{}" when
    // empty.
    static std::string ToJson(const TrackParams& obj);
};

}  // namespace game
