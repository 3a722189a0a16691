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
// when the stage starts, this frame's touches fed to the finger handlers, the finger follower,
// and the result check that reports the threshold once and the perfect result once to the game
// view. A stage is created stopped with its level template; the view starts it, and stops it
// when it moves on.
//
// The follower moves the tool by the finger's steps on the pane (relative: it never jumps to
// where the finger went down), as fast as the finger goes up to the tool's speed limit; what a
// flick is ahead by is made up over the next frames, so the tool stays under the finger at any
// frame rate. The tool's working point (WorkOffset) never leaves the play area between the
// header and the banner: past its edge the tool waits there until the finger comes back.
class CleaningStage : public eng::Component {
  public:
    // Touch screens report a moving finger about this often a second; a tool's speed limit is
    // its longest step per event at that rate.
    static constexpr float PhoneEventRate = 60;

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
    // The finger follower: the tool takes the finger's step on the pane (none at a stroke's
    // start), no faster than its speed limit and with its working point inside the play area.
    virtual void HandleScraper(glm::vec2 touchPositon, bool start);
    // Where the tool works, in the world: its origin moved by WorkOffset().
    glm::vec2 WorkPoint() const;
    // Fastest the tool follows the finger, world units a second: MaxStep() per event at a
    // phone's event rate.
    float MaxSpeed() const { return MaxStep() * PhoneEventRate; }

    void Update() override;

    // The meter measuring this stage's mask, if it has one; it runs while the stage does.
    virtual Progress* Meter() const { return nullptr; }
    // Where the dirt the stage still has to clean lies, for a stage that counts pieces rather
    // than measuring a mask: world positions, one per piece; empty for the measured stages.
    virtual std::vector<glm::vec2> DirtLeft() const { return {}; }

  protected:
    // Whether a reading below 1 has passed the stage's threshold.
    virtual bool PassedThreshold(float progress) const = 0;
    // Longest step the tool takes per touch event on a phone, in world units.
    virtual float MaxStep() const = 0;
    // From the tool's origin to the point of it that cleans, in world units.
    virtual glm::vec2 WorkOffset() const { return glm::vec2(0); }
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
    // Moves the tool's rest place the least way that shows the whole tool at rest, and its
    // working point, inside what the camera always frames of this stage's level (the pane with
    // its border and the strip below it for the tools): on screen and above the banner.
    void FitRestToLevel();

    ToolMover tool_;

  private:
    // Moves the tool towards where the finger wants it, as far as this frame's budget allows.
    void FollowFinger();

    // Where the finger wants the tool's origin (x, y): where it was at the stroke's start moved
    // by every finger step since, before the play area's edge is applied.
    glm::vec2 wanted_{0};
    // World units the tool may still travel this frame.
    float budget_ = 0;
};

}  // namespace game
