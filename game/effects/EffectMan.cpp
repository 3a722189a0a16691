/*
 * Flies a burst of icons from one point to another and reports its progress through a callback.
 * Play chooses the template and starts a Fly routine, which on each frame emits the icons that are
 * due, moves those in the air and removes those that have landed. Each flight keeps its icons and
 * clock in its own routine, so flights do not disturb each other; they share only the template
 * list and the tuning fields. Speed, radius and emission rate are read once at the start, so
 * changing them affects later flights only.
 */
#include "game/effects/EffectMan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace game {
namespace {

eng::SceneObject* FindCanvas() {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    return scene ? scene->Find(EffectMan::CanvasName) : nullptr;
}

}  // namespace

void EffectMan::Play(int32_t type, std::shared_ptr<eng::Template> prefab, glm::vec3 source, glm::vec3 target,
                     int32_t count, FinishCallback onFinish) {
    // Appended before the lookup, so the very first call finds its own template under type 0. A
    // later call with type 0 still flies that first template, whatever it passes itself.
    templateList.push_back(prefab);
    std::shared_ptr<eng::Template> icon = TemplateOf(type);
    if (!icon) {
        eng::Log::Warning("EffectMan: no icon template of type " + std::to_string(type) +
                          ", flying this call's template");
        icon = std::move(prefab);
    }
    if (!icon || !FindCanvas()) {
        eng::Log::Warning(std::string("EffectMan: ") +
                          (icon ? "no \"Canvas\" to fly over" : "no icon template") +
                          ", reward flight reported as landed");
        // Both stages are reported before Play returns, in the order of a real flight, so the
        // caller's state must be ready before it calls.
        if (onFinish) {
            onFinish(FirstLanded);
            onFinish(AllLanded);
        }
        return;
    }
    // The callback is shared with the routine so it can still be answered if the routine cannot
    // start (no routine runner).
    auto finish = std::make_shared<FinishCallback>(std::move(onFinish));
    const eng::RoutineHandle flight =
        eng::StartRoutine(*this, Fly(type, std::move(icon), source, target, count, [finish](int32_t stage) {
            if (*finish) (*finish)(stage);
        }));
    if (!flight && *finish) {
        (*finish)(FirstLanded);
        (*finish)(AllLanded);
    }
}

// The parameters are taken by value because the routine outlives the call: its frame must own the
// template and callback across each wait.
eng::Routine EffectMan::Fly(int32_t type, std::shared_ptr<eng::Template> icon, glm::vec3 source,
                            glm::vec3 target, int32_t count, FinishCallback onFinish) {
    const float distance = glm::distance(source, target);
    // 10 icons over 0.3 s give one every 0.03 s. The check keeps a count of zero out of the
    // division.
    const float rate = count > 0 ? generateTime / static_cast<float>(count) : generateTime;
    const float radius = distance * explosionRadius / 100.0f;
    // A distance of 1000 gives a radius of 400 and a flyTime of 0.4 s. That is the time at full
    // speed; with the slow start below, an icon really takes about 2.6 times as long, roughly 1 s.
    const float flyTime = distance / moveSpeed;
    // Progress per second at full speed. A flight of no length lands on its first step.
    const bool instant = !(flyTime > 0);
    const float speed = instant ? 0 : 1.0f / flyTime;

    std::vector<FlyingCoin> coins;
    float clock = 0;
    int32_t emitted = 0;
    bool firstLandingReported = false;
    for (;;) {
        const float frameTime = eng::Time::DeltaTime();
        if (emitted < count) {
            clock += frameTime;
            int32_t emittedThisStep = 0;
            // One icon as soon as the clock is ahead, then as many more as it has caught up
            // intervals, so a slow frame emits in bursts and the total time stays generateTime.
            auto due = [&] {
                if (emitted >= count) return false;
                if (emittedThisStep == 0) return clock > 0;
                return std::ceil(clock / rate) > static_cast<float>(emittedThisStep);
            };
            while (due()) {
                coins.push_back({Emit(type, *icon, source), RandomInsideSphere(radius)});
                // The clock may go below zero and carries over. At a rate of 0.03 and frames of
                // 0.016, the first icon leaves -0.014, the next frame reaches 0.002 and emits
                // again, and the one after that stays below zero and waits.
                clock -= rate;
                ++emitted;
                ++emittedThisStep;
            }
        }

        // Newest first, so a landed icon leaves the list without disturbing the walk.
        for (size_t i = coins.size(); i-- > 0;) {
            Coin& coin = coins[i].coin;
            const float m = coin.mMoveTime;
            if (eng::SceneObject* node = coin.node.Get()) {
                // At progress 0.1 the icon is halfway out to its burst offset and a tenth of the
                // way to the target; from 0.2 on the burst is complete and only the travel goes
                // on.
                const float spread = std::clamp(BurstSpread * m, 0.0f, 1.0f);
                const float travelled = std::clamp(m, 0.0f, 1.0f);
                const glm::vec3 burst = source + coins[i].offset * spread;
                node->GetTransform().SetPosition(burst + (target - burst) * travelled);
            }
            // Slow off the mark, then faster as it goes.
            const float speedShare = StartSpeedShare + (1.0f - StartSpeedShare) * m;
            // Advances even when the node is gone, so the landing is still reported and the flight
            // ends.
            coin.mMoveTime = instant ? 1.0f : m + speedShare * speed * frameTime;
            if (coin.mMoveTime < 1.0f) continue;
            if (!firstLandingReported) {
                firstLandingReported = true;
                if (onFinish) onFinish(FirstLanded);
            }
            if (eng::SceneObject* node = coin.node.Get()) {
                if (eng::Scene* scene = node->GetScene()) scene->Destroy(node);
            }
            coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
        }

        // An empty list alone is not the end: early icons may have landed while others are still
        // to be emitted.
        if (emitted < count || !coins.empty()) {
            co_await eng::NextFrame();
            continue;
        }
        if (onFinish) onFinish(AllLanded);
        co_return;
    }
}

EffectMan::Coin EffectMan::Emit(int32_t type, const eng::Template& icon, glm::vec3 source) const {
    Coin coin;
    coin.type = type;
    // Looked up again for each icon, because the scene may have changed since Play checked.
    eng::SceneObject* canvas = FindCanvas();
    if (!canvas) return coin;
    eng::SceneObject* node = eng::Instantiate(icon, canvas);
    if (!node) return coin;
    node->SetSiblingIndex(EFFECT_ZORDER);
    node->GetTransform().SetPosition(source);
    // Sets the scale to 1 whatever the template or the canvas gave it.
    node->GetTransform().SetLocalScale(glm::vec3(1.0f));
    coin.node.Reset(node);
    return coin;
}

// A valid index can still yield none, since Play also stores an empty template it is given.
std::shared_ptr<eng::Template> EffectMan::TemplateOf(int32_t type) const {
    if (type < 0 || static_cast<size_t>(type) >= templateList.size()) return nullptr;
    return templateList[static_cast<size_t>(type)];
}

glm::vec3 EffectMan::RandomInsideSphere(float radius) {
    // Points of the cube kept only inside the ball: uniform in volume.
    for (;;) {
        // (0.9, 0.9, 0) has a squared length of 1.62 and is drawn again; (0.5, 0.5, 0.5) has 0.75
        // and is kept. About half of the draws pass, so two tries are usual.
        const glm::vec3 p(eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f),
                          eng::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p * radius;
    }
}

}  // namespace game
