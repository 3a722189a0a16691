/*
 * Makes the effect components known to the engine's type registry in one call.
 */
#include "game/effects/EffectComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/effects/DiamondsComponent.h"
#include "game/effects/EffectMan.h"
#include "game/effects/NumberAnimation.h"
#include "game/effects/PageView.h"
#include "game/effects/frames/DotMarch.h"
#include "game/effects/frames/DottedLine.h"
#include "game/effects/frames/FrameAnimator.h"

namespace game {

// The frame components (FrameAnimator, DottedLine, DotMarch) are registered here as well; a new
// component that templates should name needs its own line.
void RegisterEffectComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<NumberAnimation>();
    registry.Register<DiamondsComponent>();
    registry.Register<EffectMan>();
    registry.Register<PageView>();
    registry.Register<FrameAnimator>();
    registry.Register<DottedLine>();
    registry.Register<DotMarch>();
}

}  // namespace game
