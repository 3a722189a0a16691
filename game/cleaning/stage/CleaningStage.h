#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "game/cleaning/stage/ToolMover.h"
#include "game/core/constants/CleanStep.h"

namespace game {

class Progress;

// What the scrape, spray and wipe stages share: a tool lent by the game view that slides in
// when the stage starts, this frame's touches fed to the finger handlers, the finger follower's
// relative steps, and the result check that reports the threshold once and the perfect result
// once to the game view. A stage is created stopped with its level template; the view starts
// it, and stops it when it moves on.
class CleaningStage : public eng::Component {
  public:
    glm::vec2 lastTouchPosition{0};
    glm::vec3 lastHitPosition{0};
    bool hasTouch = false;
    // The stage ignores frames; true from creation until its tool has slid in.
    bool stopped = true;
    // The threshold was reported.
    bool ended = false;
    // The perfect result was reported; no further checks run.
    bool stopCheck = false;
    // Seconds the stage has run (frame times summed while not stopped).
    float elpasedTime = 0;

    // Which of the level's stages this is.
    virtual CleanStep Step() const = 0;

    // Slides the tool in; the stage runs once it has arrived.
    virtual void StartWork();
    // Stops the stage (and a slide-in still under way).
    virtual void StopWork();
    // The stage's reading, 0 to 1: its meter's by default.
    virtual float GetProgressPercent() const;

    virtual bool OnTouchBegan(glm::vec2 touchPosition, int touchId);
    virtual void OnTouchMoved(glm::vec2 touchPosition, int touchId);
    virtual void OnTouchEnd(glm::vec2 touchPosition, int touchId);
    // The finger follower: the tool takes the finger's step on the pane, at most MaxStep() per
    // event and none at a stroke's start.
    virtual void HandleScraper(glm::vec2 touchPositon, bool start);

    void Update() override;

    // The meter measuring this stage's mask, if it has one; it runs while the stage does.
    virtual Progress* Meter() const { return nullptr; }
    // Where the dirt the stage still has to clean lies, for a stage that counts pieces rather
    // than measuring a mask: world positions, one per piece; empty for the measured stages.
    virtual std::vector<glm::vec2> DirtLeft() const { return {}; }

  protected:
    // Whether a reading below 1 has passed the stage's threshold.
    virtual bool PassedThreshold(float progress) const = 0;
    // Longest step the tool takes per touch event, in world units.
    virtual float MaxStep() const = 0;
    // Places the tool after a finger step (zero at a stroke's start).
    virtual void MoveTool(const glm::vec3& step) = 0;
    // The tool has slid in and the stage runs.
    virtual void OnArrived() {}
    // Runs every frame, stopped or not, before anything else.
    virtual void EveryFrame() {}
    // The stage's own work each running frame, after the touches.
    virtual void WorkFrame() {}
    // Whether the result is checked every running frame (else only when the stage asks).
    virtual bool ChecksEachFrame() const { return true; }
    // The perfect result was just reported.
    virtual void OnPerfectReached() {}

    // Reports the perfect result once, else the threshold once.
    void CheckResult();
    void RouteTouches();

    ToolMover tool_;
};

}  // namespace game
