#include "game/cleaning/meter/Progress.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/time/Time.h"

namespace game {

void Progress::SetSourceTexture(std::shared_ptr<eng::Texture> source) {
    if (progress) progress->SetTexture("_SourceTex", std::move(source));
    ++work_;
}

void Progress::Start() {
    commandBuffer = std::make_unique<eng::CommandList>("EraseProgress");
    percentRenderTexture = eng::RenderTarget::Create(1, 1, false, "");
    rti = percentRenderTexture.get();
    mesh = eng::Mesh::CreateRect({0, 0}, {1, 1});
    reducer_ = eng::CoverageReducer::Create();
}

void Progress::Update() {
    if (readback_.Pending()) {
        glm::u8vec4 pixel{0};
        if (readback_.Poll(pixel) && pendingWork_ == work_ && !isCompleted)
            Deliver(static_cast<float>(pixel.r) / 255.0f);
    }
    if (isCompleted) return;
    elpasedTime += eng::Time::DeltaTime();
    if (elpasedTime - lastUpdateTime < ReadInterval || readback_.Pending()) return;
    lastUpdateTime = elpasedTime;
    if (Measure() && readback_.Request(*percentRenderTexture, 0, 0)) pendingWork_ = work_;
}

float Progress::TakeReading() {
    glm::u8vec4 pixel{0};
    // An older reading still on its way is superseded by this one.
    if (readback_.Pending()) readback_.Wait(pixel);
    if (!Measure() || !readback_.Request(*percentRenderTexture, 0, 0) || !readback_.Wait(pixel))
        return currentProgress;
    const float reading = static_cast<float>(pixel.r) / 255.0f;
    Deliver(reading);
    return reading;
}

int Progress::CleanFrom() const {
    // The material names the mask value from which its glass shader shows a pixel fully
    // cleaned (or foamed); the meter counts such a pixel as covered.
    const float from = progress ? progress->GetFloat("_CleanFrom", 1.0f) : 1.0f;
    return std::clamp(static_cast<int>(std::ceil(from * 255.0f - 1e-3f)), 1, 255);
}

bool Progress::Measure() {
    if (!percentRenderTexture || !progress || !commandBuffer) return false;
    auto source = progress->GetTexture("_SourceTex");
    auto mask = progress->GetTexture("_MaskTex");
    if (!source || !mask || !reducer_ || !reducer_->Reduce(*source, *mask, CleanFrom())) {
        if (!warnedNoMasks_)
            eng::Log::Warning("Progress: the meter has no level mask or stage mask to measure");
        warnedNoMasks_ = true;
        return false;
    }
    progress->SetTexture("_SumTex", reducer_->Sums());

    const glm::mat4 unitSquare = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    commandBuffer->Clear();
    commandBuffer->SetTarget(percentRenderTexture);
    commandBuffer->ClearRenderTarget(eng::ClearFlags::Color, glm::vec4(0.0f));
    commandBuffer->DrawMesh(mesh, progress, glm::mat4(1.0f), unitSquare);
    commandBuffer->Execute();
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
    readback_.Release();
    reducer_.reset();
    rti = nullptr;
    percentRenderTexture.reset();
    mesh.reset();
    commandBuffer.reset();
}

}  // namespace game
