#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/constants/CleanStep.h"

namespace eng {
class SceneObject;
}

namespace game {

class TavrinGameView;

// Plays the game by itself, level after level, as a person would: it waits for each stage's
// tool to slide in, sweeps the pane with one finger in rows or columns (lifting it between
// strokes), presses Next when it shows and then goes on through whatever the win opens: the win
// dialog's next button, or the payout face's claim, the skin reward's video (closing the dialog
// when no video comes) and its "+1", and the chest room's chests for as long as its keys last
// before it leaves the room. Every action is a touch fed to the engine's input, so the game sees
// what a player's finger does. It lives on a persistent object, so it carries on across the game
// scene's reloads.
class AutoPlayer : public eng::Component {
    ENG_COMPONENT("AutoPlayer")
  public:
    static constexpr const char* ObjectName = "AutoPlayer";
    // A finger of its own, clear of the mouse (finger 0) and of real touches.
    static constexpr int FingerId = 17;
    // A tool slides in over half a second; a little more leaves it at rest.
    static constexpr float SlideInSeconds = 0.6f;
    // The win dialog opens with an animation; its button is pressed once that is over.
    static constexpr float DialogSettleSeconds = 0.6f;
    static constexpr float PauseBetweenStrokes = 0.1f;
    // Once Next shows, the bot sweeps on this long for the last specks, as a player who wants a
    // perfect pane does, before it presses Next.
    static constexpr float SweepPastNextSeconds = 3.0f;
    // The longest the bot waits for a rewarded video it asked for to end, real seconds.
    static constexpr float VideoPatienceSeconds = 30.0f;

    static void Reflect(auto& /*t*/) {}

    // Paths of buttons a person closes whenever they show over the game (such as the close
    // button of a platform's full-screen ad), pressed once they have been shown a moment.
    std::vector<std::string> closeButtons;
    // The label of a platform's full-screen ad that says when a rewarded video has played to its
    // reward, and what it reads then: while a video the game asked for plays, a close button is
    // pressed only once the label reads that (as a person who wants the reward waits for it).
    std::string videoLabel;
    std::string videoEndedText;

    void Update() override;
    void OnDestroy() override;

    // Levels won while it played.
    int32_t LevelsWon() const { return levelsWon_; }

  private:
    struct StageTool {
        eng::SceneObject* tool = nullptr;
        glm::vec2 offset{0};  // from the tool's origin to the point that cleans
        bool columnsFirst = false;
        float spacing = 1;  // between lines, world units
        float step = 0.3f;  // the finger's travel a frame, world units
        // For a tool that leaves its mark at intervals (the sprayer's bubbles) rather than all
        // along its way: the distance wanted between two marks, world units. The finger's travel
        // a frame then follows from the frame time, in place of `step`.
        float markSpacing = 0;
        // How far the lines run past the pane's edge beyond PaneMargin, at both ends.
        float overrun = 0;
    };

    bool PressCloseButton();
    // Presses the way on in the dialog on top of the stack; true while a dialog is up.
    bool PressTopDialog();
    // The button a person presses next in that dialog; none while it plays on by itself.
    eng::SceneObject* WayOn(eng::SceneObject& dialog);
    // A rewarded video the game asked for has not ended yet (and has not been waited for too long).
    bool VideoUnderWay();
    // The video under way has played to its reward, as its label says (always, with no label).
    bool VideoPlayedOut() const;
    // Presses the button once it has shown for a moment; true while it shows.
    bool PressOnceSettled(eng::SceneObject* button, float& shownFor);
    bool PressNext(const TavrinGameView& view);
    void PlayStage(TavrinGameView& view);
    void StartStroke(const TavrinGameView& view, const StageTool& stage);
    void AdvanceStroke();
    void Lift();
    void Tap(const eng::SceneObject& element);
    static StageTool ToolFor(const TavrinGameView& view);
    // Frames from one of the sprayer's bubbles to the next at this frame's time.
    static int FramesPerBubble();
    static glm::vec2 Pixel(glm::vec2 world);

    // A tap in progress lifts on the next frame.
    bool tapping_ = false;
    glm::vec2 tapAt_{0};

    bool stroking_ = false;
    std::vector<glm::vec2> path_;  // finger goals, world units
    size_t nextGoal_ = 0;
    glm::vec2 finger_{0};
    float step_ = 0.3f;
    int strokes_ = 0;
    float pause_ = 0;

    eng::Ref<TavrinGameView> stageView_;
    CleanStep stage_ = CleanStep::Step1;
    float stageTime_ = 0;
    float nextShownTime_ = 0;  // how long the Next button has been showing
    float dialogTime_ = 0;
    // The skin reward dialog whose video was asked for: if it is still up, no video came.
    eng::Ref<eng::SceneObject> skinVideoAsked_;
    float videoWait_ = 0;
    // This frame's reading of VideoUnderWay.
    bool videoUnderWay_ = false;
    float closeTime_ = 0;
    eng::Ref<TavrinGameView> wonView_;
    int32_t levelsWon_ = 0;
};

}  // namespace game
