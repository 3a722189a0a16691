#include "game/cleaning/meter/Progress.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/time/Time.h"

namespace game {

void Progress::SetSourceTexture(std::shared_ptr<eng::Texture> source) {
    if (progress) progress->SetTexture("_SourceTex", std::move(source));
}

void Progress::Start() {
    commandBuffer = std::make_unique<eng::CommandList>("EraseProgress");
    percentRenderTexture = eng::RenderTarget::Create(1, 1, false, "");
    rti = percentRenderTexture.get();
    mesh = eng::Mesh::CreateRect({0, 0}, {1, 1});
    reducer_ = eng::CoverageReducer::Create();
}

void Progress::Update() {
    if (isCompleted) return;
    elpasedTime += eng::Time::DeltaTime();
    if (elpasedTime - lastUpdateTime < ReadInterval) return;
    lastUpdateTime = elpasedTime;
    TakeReading();
}

float Progress::TakeReading() {
    if (!percentRenderTexture || !progress || !commandBuffer) return currentProgress;
    auto source = progress->GetTexture("_SourceTex");
    auto mask = progress->GetTexture("_MaskTex");
    if (!source || !mask || !reducer_ || !reducer_->Reduce(*source, *mask)) {
        if (!warnedNoMasks_)
            eng::Log::Warning("Progress: the meter has no level mask or stage mask to measure");
        warnedNoMasks_ = true;
        return currentProgress;
    }
    progress->SetTexture("_SumTex", reducer_->Sums());

    const glm::mat4 unitSquare = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    commandBuffer->Clear();
    commandBuffer->SetTarget(percentRenderTexture);
    commandBuffer->ClearRenderTarget(eng::ClearFlags::Color, glm::vec4(0.0f));
    commandBuffer->DrawMesh(mesh, progress, glm::mat4(1.0f), unitSquare);
    commandBuffer->Execute();

    glm::u8vec4 pixel = percentRenderTexture->ReadPixel(0, 0);
    float reading = static_cast<float>(pixel.r) / 255.0f;
    currentProgress = reading;
    if (OnProgress.HasListeners()) {
        OnProgress.Raise(reading);
        if (reading == 1.0f) {
            if (OnCompleted.HasListeners()) OnCompleted.Raise(1.0f);
            isCompleted = true;
        }
    }
    return reading;
}

void Progress::OnDestroy() {
    reducer_.reset();
    rti = nullptr;
    percentRenderTexture.reset();
    mesh.reset();
    commandBuffer.reset();
}

}  // namespace game
