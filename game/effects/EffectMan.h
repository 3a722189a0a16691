#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// The reward flight: a burst of icons springs out of a start point and flies into a target,
// reporting when the first icon lands and when the last one has. Each flight is a routine of this
// manager, so it goes on when the screen that asked for it closes, and several can run at once.
class EffectMan : public SceneSingleton<EffectMan> {
    ENG_COMPONENT("EffectMan")
  public:
    static void Reflect(auto& /*t*/) {}

    // What onFinish hears: the first icon has landed, then every icon has.
    static constexpr int32_t FirstLanded = 0;
    static constexpr int32_t AllLanded = 1;
    // The diamond icon the screens pay out with, under the game prefix.
    static constexpr const char* DiamondViewPath = "Prefabs/DiamondView";
    // The interface root the icons fly over.
    static constexpr const char* CanvasName = "Canvas";
    // An icon's progress speed at birth, as a share of its full speed.
    static constexpr float StartSpeedShare = 0.1f;
    // The burst spreads out over the first fifth of the flight.
    static constexpr float BurstSpread = 5.0f;

    using FinishCallback = std::function<void(int32_t)>;

    // One flying icon.
    struct Coin {
        // Index into the template list.
        int32_t type = 0;
        // Flight progress: 0 at birth, landed at 1 or more.
        float mMoveTime = 0;
        eng::Ref<eng::SceneObject> node;
    };

    // Flies count icons from source to target (world positions). Icons of the given type are
    // made from the template of that index in the list of every template passed here, in order;
    // this call's template is appended first (and stands in for a type beyond the list).
    // onFinish hears FirstLanded once, when the first icon lands, and AllLanded once, when every
    // icon has been emitted and has landed. Without an interface root or an icon template nothing
    // can fly: both are reported at once, so a caller that pays out or closes on them never
    // waits forever.
    void Play(int32_t type, std::shared_ptr<eng::Template> prefab, glm::vec3 source, glm::vec3 target,
              int32_t count, FinishCallback onFinish);

    // Drawing order index of each icon under the interface root: above the screens.
    int32_t EFFECT_ZORDER = 2000;
    // Seconds over which all icons of one flight are emitted.
    float generateTime = 0.3f;
    // Burst radius in percent of the flight distance.
    float explosionRadius = 40;
    // Units per second that set the flight time; tablets fly faster.
    float moveSpeed = 2500;
    static constexpr float PadMoveSpeed = 3000;
    std::vector<std::shared_ptr<eng::Template>> templateList;

  private:
    struct FlyingCoin {
        Coin coin;
        glm::vec3 offset{0};
    };

    eng::Routine Fly(int32_t type, std::shared_ptr<eng::Template> icon, glm::vec3 source, glm::vec3 target,
                     int32_t count, FinishCallback onFinish);
    // Makes one icon at the source on top of the interface root. Its node is none when the root
    // has gone since the flight began (a scene switch); the flight still keeps its time.
    Coin Emit(int32_t type, const eng::Template& icon, glm::vec3 source) const;
    // The template of a type, or none.
    std::shared_ptr<eng::Template> TemplateOf(int32_t type) const;
    static glm::vec3 RandomInsideSphere(float radius);
};

}  // namespace game
