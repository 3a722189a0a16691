#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/FieldIO.h"

namespace eng {

// Which clip each trigger of an Animator plays, written as {"Show": "ShowClip", "Open": "Open"}.
struct TriggerMap {
    std::map<std::string, std::string> clipByTrigger;

    // The clip of a trigger; none when the trigger is unknown.
    const std::string* Find(const std::string& trigger) const {
        auto it = clipByTrigger.find(trigger);
        return it == clipByTrigger.end() ? nullptr : &it->second;
    }
};

template <>
struct FieldIO<TriggerMap> {
    static bool Read(const nlohmann::json& j, TriggerMap& out, const FieldReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected {\"trigger\": \"clip\", ...}");
            return false;
        }
        out.clipByTrigger.clear();
        for (const auto& [trigger, clip] : j.items()) {
            if (!clip.is_string()) {
                ctx.Error("trigger \"" + trigger + "\" must name a clip");
                return false;
            }
            out.clipByTrigger[trigger] = clip.get<std::string>();
        }
        return true;
    }
};

}  // namespace eng
