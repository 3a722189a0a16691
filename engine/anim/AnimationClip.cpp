/*
 * Reads one animation clip from JSON and checks it. Tracks are handed to AnimationTrack::Read and
 * events to ReadEvent, while the latest time seen is gathered as the default duration. The first
 * bad field is reported through the context and ends the read with false, which can leave the
 * output partly filled.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <sstream>

namespace eng {
namespace {

// Extends the path shown in errors: member "clips[0]" with "tracks[2]" becomes
// "clips[0].tracks[2]".
FieldReadContext Sub(const FieldReadContext& ctx, const std::string& member) {
    return FieldReadContext(ctx.Source(), ctx.Member() + "." + member, nullptr);
}

bool ReadEvent(const nlohmann::json& j, AnimationEvent& out, const FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("time") || !j.contains("method")) {
        ctx.Error("expected {\"time\": seconds, \"method\": name}");
        return false;
    }
    if (!FieldIO<float>::Read(j["time"], out.time, ctx)) return false;
    if (!FieldIO<std::string>::Read(j["method"], out.method, ctx)) return false;
    if (out.method.empty()) {
        ctx.Error("an event needs a method name");
        return false;
    }
    // A null argument counts as none. hasArgument tells that apart from an argument that is an
    // empty string.
    if (j.contains("argument") && !j["argument"].is_null()) {
        if (!FieldIO<std::string>::Read(j["argument"], out.argument, ctx)) return false;
        out.hasArgument = true;
    }
    return true;
}

}  // namespace

bool FieldIO<AnimationClip>::Read(const nlohmann::json& j, AnimationClip& out, const FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
        ctx.Error("expected a clip {\"name\": ..., \"tracks\": [...], \"events\": [...]}");
        return false;
    }
    // Clears what a reused clip held, since optional fields missing from the JSON are not written
    // below.
    out = AnimationClip{};
    out.name = j["name"].get<std::string>();
    if (j.contains("loop") && !FieldIO<bool>::Read(j["loop"], out.loop, Sub(ctx, "loop"))) return false;
    if (j.contains("next") && !FieldIO<std::string>::Read(j["next"], out.next, Sub(ctx, "next")))
        return false;

    // Starting at 0 keeps the default duration from going negative when all times are negative.
    float end = 0;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) {
            Sub(ctx, "tracks").Error("expected a list");
            return false;
        }
        out.tracks.resize(j["tracks"].size());
        for (size_t i = 0; i < out.tracks.size(); ++i) {
            if (!AnimationTrack::Read(j["tracks"][i], out.tracks[i],
                                      Sub(ctx, "tracks[" + std::to_string(i) + "]"))) {
                return false;
            }
            end = std::max(end, out.tracks[i].LastKeyTime());
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) {
            Sub(ctx, "events").Error("expected a list");
            return false;
        }
        out.events.resize(j["events"].size());
        for (size_t i = 0; i < out.events.size(); ++i) {
            if (!ReadEvent(j["events"][i], out.events[i], Sub(ctx, "events[" + std::to_string(i) + "]")))
                return false;
            end = std::max(end, out.events[i].time);
        }
        // A stable sort keeps events with equal times in the order they were written.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // A given duration may cut tracks short: with a last key at 0.5, a duration of 0.3 is
    // accepted, but an event at 0.4 is then refused below.
    if (j.contains("duration")) {
        if (!FieldIO<float>::Read(j["duration"], out.duration, Sub(ctx, "duration"))) return false;
        if (out.duration < 0) {
            Sub(ctx, "duration").Error("must not be negative");
            return false;
        }
    } else {
        out.duration = end;
    }
    // An event the clip never reaches is a mistake in the data, not something to skip quietly.
    for (const AnimationEvent& e : out.events) {
        // Both ends are allowed, so an event may sit exactly at 0 or at the duration. With the
        // default duration only a negative time can fail here.
        if (e.time < 0 || e.time > out.duration) {
            std::ostringstream problem;
            problem << "\"" << e.method << "\" at " << e.time << " s is outside the clip (0.." << out.duration
                    << " s)";
            Sub(ctx, "events").Error(problem.str());
            return false;
        }
    }
    return true;
}

}  // namespace eng
