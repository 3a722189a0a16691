#include "game/cleaning/meter/Progress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/time/Time.h"

namespace game {

void Progress::SetSourceTexture(std::shared_ptr<eng::Texture> source) {
    if (progress) progress->SetTexture("_SourceTex", std::move(source));
    ++work_;
}

void Progress::Start() {
    reducer_ = eng::CoverageReducer::Create();
}

float Progress::Reading(uint64_t covered, uint64_t total) {
    return static_cast<float>(eng::CoverageReducer::ReadingStep(covered, total)) / 255.0f;
}

void Progress::Update() {
    int step = 0;
    if (reducer_ && reducer_->ReadingPending() && reducer_->PollReading(step) && pendingWork_ == work_ &&
        !isCompleted)
        Deliver(static_cast<float>(step) / 255.0f);
    if (isCompleted) return;
    elpasedTime += eng::Time::DeltaTime();
    if (elpasedTime - lastUpdateTime < ReadInterval || (reducer_ && reducer_->ReadingPending())) return;
    lastUpdateTime = elpasedTime;
    // The reading's draw goes in at the end of this frame, behind the frame's own drawing.
    if (Measure(true) && reducer_->RequestReading()) pendingWork_ = work_;
}

float Progress::TakeReading() {
    uint64_t covered = 0, total = 0;
    // An older reading still on its way is superseded by this one.
    if (reducer_ && reducer_->TotalsPending()) reducer_->WaitTotals(covered, total);
    if (!Measure(false) || !reducer_->RequestTotals() || !reducer_->WaitTotals(covered, total))
        return currentProgress;
    const float reading = Reading(covered, total);
    Deliver(reading);
    return reading;
}

int Progress::CleanFrom() const {
    // The material names the mask value from which its glass shader shows a pixel fully
    // cleaned (or foamed); the meter counts such a pixel as covered.
    const float from = progress ? progress->GetFloat("_CleanFrom", 1.0f) : 1.0f;
    return std::clamp(static_cast<int>(std::ceil(from * 255.0f - 1e-3f)), 1, 255);
}

bool Progress::Measure(bool atFrameEnd) {
    if (!progress) return false;
    auto source = progress->GetTexture("_SourceTex");
    auto mask = progress->GetTexture("_MaskTex");
    const bool drawing = source && mask && reducer_ &&
                         (atFrameEnd ? reducer_->ReduceAtFrameEnd(source, mask, CleanFrom())
                                     : reducer_->Reduce(*source, *mask, CleanFrom()));
    if (!drawing) {
        if (!warnedNoMasks_)
            eng::Log::Warning("Progress: the meter has no level mask or stage mask to measure");
        warnedNoMasks_ = true;
        return false;
    }
    return true;
}

void Progress::Deliver(float reading) {
    currentProgress = reading;
    if (OnProgress.HasListeners()) {
        OnProgress.Invoke(reading);
        if (reading == 1.0f) {
            if (OnCompleted.HasListeners()) OnCompleted.Invoke(1.0f);
            isCompleted = true;
        }
    }
}

void Progress::OnDestroy() {
    reducer_.reset();
}

}  // namespace game
