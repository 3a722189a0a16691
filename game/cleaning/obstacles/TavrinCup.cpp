/*
 * Shows a cup filling by scaling the juice object along y. Start flattens it, and each pour,
 * called from code or parsed from a scene event's text, runs one linear tween on that scale.
 * `pour` holds the running tween, so that a new pour can replace it, Update can hand it to
 * FollowLevel and OnDestroy can end it.
 */
#include "game/cleaning/obstacles/TavrinCup.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinCup::Start() {
    if (eng::SceneObject* juice = ndJuice.Get()) juice->GetTransform().SetLocalScale({1, 0, 1});
}

void TavrinCup::StartPour(float toPercent, float time) {
    eng::SceneObject* juice = ndJuice.Get();
    if (!juice) return;
    // Two tweens writing the same y would fight, so the old one is killed before the new one
    // starts from the height reached.
    if (eng::Tween* running = pour.Get()) running->Kill();
    eng::Transform& t = juice->GetTransform();
    const glm::vec3 from = t.LocalScale();
    eng::Log::Info("TavrinCup " + GetSceneObject().Name() + " pours to " + std::to_string(toPercent) +
                   " in " + std::to_string(time) + " s");
    // The getter and setter hold their own Refs and test them, so a tween step without the juice
    // reads 0 and writes nothing.
    auto& fill = eng::Tweens::To(
        *juice,
        [j = eng::Ref<eng::SceneObject>(juice)] { return j ? j->GetTransform().LocalScale().y : 0.0f; },
        [j = eng::Ref<eng::SceneObject>(juice), from](float y) {
            if (j) j->GetTransform().SetLocalScale({from.x, y, from.z});
        },
        toPercent, std::max(time, 0.0f));
    fill.SetEase(eng::Ease::Linear);
    pour = eng::Ref<eng::Tween>(&fill);
}

void TavrinCup::StartPourEvent(const std::string& arguments) {
    std::istringstream in(arguments);
    float toPercent = 0;
    float time = 0;
    std::string rest;
    // The extra read has to fail: "0.8 1.5" passes, while "0.8" lacks a time and "0.8 1.5 x" has
    // text left over.
    if (!(in >> toPercent >> time) || (in >> rest) || !std::isfinite(toPercent) || !std::isfinite(time)) {
        eng::Log::Error("TavrinCup " + GetSceneObject().Name() +
                        ": StartPour needs \"toPercent time\", not \"" + arguments + "\"");
        return;
    }
    StartPour(toPercent, time);
}

void TavrinCup::Update() {
    FollowLevel(pour.Get());
}

void TavrinCup::OnDestroy() {
    if (eng::Tween* running = pour.Get()) running->Kill();
    pour.Reset();
}

}  // namespace game
