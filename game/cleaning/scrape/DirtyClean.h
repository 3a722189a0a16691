#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/cleaning/stage/CleaningStage.h"

namespace game {

// The scrape stage: the scraper follows the finger and knocks dirt pieces (TavrinObstacle) off
// the pane. Its direct children each carry an ObstacleGroup declaring their piece count. The
// result is checked only when a piece falls.
class DirtyClean : public CleaningStage {
    ENG_COMPONENT("DirtyClean")
  public:
    static constexpr float ToolMaxStep = 2;

    static inline eng::Ref<DirtyClean> Instance;

    int32_t obstacleCount = 0;
    int32_t completedObstacleCount = 0;
    // Of those, the pieces the moving parts knocked off (they count the same).
    int32_t moverKnockCount = 0;
    float workZ = -0.8f;
    float nonWorkZ = -3;

    static void Reflect(auto& t) {
        t.Field("workZ", &DirtyClean::workZ);
        t.Field("nonWorkZ", &DirtyClean::nonWorkZ);
    }

    void Awake() override;
    void OnDestroy() override;

    CleanStep Step() const override { return CleanStep::Step1; }
    float GetProgressPercent() const override;
    // Stops the stage; the pieces still on the pane fall off, uncounted.
    void StopWork() override;
    // Called by a dirt piece when it is knocked off.
    void OnSubObstacle();
    // Called by a dirt piece a moving part knocks off, before its OnSubObstacle.
    void OnMoverKnock();
    // The pieces still on the pane.
    std::vector<glm::vec2> DirtLeft() const override;

  protected:
    bool PassedThreshold(float progress) const override;
    float MaxStep() const override { return ToolMaxStep; }
    // The blade: the middle of the scraper's box collider.
    glm::vec2 WorkOffset() const override;
    // The scraper moves to its working depth with the first touch and stays there; every piece
    // its blade passes over on the way is knocked off.
    void MoveTool(const glm::vec3& step) override;
    bool ChecksEachFrame() const override { return false; }
    // The last piece ends the stage at once.
    void OnPerfectReached() override { StopWork(); }

  private:
    void DropLeftPieces();
    // Knocks off the pieces the blade's box touches on its way from `from` to where it is now.
    void KnockSwept(const glm::vec3& from);
};

}  // namespace game
