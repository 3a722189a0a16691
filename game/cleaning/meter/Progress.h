#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Signal.h"
#include "engine/gfx/CoverageReducer.h"
#include "engine/gfx/Material.h"
#include "engine/scene/Component.h"

namespace game {

// The coverage meter: how much of the level's glass a stage's mask covers, 0 to 1, measured on
// the graphics card at most five times a second and read back as one pixel.
//
// The material `progress` holds the level's mask as "_SourceTex" (glass where red >= 0.5) and
// the stage's mask as "_MaskTex" (usually a named render target, e.g. "RenderTargets/GlassMask");
// both span the mask cameras' frame. A reading first sums both over the glass with a
// CoverageReducer (one draw into a small grid of exact integer sums, made at the end of the
// frame right behind its own drawing; a stage-mask value from CleanFrom() up counts as fully covered, so what
// looks clean is clean). The reading comes back without stalling the frame (the grid through a fenced
// buffer, or in a browser its step through queries, CoverageReducer::RequestReading): it lands a frame or
// two after it was taken, and is used only while the meter still runs the work it was taken for. It is
// the covered fraction in steps of 1/255, 1 only when every glass pixel is covered
// (CoverageReducer::ReadingStep).
class Progress : public eng::Component {
    ENG_COMPONENT("Progress")
  public:
    eng::Signal<float> OnProgress;
    eng::Signal<float> OnCompleted;
    std::shared_ptr<eng::Material> progress;
    float currentProgress = 0;
    bool isCompleted = true;
    float elpasedTime = 0;
    float lastUpdateTime = 0;

    static constexpr float ReadInterval = 0.2f;

    static void Reflect(auto& t) { t.Field("progress", &Progress::progress); }

    void StartWork() {
        isCompleted = false;
        ++work_;
    }
    void ResetProgress() { StartWork(); }
    void StopWork() {
        isCompleted = true;
        ++work_;
    }
    float GetProgress() const { return currentProgress; }
    void SetSourceTexture(std::shared_ptr<eng::Texture> source);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Takes a reading now and waits for it (tests and benchmarks call it directly); answers it.
    float TakeReading();
    // The stage-mask value (1..255) from which a glass pixel counts as fully covered: the
    // material's "_CleanFrom" (0..1, where the glass shader shows it clean), 255 without one.
    int CleanFrom() const;

  private:
    // Draws the sums of the masks into the reducer's grid, now or at the end of the frame;
    // false without masks.
    bool Measure(bool atFrameEnd);
    static float Reading(uint64_t covered, uint64_t total);
    void Deliver(float reading);

    std::unique_ptr<eng::CoverageReducer> reducer_;
    // Which run of work a pending reading belongs to: one taken before a stop, a restart or a
    // new mask must not land in the next stage.
    uint64_t work_ = 0;
    uint64_t pendingWork_ = 0;
    bool warnedNoMasks_ = false;
};

}  // namespace game
