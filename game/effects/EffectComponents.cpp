/*
 * Adds the counters, the flight manager, the pager and three types from the frames folder to the
 * shared type registry in one call; another effect component joins them through this list.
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

void RegisterEffectComponents() {
    eng::TypeRegistry::Instance()
        .Register<NumberAnimation, DiamondsComponent, EffectMan, PageView, FrameAnimator, DottedLine,
                  DotMarch>();
}

}  // namespace game
