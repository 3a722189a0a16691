/*
 * Reads keyframe tracks from JSON, samples them at a time and writes the result to a scene object.
 * Every kind of value is held in a vec4, and the track's property decides how it is read, blended
 * and applied. Reading leaves the keys sorted by time, which sampling depends on.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

#include "engine/anim/AnimColorTarget.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/SceneObject.h"

namespace eng {
namespace {

// Packs a value into the vec4: a colour uses all four parts, a vector the first three, and a
// switch becomes 1 or 0.
bool ReadValue(const nlohmann::json& j, AnimatedProperty property, glm::vec4& out,
               const FieldReadContext& ctx) {
    switch (property) {
        case AnimatedProperty::Color: {
            Color c;
            if (!FieldIO<Color>::Read(j, c, ctx)) return false;
            out = c.ToVec4();
            return true;
        }
        case AnimatedProperty::Active: {
            bool on = false;
            if (!FieldIO<bool>::Read(j, on, ctx)) return false;
            out = glm::vec4(on ? 1.0f : 0.0f);
            return true;
        }
        default:
            // A partial vector would silently zero the rest (a scale of 0 hides the object).
            if (!j.is_array() || j.size() != 3) {
                ctx.Error("expected [x, y, z]");
                return false;
            }
            return ReadFloats<3>(j, &out.x, ctx);
    }
}

}  // namespace

// Times before the first key or after the last hold that key's value; there is no extrapolation.
glm::vec4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a time strictly between the first and last keys, so the search lands
    // on neither begin nor end and both neighbours exist. Where inner keys share a time, the last
    // of them becomes the left neighbour, giving a clean jump.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // A step key holds its value until the next key, and Active never blends.
    if (a.step || property == AnimatedProperty::Active || b.time <= a.time) return a.value;
    // With keys of 0 at 1 s and 10 at 3 s, time 1.5 gives f = 0.25 and a value of 2.5. Rotation
    // blends each angle as a plain number, so 350 to 10 passes through 180.
    float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

void AnimationTrack::Apply(SceneObject& target, float time) const {
    // Without this, an empty track would write the zeros Sample returns, such as a scale of 0.
    if (keys.empty()) return;
    const glm::vec4 v = Sample(time);
    Transform& t = target.GetTransform();
    switch (property) {
        case AnimatedProperty::Position:
            t.SetLocalPosition(glm::vec3(v));
            break;
        case AnimatedProperty::Rotation:
            t.SetLocalEulerAngles(glm::vec3(v));
            break;
        case AnimatedProperty::Scale:
            t.SetLocalScale(glm::vec3(v));
            break;
        case AnimatedProperty::Color:
            for (const auto& c : target.Components()) {
                if (auto* colored = dynamic_cast<AnimColorTarget*>(c.get()))
                    colored->SetAnimColor(Color::FromVec4(v));
            }
            break;
        case AnimatedProperty::Active:
            // Calls SetActive only on a change, so sampling every frame does not repeat it.
            if (target.ActiveSelf() != (v.x > 0.5f)) target.SetActive(v.x > 0.5f);
            break;
    }
}

bool AnimationTrack::Read(const nlohmann::json& j, AnimationTrack& out, const FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected a track {\"path\", \"property\", \"keys\"}");
        return false;
    }
    if (j.contains("path") && !FieldIO<std::string>::Read(j["path"], out.path, ctx)) return false;
    if (!j.contains("property")) {
        ctx.Error("a track needs a \"property\"");
        return false;
    }
    // The property must be known before the keys, because it decides what shape each value has.
    if (!FieldIO<AnimatedProperty>::Read(j["property"], out.property, ctx)) return false;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        ctx.Error("a track needs a list of \"keys\"");
        return false;
    }
    out.keys.clear();
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        const auto& k = j["keys"][i];
        FieldReadContext keyCtx(ctx.Source(), ctx.Member() + ".keys[" + std::to_string(i) + "]", nullptr);
        Key key;
        if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
            keyCtx.Error("expected {\"time\": seconds, \"value\": ...}");
            return false;
        }
        if (!FieldIO<float>::Read(k["time"], key.time, keyCtx)) return false;
        if (!ReadValue(k["value"], out.property, key.value, keyCtx)) return false;
        if (k.contains("step") && !FieldIO<bool>::Read(k["step"], key.step, keyCtx)) return false;
        out.keys.push_back(key);
    }
    // Sample searches by time, so order is required. Stability keeps keys with equal times as
    // written, which decides the value on each side of a jump.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return true;
}

}  // namespace eng
