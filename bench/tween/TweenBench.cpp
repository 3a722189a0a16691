#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

// The tween half of one frame with a screenful of moving things: every tween reads no clock of
// its own, eases and writes a world position.
void BM_AdvanceMoveTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Time::Reset();
    eng::Time::SetFixedFrameTime(1.0f / 60.0f);
    auto scene = std::make_unique<eng::Scene>();
    eng::TweenManager tweens;
    eng::ServiceScope<eng::TweenManager> tweenService{tweens};
    tweens.Install(*scene);
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* object = scene->CreateObject("Icon");
        object->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        eng::Tweens::Move(object->GetTransform(), {static_cast<float>(i), 10, 5}, 2.0f)
            .SetEase(eng::Ease::OutQuad)
            .SetLoops(eng::Tween::InfiniteLoops, eng::LoopType::Yoyo);
    }
    eng::Time::BeginFrame(0);
    tweens.AfterUpdate();  // the frame they were made in
    for (auto _ : state) {
        eng::Time::BeginFrame(0);
        tweens.AfterUpdate();
    }
    if (tweens.ActiveCount() != count) state.SkipWithError("tweens ended early");
    state.SetItemsProcessed(state.iterations() * count);
    tweens.Uninstall();
    eng::Time::SetFixedFrameTime(0);
}
BENCHMARK(BM_AdvanceMoveTweens)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
