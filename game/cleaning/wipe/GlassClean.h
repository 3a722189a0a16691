#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/stage/CleaningStage.h"

namespace game {

// The wipe stage: the brush follows the finger by relative steps and turns along its motion;
// after every move the glass camera is rendered once, adding the brush's stamp (the view's
// `brushMask`, on the glass mask layer) to the glass mask that `glassProgress` measures.
class GlassClean : public CleaningStage {
    ENG_COMPONENT("GlassClean")
  public:
    static constexpr const char* SoundPrefix = "CleanGlass";
    static constexpr float ToolMaxStep = 0.5f;
    // The longest the brush goes between two stamps: less than the stamp is high, so a fast
    // stroke leaves no gap in the wipe.
    static constexpr float StampSpacing = 0.5f;
    static constexpr size_t BrushCacheSize = 15;
    static constexpr float VibrateInterval = 0.2f;

    static inline eng::Ref<GlassClean> Instance;

    eng::Ref<eng::SceneObject> brushMask;
    eng::Ref<eng::Camera> glassCamera;
    std::vector<glm::vec3> brushPosCache;
    float lastVibrateTime = 0;
    int32_t audioId = 0;

    static void Reflect(auto& /*t*/) {}

    void Awake() override;
    void OnDestroy() override;

    CleanStep Step() const override { return CleanStep::Step3; }
    // The brush stays where it is.
    void StopWork() override;
    bool OnTouchBegan(glm::vec2 touchPosition, int touchId) override;
    void OnTouchEnd(glm::vec2 touchPosition, int touchId) override;
    // Degrees from v1 to v2 about n, signed by the turn's sense.
    static float AngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n);

    Progress* Meter() const override;

  protected:
    bool PassedThreshold(float progress) const override;
    float MaxStep() const override { return ToolMaxStep; }
    // Moves the brush in its plane, stamps the glass mask at least every StampSpacing of the way
    // and turns the brush along its motion.
    void MoveTool(const glm::vec3& step) override;
    // The glass materials start showing the wipe mask.
    void OnArrived() override;
    // A light vibration every VibrateInterval of a stroke.
    void WorkFrame() override;

  private:
    void StopSound();
    // One stamp's worth of the brush's way.
    void StampStep(const glm::vec3& step);
};

}  // namespace game
